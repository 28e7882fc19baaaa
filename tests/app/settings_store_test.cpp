/*
 * Checks SettingsStore, which saves and loads ConvertSettings and each format's values from the
 * catalogue in one QSettings store, under groups such as Options and CustomOutFormats. The fixture
 * empties that store before and after each test. Tests go either through SaveSettings and
 * LoadSettings or write raw keys into the same store to act as hand edits. The tests expect loaded
 * numbers to come within what the Options sheet can set, and unknown codecs or impossible choices
 * to keep their defaults. SetValueByName, used by name from scripts, is expected to apply the same
 * limits but to refuse what the field cannot hold. Custom groups, recent lists and the first-run
 * help page are covered as well.
 */
#include "app/settings_store.h"

#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Records what would have been opened on the desktop.
class RecordingShell final : public platform::Shell {
public:
    // Records the path and reports success, so CheckFirstRun carries on as if the page had opened.
    bool Open(const QString& pathOrUrl) override {
        opened.append(pathOrUrl);
        return true;
    }
    QStringList opened;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    // Clearing on both sides keeps each test from seeing another's values.
    void SetUp() override { RawStore().clear(); }
    void TearDown() override { RawStore().clear(); }

    // Opens the same store SettingsStore reads, so raw writes made here act like edits to its
    // file.
    static QSettings RawStore() { return QSettings("Quillmore 3", "Quillmore"); }
};

TEST_F(SettingsStoreTest, EmptyStoreKeepsEveryDefault) {
    // The test's own home: its Documents folder is not there yet.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The environment's home starts without a Documents folder, so the check after loading can
    // show that loading does not create it.
    ASSERT_FALSE(QFileInfo::exists(documents));
    ConvertSettings settings;
    FormatCatalog catalog;
    // With nothing stored, every value stays at its default; the specified folder is still the
    // Documents path even though that folder does not exist yet.
    SettingsStore().LoadSettings(settings, catalog);

    EXPECT_EQ(settings.SelectedFormat, 710);
    EXPECT_EQ(settings.ConversionThreads, 2);
    EXPECT_EQ(settings.ConversionPriority, RunPriority::Normal);
    EXPECT_EQ(settings.TargetExistsOpt, IfTargetExists::Rename);
    EXPECT_EQ(settings.DestOutputFolderOpt, OutputFolder::Specified);
    EXPECT_EQ(settings.DestSpecifiedFolder, documents);
    EXPECT_FALSE(QFileInfo::exists(documents)); // made by the first output written there
    // The catalogue's own defaults survive an empty load, such as H.264's quality of 26.
    EXPECT_EQ(catalog.FindById(80)->VideoVBRQuality, 26);
}

TEST_F(SettingsStoreTest, SavedGroupsLoadBackAndOnlyTheNamedGroupIsWritten) {
    ConvertSettings saved;
    FormatCatalog savedCatalog;
    saved.SelectedFormat = 1160;
    saved.ConversionThreads = 4;
    saved.DestSpecifiedFolder = "/srv/out put";
    // Holds an empty item and a leading blank on purpose; the parsed list is checked after the
    // Options group is saved.
    saved.FilterExts = "MP4,,avi, mkv";
    saved.EnableExtFilter = true;
    saved.CropLeft = 6;
    savedCatalog.FindById(80)->VideoBitRate = 1500000;
    savedCatalog.FindById(80)->VideoFrameRate = 23.976;
    savedCatalog.FindById(80)->VideoAspect = "16:9";

    SettingsStore store;
    // Only the general-state group is written, so the format and thread count load back. The
    // folder and the H.264 values belong to Options and stay at their defaults.
    store.SaveSettings(kSettingsGeneralState, saved, savedCatalog);
    {
        ConvertSettings loaded;
        FormatCatalog catalog;
        SettingsStore().LoadSettings(loaded, catalog);
        EXPECT_EQ(loaded.SelectedFormat, 1160);
        EXPECT_EQ(loaded.ConversionThreads, 4);
        EXPECT_NE(loaded.DestSpecifiedFolder, "/srv/out put"); // an option: not in this group
        EXPECT_EQ(catalog.FindById(80)->VideoBitRate, 0);
    }

    // The same store object now writes the Options group on top of what it wrote before.
    store.SaveSettings(kSettingsOptions, saved, savedCatalog);
    ConvertSettings loaded;
    FormatCatalog catalog;
    SettingsStore().LoadSettings(loaded, catalog);
    EXPECT_EQ(loaded.DestSpecifiedFolder, "/srv/out put");
    EXPECT_EQ(loaded.FilterExts, "MP4,,avi, mkv");
    // The parsed list is lower-cased and drops the empty item, but keeps the blank before "mkv".
    EXPECT_EQ(loaded.extensionFilter.extensions, (QStringList{"mp4", "avi", " mkv"}));
    EXPECT_EQ(loaded.CropLeft, 6);
    EXPECT_EQ(catalog.FindById(80)->VideoBitRate, 1500000);
    EXPECT_DOUBLE_EQ(catalog.FindById(80)->VideoFrameRate, 23.976);
    EXPECT_EQ(catalog.FindById(80)->VideoAspect, "16:9");

    // The frame rate is kept as 8 little-endian bytes.
    const QByteArray rate = RawStore().value("Options/H264VideoFrameRate").toByteArray();
    ASSERT_EQ(rate.size(), 8);
    // Decoding the eight raw bytes as a little-endian double must give back the saved rate.
    EXPECT_DOUBLE_EQ(qFromLittleEndian<double>(rate.constData()), 23.976);
}

