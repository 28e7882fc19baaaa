// Pictures taken from a phone's clip carry when, where and with what each
// frame was taken: clips made at test time by the engine with a phone's tags,
// converted by the real controller, the written fields read back from the
// files by exiv2 (and once by exiftool).
#include "controller_fixture.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <exiv2/exiv2.hpp>
#include <gtest/gtest.h>
#include <map>

namespace {

using Fields = std::map<QString, QString>;

// Every EXIF and XMP field of the picture, by key, as exiv2 reads them.
Fields ReadFields(const QString& picture) {
    Fields fields;
    Exiv2::XmpParser::initialize();
    const auto image = Exiv2::ImageFactory::open(picture.toStdString());
    image->readMetadata();
    for (const Exiv2::Exifdatum& datum : image->exifData())
        fields[QString::fromStdString(datum.key())] = QString::fromStdString(datum.toString());
    for (const Exiv2::Xmpdatum& datum : image->xmpData())
        fields[QString::fromStdString(datum.key())] = QString::fromStdString(datum.toString());
    return fields;
}

QString Field(const Fields& fields, const char* key) {
    const auto found = fields.find(QString::fromLatin1(key));
    return found == fields.end() ? QStringLiteral("<none>") : found->second;
}

// 3 s at one frame a second: pictures 1 s apart.
QStringList OneFrameASecond(int seconds = 3) {
    return {"-f", "lavfi", "-i", QString("testsrc=size=160x120:rate=1:duration=%1").arg(seconds)};
}

// The tags a phone writes, as the engine's QuickTime writer takes them.
const QStringList kPhoneTags = {"-metadata", "creation_time=2026-05-01T10:20:30Z",
                                "-metadata", "location=+48.8577+002.2950+035.000/",
                                "-metadata", "make=Pixelco",
                                "-metadata", "model=Phone 9"};

class PictureDetailsTest : public ConversionControllerTest {
protected:
    void SetUp() override {
        ConversionControllerTest::SetUp();
        settings_.BrowseOutputFolder = false;
    }

