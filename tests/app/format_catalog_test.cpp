/*
 * Checks the fixed catalogue of output formats that FormatCatalog builds. It covers the count and
 * the order of categories, unique ids and script names, and how the contact sheet takes the
 * extension and muxer of whichever picture codec it uses. It also checks that default codecs come
 * from each format's own list, that formats sharing an extension stay separate, and spot values of
 * parameters and codec tables. The rest covers the per-format traits, lookup by id and by name,
 * how custom groups resolve, and the defaults of a blank OutputFormat. Each test builds its own
 * catalogue, and no test changes the entries it checks.
 */
#include "app/format_catalog.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST(FormatCatalogTest, HoldsEveryFormatOnceGroupedByCategoryInChooserOrder) {
    const FormatCatalog catalog;
    // 80 is the sum of the runs checked below: 31 + 7 + 14 + 1 + 27.
    ASSERT_EQ(catalog.size(), 80);

    // Categories come as contiguous runs: video, device profiles, image sequences,
    // the contact sheet, audio.
    std::vector<std::pair<FormatCategory, int>> runs;
    // Holds the ids seen so far, so a repeated id is reported at the entry where it repeats.
    QSet<int> ids;
    for (const auto& format : catalog.formats()) {
        EXPECT_FALSE(ids.contains(format->id)) << format->id;
        ids.insert(format->id);
        // A new run starts whenever the category changes, so a category split into two places
        // would give two pairs and fail the comparison.
        if (runs.empty() || runs.back().first != format->category)
            runs.push_back({format->category, 0});
        ++runs.back().second;
    }
    const std::vector<std::pair<FormatCategory, int>> expected = {
        {FormatCategory::Video, 31},
        {FormatCategory::Device, 7},
        {FormatCategory::ImageSequence, 14},
        {FormatCategory::ContactSheet, 1},
        {FormatCategory::Audio, 27}};
    EXPECT_EQ(runs, expected);

    // Index 31 is the first device profile, after 31 video entries. Index 38 (31 + 7) is the first
    // image sequence, and 52 (38 + 14) is the contact sheet.
    EXPECT_EQ(catalog.formats().front()->id, 10);
    EXPECT_EQ(catalog.formats()[31]->id, 516);
    EXPECT_EQ(catalog.formats()[38]->id, 700);
    EXPECT_EQ(catalog.formats().back()->id, 1220);
    // The newest format's id comes after every older one, which stored
    // choices and groups keep meaning what they meant.
    EXPECT_EQ(catalog.formats()[52]->id, 1300);
    // The largest id is 1300 even though that format sits at index 52 and not at the end.
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 1300);
}

// The sheet's picture type is its codec's picture format: written with that
// format's extension and muxer options, and kept apart from its settings.
TEST(FormatCatalogTest, TheContactSheetIsWrittenAsThePictureFormatOfItsCodec) {
    const FormatCatalog catalog;
    // The sheet is a copy, so changing its VideoCodec below leaves the catalogue entry as it was.
    OutputFormat sheet = *catalog.FindById(1300);
    EXPECT_EQ(sheet.SettingsPrefix(), "CONTACTSHEET");
    EXPECT_EQ(sheet.VideoCodec, "mjpeg");
    // The sheet has 14 codecs, one for each of the 14 image-sequence formats counted above.
    EXPECT_EQ(sheet.videoCodecs.size(), 14u);
    // For each picture-sequence format, giving the sheet that format's codec must make the sheet
    // report that format's extension and muxer.
    for (const auto& format : catalog.formats()) {
        if (!format->IsPictureSequence())
            continue;
        sheet.VideoCodec = format->VideoCodec;
        EXPECT_EQ(sheet.FileExtension(), format->extension);
        EXPECT_EQ(sheet.FileMuxer(), format->muxer);
    }
    // The list text follows the codec the loop set last, that of the last picture-sequence format,
    // which is why that extension appears.
    EXPECT_EQ(sheet.ListText(), " Contact sheet (*.xbm)");
}

TEST(FormatCatalogTest, DefaultCodecsAreAmongTheFormatsOwnCodecs) {
    const FormatCatalog catalog;
    for (const auto& format : catalog.formats()) {
        if (format->HasVideoCodecs()) {
            // The match is by codec name only, so it holds even where two table entries share a
            // name, as the two "aac" entries do.
            const bool listed = std::any_of(
                format->videoCodecs.begin(), format->videoCodecs.end(),
                [&](const VideoCodecInfo* codec) { return format->VideoCodec == codec->name; });
            EXPECT_TRUE(listed) << format->id << " " << format->VideoCodec.toStdString();
        }
        if (format->HasAudioCodecs()) {
            const bool listed = std::any_of(
                format->audioCodecs.begin(), format->audioCodecs.end(),
                [&](const AudioCodecInfo* codec) { return format->AudioCodec == codec->name; });
            EXPECT_TRUE(listed) << format->id << " " << format->AudioCodec.toStdString();
        }
    }
}