TEST_F(SettingsStoreTest, VideoOggAndAudioOggShareTheirAudioValues) {
    FormatCatalog catalog;
    // Formats 130 and 1180 read and write the same OGG-prefixed audio keys, so whichever format is
    // saved later overwrites the other.
    catalog.FindById(130)->AudioBitRate = 64000;
    catalog.FindById(1180)->AudioBitRate = 128000;
    SettingsStore().SaveSettings(kSettingsOptions, ConvertSettings(), catalog);

    ConvertSettings settings;
    FormatCatalog loaded;
    SettingsStore().LoadSettings(settings, loaded);
    // Written last in catalogue order, the audio format's value wins for both.
    EXPECT_EQ(loaded.FindById(130)->AudioBitRate, 128000);
    EXPECT_EQ(loaded.FindById(1180)->AudioBitRate, 128000);
}

TEST_F(SettingsStoreTest, LoadingCorrectsCropThreadsAndRetiredAudioCodecs) {
    {
        QSettings raw = RawStore();
        // Crop values are corrected on load: -4 becomes 0, and an odd 7 comes out as 8.
        raw.setValue("Options/CropLeft", -4);
        raw.setValue("Options/CropTop", 7);
        // A thread count of 0 loads as 1.
        raw.setValue("Options/ConversionThreads", 0);
        // Retired AAC encoder names are read as "aac".
        raw.setValue("Options/MP4AudioCodec", "libvo_aacenc");
        raw.setValue("Options/H264AudioCodec", "libfaac");
        // Eight bytes, but no frame rate: an endless value.
        QByteArray endless(sizeof(double), '\0');
        qToLittleEndian(std::numeric_limits<double>::infinity(), endless.data());
        raw.setValue("Options/JPGVideoFrameRate", endless);
    }
    ConvertSettings settings;
    FormatCatalog catalog;
    SettingsStore().LoadSettings(settings, catalog);
    EXPECT_EQ(settings.CropLeft, 0);
    EXPECT_EQ(settings.CropTop, 8);
    EXPECT_EQ(settings.ConversionThreads, 1);
    EXPECT_EQ(catalog.FindById(110)->AudioCodec, "aac");
    EXPECT_EQ(catalog.FindById(80)->AudioCodec, "aac");
    // An infinite stored rate is discarded, and the format keeps its default, taken from a fresh
    // catalogue.
    EXPECT_DOUBLE_EQ(catalog.FindById(710)->VideoFrameRate,
                     FormatCatalog().FindById(710)->VideoFrameRate);

    // Loading again into the same objects shows the ceiling: 500 threads become 32.
    RawStore().setValue("Options/ConversionThreads", 500);
    SettingsStore().LoadSettings(settings, catalog);
    EXPECT_EQ(settings.ConversionThreads, 32);
}