    // The engine decodes the picture: the details left it whole.
    bool Decodes(const QString& picture) const {
        return QProcess::execute(TestEnginePath(), {"-nostdin", "-v", "error", "-i", picture, "-f",
                                                    "null", "-"}) == 0;
    }
};

// The phone's clip as JPG, PNG, WebP and TIFF sequences: each picture carries
// its own frame's time (the clip's start plus its time in it), the place, the
// camera, the source's name and its orientation, in EXIF and in XMP, and still
// decodes.
TEST_F(PictureDetailsTest, EachPictureOfASequenceCarriesItsFramesTimeAndPlace) {
    ASSERT_NO_FATAL_FAILURE(AddMade("phone.mov", OneFrameASecond() + kPhoneTags));
    for (const char* extension : {"jpg", "png", "webp", "tiff"}) {
        SCOPED_TRACE(extension);
        const int id = QString(extension) == "jpg"    ? 710
                       : QString(extension) == "png"  ? 755
                       : QString(extension) == "webp" ? 792
                                                      : 790;
        Run(catalog_.FindById(id));
        ASSERT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
        EXPECT_EQ(Status(0), WrittenStatus(3));
        for (int i = 0; i < 3; ++i) {
            const QString picture = Path(QString("phone_%1.%2").arg(i + 1).arg(extension));
            SCOPED_TRACE(picture.toStdString());
            const Fields fields = ReadFields(picture);
            EXPECT_EQ(Field(fields, "Exif.Photo.DateTimeOriginal"),
                      QString("2026:05:01 10:20:3%1").arg(i));
            EXPECT_EQ(Field(fields, "Exif.Photo.SubSecTimeOriginal"), "000");
            EXPECT_EQ(Field(fields, "Exif.Photo.OffsetTimeOriginal"), "+00:00");
            EXPECT_EQ(Field(fields, "Xmp.exif.DateTimeOriginal"),
                      QString("2026-05-01T10:20:3%1.000+00:00").arg(i));
            EXPECT_EQ(Field(fields, "Exif.Image.ImageDescription"),
                      QString("phone.mov, 00:0%1.000").arg(i));
            EXPECT_EQ(Field(fields, "Xmp.dc.source"), "phone.mov");
            EXPECT_EQ(Field(fields, "Xmp.quillmoreFrame.FrameTime"), QString("00:0%1.000").arg(i));
            if (i > 0)
                continue;
            const char* const placeAndCamera[][2] = {
                {"Exif.GPSInfo.GPSLatitudeRef", "N"},
                {"Exif.GPSInfo.GPSLatitude", "48/1 51/1 2772/100"},
                {"Exif.GPSInfo.GPSLongitudeRef", "E"},
                {"Exif.GPSInfo.GPSLongitude", "2/1 17/1 4200/100"},
                {"Exif.GPSInfo.GPSAltitudeRef", "0"},
                {"Exif.GPSInfo.GPSAltitude", "3500/100"},
                {"Xmp.exif.GPSLatitude", "48,51.4620N"},
                {"Xmp.exif.GPSLongitude", "2,17.7000E"},
                {"Exif.Image.Make", "Pixelco"},
                {"Exif.Image.Model", "Phone 9"},
                {"Xmp.tiff.Model", "Phone 9"},
                {"Exif.Image.Orientation", "1"},
                {"Xmp.tiff.Orientation", "1"},
            };
            for (const auto& [key, value] : placeAndCamera)
                EXPECT_EQ(Field(fields, key), value) << key;
            EXPECT_TRUE(Decodes(picture));
        }
    }
}

// A recording's own date to the millisecond (Matroska's DATE_RECORDED, no
// zone stated) and pictures half a second apart from a range that starts 1 s
// in: each is dated by its frame's time in the source, not in the range.
TEST_F(PictureDetailsTest, MillisecondsAndTheRangesStartCount) {
    ASSERT_NO_FATAL_FAILURE(
        AddMade("rec.mkv", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=2:duration=3",
                            "-metadata", "DATE_RECORDED=2026-05-01 10:20:30.250"}));
    settings_.EnableSkipLength = true;
    settings_.SkipLength = 1000;
    Run(catalog_.FindById(710));
    ASSERT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
    const QStringList pictures = FilesMatching("rec_*.jpg");
    ASSERT_EQ(pictures.size(), 4);
    const char* const expected[][2] = {
        {"2026:05:01 10:20:31", "250"},
        {"2026:05:01 10:20:31", "750"},
        {"2026:05:01 10:20:32", "250"},
        {"2026:05:01 10:20:32", "750"},
    };
    for (int i = 0; i < 4; ++i) {
        const Fields fields = ReadFields(Path(pictures[i]));
        EXPECT_EQ(Field(fields, "Exif.Photo.DateTimeOriginal"), expected[i][0]) << i;
        EXPECT_EQ(Field(fields, "Exif.Photo.SubSecTimeOriginal"), expected[i][1]) << i;
        EXPECT_EQ(Field(fields, "Exif.Photo.OffsetTimeOriginal"), "<none>") << i;
    }
}

// A source with no tags gives its name and the frame's time and nothing made
// up; damaged tags (a year 0, a latitude of 200) are left out while the sound
// ones stay; with Keep ID3 tag off the pictures carry none of it.
TEST_F(PictureDetailsTest, WithoutSoundTagsOnlyTheSourceAndTimeAreWritten) {
    ASSERT_NO_FATAL_FAILURE(AddMade("plain.mp4", OneFrameASecond(1)));
    ASSERT_NO_FATAL_FAILURE(AddMade(
        "odd.mkv", OneFrameASecond(1) +
                       QStringList{"-metadata", "DATE_RECORDED=0000-01-01T00:00:00Z", "-metadata",
                                   "location=+200.0000+002.2950/", "-metadata", "make=Pixelco"}));
    Run(catalog_.FindById(710));
    const Fields plain = ReadFields(Path("plain_1.jpg"));
    EXPECT_EQ(Field(plain, "Exif.Image.ImageDescription"), "plain.mp4, 00:00.000");
    EXPECT_EQ(Field(plain, "Xmp.dc.source"), "plain.mp4");
    EXPECT_EQ(Field(plain, "Exif.Image.Orientation"), "1");
    for (const char* invented : {"Exif.Photo.DateTimeOriginal", "Xmp.exif.DateTimeOriginal",
                                 "Exif.GPSInfo.GPSLatitude", "Exif.Image.Make"})
        EXPECT_EQ(Field(plain, invented), "<none>") << invented;
    const Fields odd = ReadFields(Path("odd_1.jpg"));
    EXPECT_EQ(Field(odd, "Exif.Photo.DateTimeOriginal"), "<none>");
    EXPECT_EQ(Field(odd, "Exif.GPSInfo.GPSLatitude"), "<none>");
    EXPECT_EQ(Field(odd, "Xmp.exif.GPSLatitude"), "<none>");
    EXPECT_EQ(Field(odd, "Exif.Image.Make"), "Pixelco");

    settings_.KeepID3Tag = false;
    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    Run(catalog_.FindById(755));
    const Fields bare = ReadFields(Path("plain_1.png"));
    EXPECT_TRUE(bare.empty()) << bare.begin()->first.toStdString();
}