TEST(FormatCatalogTest, SharedExtensionsStayDistinctFormats) {
    const FormatCatalog catalog;
    // Ids are added in catalogue order, so each expected vector below must list them in that
    // order.
    std::map<QString, std::vector<int>> byExtension;
    for (const auto& format : catalog.formats())
        byExtension[format->extension].push_back(format->id);
    // Several formats can write one extension and still be separate entries with their own ids.
    EXPECT_EQ(byExtension["avi"], (std::vector<int>{40, 50, 210}));
    EXPECT_EQ(byExtension["mp4"], (std::vector<int>{80, 82, 110, 516, 517, 535, 615}));
    EXPECT_EQ(byExtension["m4v"], (std::vector<int>{85, 545, 550, 570}));
    EXPECT_EQ(byExtension["m4a"], (std::vector<int>{1020, 1050, 1100}));
    EXPECT_EQ(byExtension["ogg"], (std::vector<int>{130, 135, 1180}));
    EXPECT_EQ(byExtension["gif"], (std::vector<int>{75, 705}));
}

TEST(FormatCatalogTest, SpotValuesOfIdentityParametersAndCodecTables) {
    const FormatCatalog catalog;
    const OutputFormat* jpg = catalog.FindById(710);
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->muxer, "image2");
    EXPECT_EQ(jpg->VideoCodec, "mjpeg");
    EXPECT_EQ(jpg->VideoVBRQuality, 2);
    EXPECT_FALSE(jpg->HasAudioCodecs());
    // ChooserText puts " to " before the list text shown at ListText; a format without a file
    // pattern, such as MP3, shows just its name.
    EXPECT_EQ(jpg->ChooserText(), " to JPG (image sequence) (*.jpg)");

    const OutputFormat* vcd = catalog.FindById(180);
    ASSERT_NE(vcd, nullptr);
    EXPECT_EQ(vcd->SettingsPrefix(), "VCD");
    EXPECT_EQ(vcd->VideoWidth, 352);
    EXPECT_EQ(vcd->VideoHeight, 240);
    // DOUBLE_EQ is used because 29.97 is not exact in binary.
    EXPECT_DOUBLE_EQ(vcd->VideoFrameRate, 29.97);
    EXPECT_EQ(vcd->AudioBitRate, 224000);

    const OutputFormat* tiff = catalog.FindById(790);
    // The muxer field can hold more than a muxer name: in this entry an option follows it.
    EXPECT_EQ(tiff->muxer, "image2 -pix_fmt rgb24");
    EXPECT_EQ(catalog.FindById(1160)->ChooserText(), " to MP3");
    EXPECT_EQ(jpg->ListText(), " JPG (image sequence) (*.jpg)");
    EXPECT_EQ(catalog.FindById(1160)->ListText(), " MP3");
    EXPECT_EQ(catalog.FindById(80)->SettingsPrefix(), "H264");
    EXPECT_EQ(catalog.FindById(1020)->fastStart, 1);
    EXPECT_EQ(catalog.FindById(1030)->fastStart, 0);

    // The DV codec's size list is fixed: its first pair marks it.
    const VideoCodecInfo* dv = catalog.FindById(60)->videoCodecs.front();
    EXPECT_EQ(dv->sizes[0].width, -1);
    EXPECT_EQ(dv->sizes[1].width, 720);
    EXPECT_EQ(dv->sizes[3].width, 0); // terminator
    // A codec without a bit-rate list has a null pointer here, not an empty array.
    EXPECT_EQ(dv->bitRates, nullptr);

    // Two "aac" entries differ only in their channels: the device profiles allow stereo.
    const AudioCodecInfo* deviceAac = catalog.FindById(516)->audioCodecs.front();
    EXPECT_STREQ(deviceAac->name, "aac");
    EXPECT_EQ(deviceAac->channelMask, 3u);
    EXPECT_EQ(catalog.FindById(80)->audioCodecs.front()->channelMask, 63u);

    // Reads the raw table by position, so adding an entry before index 28 would move this one.
    const AudioCodecInfo* g726 = &kAudioCodecs[28];
    EXPECT_STREQ(g726->name, "g726");
    EXPECT_EQ(g726->bitRates[0], 2);
    EXPECT_EQ(g726->bitRates[4], -1);
    EXPECT_DOUBLE_EQ(kVideoCodecs[0].frameRates[2], -1.0);
}