// A hand-edited file or --set can hold any number; what loads is what the
// Options sheet could have set.
TEST_F(SettingsStoreTest, NumbersAreHeldToWhatTheOptionsSheetCanSet) {
    // Returns a reference into whichever catalogue it is given, so each case reads its own copy.
    const auto jpg = [](FormatCatalog& catalog) -> OutputFormat& { return *catalog.FindById(710); };
    const struct {
        const char* name;
        const char* value;
        // Each case reads the held value back as a double, so int and double fields share one
        // comparison.
        std::function<double(const ConvertSettings&, FormatCatalog&)> loaded;
        double expected;
    } cases[] = {
        {"JPGVideoWidth", "2147483647", [&](auto&, auto& c) { return jpg(c).VideoWidth; }, 32766},
        {"JPGVideoHeight", "-5", [&](auto&, auto& c) { return jpg(c).VideoHeight; }, 0},
        {"CropLeft", "2147483648", [](auto& s, auto&) { return s.CropLeft; }, 32766},
        {"SkipLength", "-1000", [](auto& s, auto&) { return s.SkipLength; }, 0},
        {"RequestAudioIndex", "0", [](auto& s, auto&) { return s.RequestAudioIndex; }, 1},
        {"MP3AudioVolume", "100000", [](auto&, auto& c) { return c.FindById(1160)->AudioVolume; },
         3000},
        {"JPGVideoFrameRate", "1e300", [&](auto&, auto& c) { return jpg(c).VideoFrameRate; }, 1000},
        {"JPGVideoFrameRate", "0.0001", [&](auto&, auto& c) { return jpg(c).VideoFrameRate; },
         0.01},
        // Not above 0: the source's rate, as the sheet's "Same as original video".
        {"JPGVideoFrameRate", "-1", [&](auto&, auto& c) { return jpg(c).VideoFrameRate; }, -1},
    };
    // Each case runs twice, once from the file and once by name, and both must give the same held
    // value. For example, "100000" for the MP3 volume becomes 3000 either way, and "2147483648",
    // past int's range, still becomes 32766.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        {
            QSettings raw = RawStore();
            // The store is cleared so the previous case's key is not left behind.
            raw.clear();
            const QString key = QStringLiteral("Options/") + c.name;
            // Frame rates are stored as eight little-endian bytes; every other value here is
            // stored as text.
            if (QByteArray(c.name).endsWith("FrameRate")) { // stored as eight bytes
                QByteArray bytes(sizeof(double), '\0');
                qToLittleEndian(QByteArray(c.value).toDouble(), bytes.data());
                raw.setValue(key, bytes);
            } else {
                raw.setValue(key, c.value);
            }
        }
        ConvertSettings fromFile;
        FormatCatalog fileCatalog;
        SettingsStore().LoadSettings(fromFile, fileCatalog);
        EXPECT_DOUBLE_EQ(c.loaded(fromFile, fileCatalog), c.expected);

        ConvertSettings overridden;
        FormatCatalog setCatalog;
        QString message;
        EXPECT_TRUE(
            SettingsStore::SetValueByName(c.name, c.value, overridden, setCatalog, &message))
            << message.toStdString();
        // These calls succeed: out-of-range numbers are brought to the nearer end, not refused.
        EXPECT_DOUBLE_EQ(c.loaded(overridden, setCatalog), c.expected);
    }
}