// The keys Apple's phones write (kept by the engine's QuickTime writer with
// use_metadata_tags), read back by exiftool from a JPG and from a PNG, whose
// EXIF is its eXIf chunk.
TEST_F(PictureDetailsTest, ExiftoolReadsWhatApplesKeysGive) {
    const QString exiftool = QStandardPaths::findExecutable("exiftool");
    if (exiftool.isEmpty())
        GTEST_SKIP() << "exiftool (libimage-exiftool-perl) is not installed";
    ASSERT_NO_FATAL_FAILURE(
        AddMade("iphone.mov",
                OneFrameASecond(2) +
                    QStringList{"-movflags", "use_metadata_tags", "-metadata",
                                "creation_time=2026-05-01T10:20:30Z", "-metadata",
                                "com.apple.quicktime.location.ISO6709=-33.8568+151.2153+012.5/",
                                "-metadata", "com.apple.quicktime.make=Apple", "-metadata",
                                "com.apple.quicktime.model=iPhone 15"}));
    for (const int id : {710, 755})
        Run(catalog_.FindById(id));
    ASSERT_TRUE(Contents(Path("iphone_2.png")).contains("eXIf"));
    QProcess reader;
    reader.start(exiftool,
                 {"-json", "-n", "-DateTimeOriginal", "-SubSecTimeOriginal", "-OffsetTimeOriginal",
                  "-SubSecDateTimeOriginal", "-GPSLatitude", "-GPSLongitude", "-GPSAltitude",
                  "-Make", "-Model", "-Orientation", Path("iphone_2.jpg"), Path("iphone_2.png")});
    ASSERT_TRUE(reader.waitForFinished(60000));
    const QJsonArray read = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    ASSERT_EQ(read.size(), 2);
    for (const QJsonValue& value : read) {
        const QJsonObject picture = value.toObject();
        SCOPED_TRACE(picture["SourceFile"].toString().toStdString());
        EXPECT_EQ(picture["SubSecDateTimeOriginal"].toString(), "2026:05:01 10:20:31.000+00:00");
        EXPECT_NEAR(picture["GPSLatitude"].toDouble(), -33.8568, 1e-5);
        EXPECT_NEAR(picture["GPSLongitude"].toDouble(), 151.2153, 1e-5);
        EXPECT_NEAR(picture["GPSAltitude"].toDouble(), 12.5, 1e-9);
        EXPECT_EQ(picture["Make"].toString(), "Apple");
        EXPECT_EQ(picture["Model"].toString(), "iPhone 15");
        EXPECT_EQ(picture["Orientation"].toInt(), 1);
    }
}

// A contact sheet is dated by its first frame and carries the place; a type
// that holds no details says so once in the Status.
TEST_F(PictureDetailsTest, SheetsCarryTheDetailsAndTypesWithoutRoomSaySo) {
    ASSERT_NO_FATAL_FAILURE(AddMade("phone.mov", OneFrameASecond() + kPhoneTags));
    Run(catalog_.FindById(1300));
    ASSERT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
    const Fields sheet = ReadFields(Path("phone.jpg"));
    EXPECT_EQ(Field(sheet, "Exif.Photo.DateTimeOriginal"), "2026:05:01 10:20:30");
    EXPECT_EQ(Field(sheet, "Exif.GPSInfo.GPSLatitude"), "48/1 51/1 2772/100");
    EXPECT_EQ(Field(sheet, "Exif.Image.Model"), "Phone 9");
    EXPECT_EQ(Field(sheet, "Exif.Image.ImageDescription"), "phone.mov, 00:00.000");

    Run(catalog_.FindById(700));
    EXPECT_EQ(StateOf(0), JobState::Succeeded);
    EXPECT_EQ(Status(0),
              WrittenStatus(3) + " (no date or place written: BMP pictures cannot hold them)");
}

} // namespace