TEST(FormatCatalogTest, TheFormatsMadeInTheirOwnWayAreNamedByTheirTraits) {
    const FormatCatalog catalog;
    std::vector<int> theora, covers;
    std::vector<std::pair<int, std::string>> targets, videoTags, tagOptions;
    // Each trait's holders are collected in catalogue order, which the expected lists below
    // follow.
    for (const auto& format : catalog.formats()) {
        if (format->usesTheoraTool)
            theora.push_back(format->id);
        if (format->keepsCoverPicture)
            covers.push_back(format->id);
        if (format->fixedTarget)
            targets.emplace_back(format->id, format->fixedTarget->kind);
        if (format->videoTag)
            videoTags.emplace_back(format->id, format->videoTag);
        if (format->tagOptions)
            tagOptions.emplace_back(format->id, format->tagOptions);
    }
    using Named = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(theora, (std::vector<int>{135, 145, 155}));
    EXPECT_EQ(covers, (std::vector<int>{1160}));
    EXPECT_EQ(targets, (Named{{60, "dv"}, {65, "dvd"}, {180, "vcd"}}));
    EXPECT_EQ(videoTags, (Named{{50, "divx"}}));
    EXPECT_EQ(tagOptions, (Named{{1010, "-write_apetag 1"},
                                 {1040, "-write_id3v2 1 -id3v2_version 3"},
                                 {1160, "-id3v2_version 3"}}));

    // A preset keeps its PAL size and takes the NTSC one for any other.
    const FixedTarget& vcd = *catalog.FindById(180)->fixedTarget;
    // SizeFor takes a height. 288 gives 352x288, and any other height, such as 576, gives height
    // 240.
    EXPECT_EQ(vcd.SizeFor(288).width, 352);
    EXPECT_EQ(vcd.SizeFor(288).height, 288);
    EXPECT_EQ(vcd.SizeFor(576).height, 240);
    EXPECT_TRUE(catalog.FindById(755)->IsPictureSequence());
    EXPECT_FALSE(catalog.FindById(75)->IsPictureSequence()); // GIF Animation
}

TEST(FormatCatalogTest, FindsByIdAndResolvesGroupsDroppingUnknownIds) {
    const FormatCatalog catalog;
    EXPECT_EQ(catalog.FindById(12345), nullptr);
    // The group mixes a known id, 0, a repeat of 755 and the unknown 99999.
    const CustomFormat group{"Mixed", {755, 0, 1160, 755, 99999}};
    // Unknown ids (0 and 99999) are dropped, while repeats and the order are kept: five ids go in
    // and three formats come out.
    const std::vector<OutputFormat*> resolved = catalog.ResolveCustomGroup(group);
    ASSERT_EQ(resolved.size(), 3u);
    EXPECT_EQ(resolved[0]->id, 755);
    EXPECT_EQ(resolved[1]->id, 1160);
    EXPECT_EQ(resolved[2]->id, 755);
}

// Scripts give formats by name: each has one of its own, short and lower-case,
// and the names people reach for first stand for what they expect.
TEST(FormatCatalogTest, EveryFormatHasAUniqueNameFoundAgain) {
    const FormatCatalog catalog;
    // A name is lower-case letters and digits in runs joined by single hyphens: "contact-sheet"
    // passes, while "PNG", "a--b" or a leading hyphen do not.
    static const QRegularExpression kName("^[a-z0-9]+(-[a-z0-9]+)*$");
    QSet<QString> names;
    for (const auto& format : catalog.formats()) {
        EXPECT_TRUE(kName.match(format->name).hasMatch()) << format->id;
        EXPECT_FALSE(names.contains(format->name)) << format->name.toStdString();
        names.insert(format->name);
        // The result is compared by pointer, so FindByName must return the catalogue's own object,
        // not a copy.
        EXPECT_EQ(catalog.FindByName(format->name), format.get());
    }
    const std::pair<const char*, int> expected[] = {
        {"jpg", 710},  {"png", 755}, {"contact-sheet", 1300}, {"mp4-h264", 80},
        {"mp3", 1160}, {"gif", 705}, {"gif-animation", 75},   {"ogg", 1180}};
    for (const auto& [name, id] : expected)
        EXPECT_EQ(catalog.FindByName(name)->id, id) << name;
    // Lookup by name is case-sensitive and does not accept a numeric id.
    EXPECT_EQ(catalog.FindByName("PNG"), nullptr);
    EXPECT_EQ(catalog.FindByName("755"), nullptr);
}

TEST(FormatCatalogTest, BlankRecordIsWhatChooserOnlyEntriesStartFrom) {
    // A default-constructed record has audio on, video off, volume 100, a frame rate of -1 and no
    // codec lists.
    const OutputFormat blank;
    EXPECT_EQ(blank.id, -1);
    EXPECT_EQ(blank.category, FormatCategory::Command);
    EXPECT_TRUE(blank.AudioEnable);
    EXPECT_FALSE(blank.VideoEnable);
    EXPECT_EQ(blank.AudioVolume, 100);
    EXPECT_DOUBLE_EQ(blank.VideoFrameRate, -1.0);
    EXPECT_FALSE(blank.HasVideoCodecs());
    EXPECT_FALSE(blank.HasAudioCodecs());
}

} // namespace