// Numbers outside what the Options sheet can set come to the nearer end, read from
// the file or given by name; the decimal ones keep their decimals.
TEST_F(SettingsStoreTest, PictureChoicesRoundTripAndComeWithinTheirRanges) {
    ConvertSettings saved;
    saved.PictureSelection = FrameSelection::EverySeconds;
    saved.PictureEvery = 2.5;
    saved.SceneThreshold = 0.45;
    saved.PictureNames = PictureNaming::Times;
    saved.KeyframeSeek = true;
    SettingsStore().SaveSettings(kSettingsOptions, saved, FormatCatalog());
    ConvertSettings loaded;
    FormatCatalog catalog;
    SettingsStore().LoadSettings(loaded, catalog);
    // The whole settings object is compared, so every picture field must survive the save and
    // load.
    EXPECT_EQ(loaded, saved);

    const struct {
        const char* name;
        const char* given;
        double held;
    } kCases[] = {
        {"PictureEvery", "0", 0.001},     {"PictureEvery", "0.04", 0.04},
        {"PictureCount", "0", 1},         {"PictureCount", "123456", 10000},
        {"SceneThreshold", "1.5", 1.0},   {"SceneThreshold", "-0.2", 0.0},
        {"ContactSheetColumns", "0", 1},  {"ContactSheetRows", "99", 20},
        {"ContactSheetWidth", "10", 160}, {"ConversionThreads", "500", kMaxConversionThreads},
    };
    // Maps a setting name to its field, with any other name falling to ConversionThreads, so a new
    // case needs its own branch here.
    const auto held = [](const ConvertSettings& settings, const QString& name) {
        return name == "PictureEvery"          ? settings.PictureEvery
               : name == "PictureCount"        ? settings.PictureCount
               : name == "SceneThreshold"      ? settings.SceneThreshold
               : name == "ContactSheetColumns" ? settings.ContactSheetColumns
               : name == "ContactSheetRows"    ? settings.ContactSheetRows
               : name == "ContactSheetWidth"   ? settings.ContactSheetWidth
                                               : settings.ConversionThreads;
    };
    // Each case is checked by name and then again from a raw file value.
    for (const auto& c : kCases) {
        ConvertSettings given;
        QString message;
        EXPECT_TRUE(SettingsStore::SetValueByName(c.name, c.given, given, catalog, &message));
        EXPECT_DOUBLE_EQ(held(given, c.name), c.held) << c.name << "=" << c.given;

        RawStore().clear();
        QSettings raw = RawStore();
        const double number = QString(c.given).toDouble();
        // PictureEvery and SceneThreshold are doubles and are stored as eight bytes; the others
        // are stored as ints.
        if (QString(c.name) == "PictureEvery" || QString(c.name) == "SceneThreshold") {
            QByteArray bytes(sizeof(double), '\0');
            qToLittleEndian(number, bytes.data());
            raw.setValue(QString("Options/") + c.name, bytes);
        } else {
            raw.setValue(QString("Options/") + c.name, int(number));
        }
        // The values are written out before LoadSettings opens its own QSettings on the store.
        raw.sync();
        ConvertSettings read;
        SettingsStore().LoadSettings(read, catalog);
        EXPECT_DOUBLE_EQ(held(read, c.name), c.held) << c.name << " stored as " << c.given;
    }
}

// The engine runs in the program folder: a relative output folder must reach it
// as the folder below the current one that the person meant.
TEST_F(SettingsStoreTest, RelativeOutputFoldersBecomeAbsoluteAgainstTheCurrentFolder) {
    // A relative path is joined to the current folder with "/" and is not normalised, so
    // "../up/frames/" keeps its dots and trailing slash.
    const QString here = QDir::currentPath();
    const struct {
        QString stored;
        QString loaded;
    } cases[] = {
        {"frames", here + "/frames"},
        {"../up/frames/", here + "/../up/frames/"},
        {"/srv/frames", "/srv/frames"},
        {"", ""}, // nothing to plan in: the planner's refusal names no folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        RawStore().setValue("Options/DestSpecifiedFolder", c.stored);
        ConvertSettings settings;
        FormatCatalog catalog;
        SettingsStore().LoadSettings(settings, catalog);
        EXPECT_EQ(settings.DestSpecifiedFolder, c.loaded);

        QString message;
        // Starting from "/elsewhere" shows that SetValueByName replaces the folder, even with the
        // empty case.
        settings.DestSpecifiedFolder = "/elsewhere";
        EXPECT_TRUE(SettingsStore::SetValueByName("DestSpecifiedFolder", c.stored, settings,
                                                  catalog, &message));
        EXPECT_EQ(settings.DestSpecifiedFolder, c.loaded);
    }
}

// A codec the format does not offer would leave its stream out of every output.
TEST_F(SettingsStoreTest, UnknownCodecNamesKeepTheCodecTheFormatHad) {
    {
        QSettings raw = RawStore();
        // "libx246" is not an H.264 codec, so the format keeps what it had.
        raw.setValue("Options/H264VideoCodec", "libx246");
        raw.setValue("Options/MKVAudioCodec", "vorbis");
        raw.setValue("Options/MKVVideoCodec", "libx265");
        raw.setValue("Options/H265AudioCodec", "");
        raw.setValue("Options/MP4AudioCodec", "libfaac"); // retired, read as its successor
    }
    ConvertSettings settings;
    FormatCatalog catalog;
    // The codec is changed before loading to show that a bad stored name keeps the format's
    // current value, not the catalogue default.
    catalog.FindById(80)->VideoCodec = "h264mp";
    SettingsStore().LoadSettings(settings, catalog);
    EXPECT_EQ(catalog.FindById(80)->VideoCodec, "h264mp");
    // "vorbis" is not one of MKV's codec names, so libvorbis stays, while the offered libx265 is
    // taken.
    EXPECT_EQ(catalog.FindById(90)->AudioCodec, "libvorbis");
    EXPECT_EQ(catalog.FindById(90)->VideoCodec, "libx265");
    // An empty stored codec name is ignored, and format 82 keeps "aac".
    EXPECT_EQ(catalog.FindById(82)->AudioCodec, "aac");
    EXPECT_EQ(catalog.FindById(110)->AudioCodec, "aac");
}

TEST_F(SettingsStoreTest, GarbageFileLoadsWithoutHarmKeepingDefaults) {
    // Writes directly over the store's file: broken section headers, malformed @ByteArray and
    // @Variant values, a stray "=" line, and 256 further bytes appended after the text.
    const QString path = RawStore().fileName();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray garbage = "[Options]\nConversionThreads=lots\nOutputFormat=@ByteArray(\\xff)\n"
                         "H264VideoFrameRate=@ByteArray(abc)\nH264VideoWidth=\nCropLeft=3\n"
                         "[[[\n=\n\xff\xfe\x00\x01 junk\nH264VideoCodec=@Variant(\\0\\0\\0\\x7f)\n";
    for (int i = 0; i < 256; ++i)
        garbage.append(static_cast<char>((i * 37) % 256));
    file.write(garbage);
    file.close();

    ConvertSettings settings;
    FormatCatalog catalog;
    SettingsStore().LoadSettings(settings, catalog);
    // "lots" cannot be read, so the thread count stays 2. CropLeft=3 is read and raised to 4,
    // while the bad rate, the empty width and the variant codec keep H.264's defaults.
    EXPECT_EQ(settings.ConversionThreads, 2);
    EXPECT_EQ(settings.SelectedFormat, 710);
    EXPECT_EQ(settings.CropLeft, 4);
    EXPECT_DOUBLE_EQ(catalog.FindById(80)->VideoFrameRate, -1.0);
    EXPECT_EQ(catalog.FindById(80)->VideoWidth, 0);
    EXPECT_EQ(catalog.FindById(80)->VideoCodec, "libx264");
}

TEST_F(SettingsStoreTest, CustomGroupsRoundTripAndStopAtTheFirstMissingName) {
    const std::vector<CustomFormat> groups = {
        {"Stills", {710, 755}}, {"Empty", {}}, {"Audio, too", {1160, 1160, 1090}}};
    SettingsStore().SaveCustomFormats(groups);
    // Groups are stored as numbered COF keys, with each group's ids joined by commas and followed
    // by a trailing comma.
    EXPECT_EQ(RawStore().value("CustomOutFormats/COF1FIDs").toString(), "710,755,");

    // Starting with a stale entry shows that loading replaces the list instead of adding to it.
    std::vector<CustomFormat> loaded = {{"stale", {1}}};
    SettingsStore().LoadCustomFormats(loaded);
    // The group without formats is dropped; the one after it still loads.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, "Stills");
    EXPECT_EQ(loaded[1].name, "Audio, too");
    EXPECT_EQ(loaded[1].formatIds, (std::vector<int>{1160, 1160, 1090}));

    // Without the second group's name, loading stops there and never reaches the third group,
    // although that group is still stored.
    RawStore().remove("CustomOutFormats/COF2Name");
    SettingsStore().LoadCustomFormats(loaded);
    ASSERT_EQ(loaded.size(), 1u);
}

// Written by hand without quotes, a text with commas reads back as the store
// reads a list: the group and the recent entry still load whole.
TEST_F(SettingsStoreTest, HandEditedTextsWithCommasLoadWithoutQuotes) {
    const QString path = RawStore().fileName();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Unquoted, QSettings reads "710,755," and "/home/a,b" as lists, so the loader must accept a
    // list where it wrote a single text.
    file.write("[CustomOutFormats]\nCOF1Name=Stills\nCOF1FIDs=710,755,\n"
               "COF2Name=One\nCOF2FIDs=1160\n[OutputFolder]\n0=/home/a,b\n");
    file.close();

    std::vector<CustomFormat> groups;
    SettingsStore store;
    store.LoadCustomFormats(groups);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "Stills");
    EXPECT_EQ(groups[0].formatIds, (std::vector<int>{710, 755}));
    EXPECT_EQ(groups[1].formatIds, (std::vector<int>{1160}));
    QStringList recent;
    ASSERT_TRUE(store.LoadRecentList(kRecentOutputFolders, &recent));
    EXPECT_EQ(recent, QStringList{"/home/a,b"});
}

TEST(ParseFormatIdsTest, ReadsNumbersAfterEveryComma) {
    // A non-number reads as 0, a trailing comma adds nothing, a leading blank and a minus sign are
    // accepted, and a leading comma gives 0.
    EXPECT_EQ(ParseFormatIds("710,abc,755"), (std::vector<int>{710, 0, 755}));
    EXPECT_EQ(ParseFormatIds("710,755,"), (std::vector<int>{710, 755}));
    EXPECT_EQ(ParseFormatIds(" -5"), (std::vector<int>{-5}));
    EXPECT_EQ(ParseFormatIds(",710"), (std::vector<int>{0, 710}));
}

TEST_F(SettingsStoreTest, FirstRunOpensTheHelpPageOnce) {
    RecordingShell shell;
    // The first call opens the help page and stores FirstRun as 0; the second call finds that
    // value and opens nothing.
    SettingsStore().CheckFirstRun(shell);
    ASSERT_EQ(shell.opened.size(), 1);
    EXPECT_TRUE(shell.opened[0].endsWith("/tessaline.html"));
    EXPECT_EQ(RawStore().value("Options/FirstRun").toInt(), 0);

    SettingsStore().CheckFirstRun(shell);
    EXPECT_EQ(shell.opened.size(), 1);
}

TEST_F(SettingsStoreTest, RecentListsMoveTheChosenEntryToTheTopAndKeepThirty) {
    SettingsStore store;
    QStringList entries;
    // Returns false while nothing has been stored for the list.
    EXPECT_FALSE(store.LoadRecentList(kRecentOutputFolders, &entries));

    for (const char* folder : {"/a", "/b", "/c"})
        store.AddRecentEntry(kRecentOutputFolders, folder, &entries);
    EXPECT_EQ(entries, (QStringList{"/c", "/b", "/a"}));
    store.AddRecentEntry(kRecentOutputFolders, "/c", &entries);
    store.AddRecentEntry(kRecentOutputFolders, "/a", &entries);
    // Adding an existing entry moves it to the top without duplicating it, and the empty entry
    // changes nothing.
    store.AddRecentEntry(kRecentOutputFolders, "", &entries);
    EXPECT_EQ(entries, (QStringList{"/a", "/c", "/b"}));

    QStringList loaded;
    // Each addition is saved immediately, so a fresh store reads the same list.
    ASSERT_TRUE(SettingsStore().LoadRecentList(kRecentOutputFolders, &loaded));
    EXPECT_EQ(loaded, entries);

    // Forty additions keep only the newest kMaxRecentEntries entries, newest first.
    for (int i = 0; i < 40; ++i)
        store.AddRecentEntry(kRecentFilterExts, QString("ext%1").arg(i), &entries);
    SettingsStore().LoadRecentList(kRecentFilterExts, &loaded);
    EXPECT_EQ(loaded.size(), kMaxRecentEntries);
    EXPECT_EQ(loaded.front(), "ext39");
}

// Each choice's name stores the number the file has always held for it.
TEST_F(SettingsStoreTest, ChoicesByNameStoreTheirNumbers) {
    const struct {
        const char* setting;
        const char* name;
        int stored;
    } cases[] = {
        {"ConversionPriority", "high", 128},
        {"ConversionPriority", "above-normal", 32768},
        {"ConversionPriority", "normal", 32},
        {"ConversionPriority", "below-normal", 16384},
        {"ConversionPriority", "idle", 64},
        {"DestOutputFolderOpt", "source", 199},
        {"DestOutputFolderOpt", "specified", 399},
        {"TargetExistsOpt", "rename", 11},
        {"TargetExistsOpt", "overwrite", 22},
        {"TargetExistsOpt", "skip", 33},
        {"RotateFlip", "none", 0},
        {"RotateFlip", "cw", 1},
        {"RotateFlip", "cw-vflip", 2},
        {"RotateFlip", "ccw", 3},
        {"RotateFlip", "ccw-vflip", 4},
        {"RotateFlip", "hflip", 5},
        {"RotateFlip", "vflip", 6},
        {"PictureSelection", "all", 0},
        {"PictureSelection", "every-frames", 1},
        {"PictureSelection", "every-seconds", 2},
        {"PictureSelection", "count", 3},
        {"PictureSelection", "keyframes", 4},
        {"PictureSelection", "scenes", 5},
        {"PictureNames", "numbers", 0},
        {"PictureNames", "times", 1},
    };
    // Collects "setting=name" in case order, to be compared with NamedChoices, so both must follow
    // the same order.
    QStringList named;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConvertSettings settings;
        FormatCatalog catalog;
        QString message;
        ASSERT_TRUE(SettingsStore::SetValueByName(c.setting, c.name, settings, catalog, &message))
            << message.toStdString();
        // Saving both groups puts the chosen number under the Options key that is read back.
        SettingsStore().SaveSettings(kSettingsGeneralState | kSettingsOptions, settings, catalog);
        EXPECT_EQ(RawStore().value(QStringLiteral("Options/") + c.setting).toInt(), c.stored);
        named.append(QStringLiteral("%1=%2").arg(c.setting, c.name));
    }
    // Nothing the command line offers is left out of the cases above.
    QStringList offered;
    for (const SettingChoices& choices : SettingsStore::NamedChoices()) {
        for (const QString& name : choices.names)
            offered.append(choices.setting + u'=' + name);
    }
    EXPECT_EQ(offered, named);

    // A name that is no choice changes nothing and says which names there are.
    ConvertSettings settings;
    FormatCatalog catalog;
    QString message;
    // Choice names are case-sensitive, so "Cw" is refused, RotateFlip stays None, and the message
    // lists the names in NamedChoices order.
    EXPECT_FALSE(SettingsStore::SetValueByName("RotateFlip", "Cw", settings, catalog, &message));
    EXPECT_EQ(message, "\"Cw\" is not a choice of RotateFlip; it takes one of: none, cw, "
                       "cw-vflip, ccw, ccw-vflip, hflip, vflip.");
    EXPECT_EQ(settings.RotateFlip, PictureTurn::None);
}

// A switch or a choice holds nothing but what it can be. A hand-edited number
// it cannot be keeps the default, read from the file (which says so, once for
// each), and is refused when given by name.
TEST_F(SettingsStoreTest, SwitchesAndChoicesNeverHoldWhatTheyCannotBe) {
    const struct {
        const char* name;
        const char* stored;
    } kCases[] = {
        {"H264VideoEnable", "2"},     {"H264VideoEnable", "-1"},    {"H264VideoEnable", "99"},
        {"CropPictures", "2"},        {"TargetExistsOpt", "12"},    {"DestOutputFolderOpt", "0"},
        {"PictureSelection", "9"},    {"PictureNames", "-1"},       {"RotateFlip", "7"},
        {"ConversionPriority", "31"}, {"H264AudioVBREnabled", "x"},
    };
    // A fresh catalogue kept as the reference for H.264's unchanged values.
    const FormatCatalog defaults;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        RawStore().clear();
        RawStore().setValue(QStringLiteral("Options/") + c.name, c.stored);
        ConvertSettings loaded;
        FormatCatalog catalog;
        QStringList notes;
        // Exactly one note is expected for each rejected value, naming the key and the stored
        // text.
        SettingsStore().LoadSettings(loaded, catalog, &notes);
        EXPECT_EQ(loaded, ConvertSettings());
        EXPECT_EQ(*catalog.FindById(80), *defaults.FindById(80));
        EXPECT_EQ(notes, QStringList(QStringLiteral("The settings file holds %1=%2, which %1 "
                                                    "cannot be; its default is used.")
                                         .arg(c.name, c.stored)));

        ConvertSettings given;
        QString message;
        // The same value given by name is refused, and the settings stay at their defaults.
        EXPECT_FALSE(SettingsStore::SetValueByName(c.name, c.stored, given, catalog, &message));
        EXPECT_EQ(given, ConvertSettings());
        EXPECT_FALSE(message.isEmpty());
    }

    // What a switch takes, said when it is given something else.
    ConvertSettings settings;
    FormatCatalog catalog;
    QString message;
    EXPECT_FALSE(
        SettingsStore::SetValueByName("H264VideoEnable", "2", settings, catalog, &message));
    EXPECT_EQ(message,
              "\"2\" is not a valid value for H264VideoEnable; it takes 0 (off) or 1 (on).");
    EXPECT_TRUE(SettingsStore::SetValueByName("H264VideoEnable", "0", settings, catalog, &message));
    EXPECT_FALSE(catalog.FindById(80)->VideoEnable);
}

TEST(SetValueByNameTest, OverridesSettingsAndFormatParametersByStoredName) {
    ConvertSettings settings;
    FormatCatalog catalog;
    QString message;
    // A stored number is accepted by name as well: 22 means overwrite.
    EXPECT_TRUE(
        SettingsStore::SetValueByName("TargetExistsOpt", "22", settings, catalog, &message));
    EXPECT_EQ(settings.TargetExistsOpt, IfTargetExists::Overwrite);
    // "OutputFormat" is the stored name of SelectedFormat.
    EXPECT_TRUE(SettingsStore::SetValueByName("OutputFormat", "755", settings, catalog, &message));
    EXPECT_EQ(settings.SelectedFormat, 755);
    // As on load, an odd crop value of 7 is raised to 8.
    EXPECT_TRUE(SettingsStore::SetValueByName("CropTop", "7", settings, catalog, &message));
    EXPECT_EQ(settings.CropTop, 8);
    EXPECT_TRUE(
        SettingsStore::SetValueByName("H264VideoBitRate", "900000", settings, catalog, &message));
    EXPECT_EQ(catalog.FindById(80)->VideoBitRate, 900000);
    EXPECT_TRUE(
        SettingsStore::SetValueByName("JPGVideoFrameRate", "2.5", settings, catalog, &message));
    EXPECT_DOUBLE_EQ(catalog.FindById(710)->VideoFrameRate, 2.5);
    // "inf" is refused and the earlier 2.5 stays.
    EXPECT_FALSE(
        SettingsStore::SetValueByName("JPGVideoFrameRate", "inf", settings, catalog, &message));
    EXPECT_DOUBLE_EQ(catalog.FindById(710)->VideoFrameRate, 2.5);

    EXPECT_FALSE(SettingsStore::SetValueByName("NoSuchThing", "1", settings, catalog, &message));
    EXPECT_EQ(message, "Unknown setting \"NoSuchThing\".");
    // An unreadable number is refused, and the thread count keeps its default of 2.
    EXPECT_FALSE(
        SettingsStore::SetValueByName("ConversionThreads", "many", settings, catalog, &message));
    EXPECT_EQ(settings.ConversionThreads, 2);
    // A codec name must be one the format offers, and the message says which.
    EXPECT_FALSE(
        SettingsStore::SetValueByName("H264VideoCodec", "libx246", settings, catalog, &message));
    EXPECT_EQ(message, "\"libx246\" is not a codec of H264VideoCodec; it takes one of: libx264, "
                       "h264mp, h264bp.");
    EXPECT_EQ(catalog.FindById(80)->VideoCodec, "libx264");
    // An empty codec name is refused, while "flac" is set on both Ogg formats because they share
    // the OGG keys.
    EXPECT_FALSE(SettingsStore::SetValueByName("OGGAudioCodec", "", settings, catalog, &message));
    EXPECT_TRUE(
        SettingsStore::SetValueByName("OGGAudioCodec", "flac", settings, catalog, &message));
    EXPECT_EQ(catalog.FindById(130)->AudioCodec, "flac");
    EXPECT_EQ(catalog.FindById(1180)->AudioCodec, "flac");

    // Audio-only formats have no stored video values.
    EXPECT_FALSE(SettingsStore::SetValueByName("MP3VideoWidth", "5", settings, catalog, &message));
}

} // namespace
