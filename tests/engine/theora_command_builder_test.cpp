/*
 * Pins the exact command line BuildTheoraCommand writes for a 640 by 480 source at 30 frames a
 * second and catalog format 135, with each case changing a few settings. Each case's setup lambda
 * edits fresh copies of the source, format and settings before the build, so no case leaks into
 * the next. A second test checks that the builder changes none of its inputs and returns the size
 * and crop it adjusted in the plan.
 */
#include "app/format_catalog.h"
#include "engine/theora_command_builder.h"
#include "support/probed_video.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kTool = QStringLiteral("/opt/quillmore/tolvane");
// Every expected command begins with the quoted tool path and these two options and ends with the
// quoted output and then the input, so the cases differ only in between.
const QString kHead = QStringLiteral("\"/opt/quillmore/tolvane\" --frontend --nosubtitles ");
const QString kTail = QStringLiteral("-o \"/out/talk.ogg\" \"/videos/talk.avi\"");

SourceMedia Talk() {
    return ProbedVideo("/videos/talk.avi", 640, 480, 30);
}

struct Case {
    const char* name;
    std::function<void(SourceMedia&, OutputFormat&, ConvertSettings&)> setup;
    QString expected;
};

TEST(TheoraCommandBuilderTest, BuildsTheExactCommandForEachCase) {
    const Case cases[] = {
        {"worked example", [](SourceMedia&, OutputFormat&, ConvertSettings&) {},
         kHead + "-x 640 -y 480 -v 6 " + kTail},
        {"a start of 1500 ms is 1 s",
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // Start times are cut to whole seconds: 1500 ms gives -s 1, and 800 ms still gives -s
             // 0.
             settings.EnableSkipLength = true;
             settings.SkipLength = 1500;
         },
         kHead + "-s 1 -x 640 -y 480 -v 6 " + kTail},
        {"a start of 800 ms is 0 s",
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             settings.EnableSkipLength = true;
             settings.SkipLength = 800;
         },
         kHead + "-s 0 -x 640 -y 480 -v 6 " + kTail},
        {"ignoring more than remains, without a start",
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // Leaving out more than the source holds still yields -s 1 -e 1, although no start
             // was set.
             settings.EnableIgnoreTheLast = true;
             settings.IgnoreLength = 45000;
         },
         kHead + "-s 1 -e 1 -x 640 -y 480 -v 6 " + kTail},
        {"ignoring the last part after a start",
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             settings.EnableSkipLength = true;
             settings.SkipLength = 10000;
             settings.EnableIgnoreTheLast = true;
             settings.IgnoreLength = 5500;
         },
         kHead + "-s 10 -e 25 -x 640 -y 480 -v 6 " + kTail},
        {"converting 90 s from 30 s ends at 120",
         [](SourceMedia&, OutputFormat&, ConvertSettings& settings) {
             // The end is the start plus the converted length, 30 + 90 = 120 s.
             settings.EnableSkipLength = true;
             settings.SkipLength = 30000;
             settings.EnableConvertLength = true;
             settings.ConvertLength = 90000;
         },
         kHead + "-s 30 -e 120 -x 640 -y 480 -v 6 " + kTail},
        {"quality is held to 10; picture options",
         [](SourceMedia&, OutputFormat& format, ConvertSettings& settings) {
             // Quality 26 is held to 10. The 16:9 aspect widens the 480-line picture to 854 (480 ×
             // 16 / 9 = 853.3, taken to the next even number), and the rate is written with three
             // decimals.
             format.VideoVBRQuality = 26;
             format.VideoAspect = "16:9";
             format.VideoFrameRate = 23.97;
             settings.CropPictures = true;
             settings.CropLeft = 8;
             // With this off, the expected command still repeats the left margin on the right,
             // passes the bottom on its own and gives no top.
             settings.CropSameAsTop = false;
             settings.CropBottom = 4;
             settings.VideoDeinterlace = true;
         },
         kHead +
             "-x 854 -y 480 --cropleft 8 --cropright 8 --cropbottom 4 --deinterlace "
             "--aspect 16:9 -v 10 -F 23.970 " +
             kTail},
        {"six channels with Vorbis, snapped rate and bit rate, no sync, no metadata",
         [](SourceMedia&, OutputFormat& format, ConvertSettings& settings) {
             format.AudioChannels = 6;
             // 44000 Hz is snapped to 44100, and 130000 bit/s comes out as -A 128.
             format.AudioSampleRate = 44000;
             format.AudioBitRate = 130000;
             settings.FixAudioUnsync = true;
             settings.KeepID3Tag = false;
         },
         kHead + "-x 640 -y 480 -v 6 -H 44100 -c 6 -A 128 --nosync --nometadata " + kTail},
        {"audio quality mode and the chosen stream of several",
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             item.audioStreamIds = {"0:1", "0:2"};
             item.audioChannels = {2, 2};
             item.audioSampleRates = {44100, 48000};
             // chosenAudioStream indexes audioStreamIds, so 1 picks 0:2, and the option names
             // stream 2 of the file rather than the second audio stream.
             item.chosenAudioStream = 1;
             format.AudioVBREnabled = true;
             format.AudioBitRate = 130000; // quality mode wins
         },
         kHead + "-x 640 -y 480 -v 6 --audiostream 2 -a 5 " + kTail},
        {"the chosen stream is named by its number in the file",
         [](SourceMedia& item, OutputFormat&, ConvertSettings&) {
             item.videoStream.clear(); // audio only: the streams are 0:0 and 0:1
             item.audioStreamIds = {"0:0", "0:1"};
             item.audioChannels = {2, 2};
             item.audioSampleRates = {44100, 48000};
             // The same index now picks 0:1, so the option reads 1: the number comes from the
             // stream's id, not from its place in the list.
             item.chosenAudioStream = 1;
         },
         kHead + "-x 640 -y 480 -v 6 --audiostream 1 " + kTail},
        {"no video, no audio, staged input, quality raised to 1",
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // With no sample rates the source counts as having no audio. The staged file takes
             // the input's place, and with video off neither size nor quality is written.
             item.audioSampleRates.clear();
             item.needsStaging = item.staged = true;
             item.stagedFile = "/tmp/qm/staged.wav";
             format.VideoEnable = false;
         },
         kHead + "--novideo --noaudio -o \"/out/talk.ogg\" \"/tmp/qm/staged.wav\""},
        {"unknown size without a format size gives no size; quality 0 becomes 1",
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // With no known source size and no format size, -x and -y are left out. Quality 0 is
             // raised to 1, and an audio codec outside this format gives --noaudio.
             item.width = item.height = 0;
             format.VideoVBRQuality = 0;
             format.AudioCodec = "flac"; // not offered by this format
         },
         kHead + "-v 1 --noaudio " + kTail},
        {"an aspect of none is not passed on",
         [](SourceMedia&, OutputFormat& format, ConvertSettings&) { format.VideoAspect = "N/A"; },
         kHead + "-x 640 -y 480 -v 6 " + kTail},
        {"the format's own size, kept in aspect",
         [](SourceMedia& item, OutputFormat& format, ConvertSettings&) {
             // Keeping aspect fits the 1919 × 1080 source to the format's 640 width: 640 × 1080 /
             // 1919 = 360.2, written as 360.
             item.width = 1919;
             item.height = 1080;
             format.VideoWidth = 640;
             format.VideoHeight = 480;
             format.VideoKeepAspect = true;
         },
         kHead + "-x 640 -y 360 -v 6 " + kTail},
    };
    FormatCatalog catalog;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FindById is dereferenced without a check, so format 135 has to be in the catalog.
        OutputFormat format = *catalog.FindById(135);
        SourceMedia item = Talk();
        ConvertSettings settings;
        c.setup(item, format, settings);
        const CommandPlan plan = BuildTheoraCommand(item, format, settings, "/out/talk.ogg", kTool);
        EXPECT_EQ(plan.command().text().toStdString(), c.expected.toStdString());
    }
}

TEST(TheoraCommandBuilderTest, LeavesItsInputsAsTheyWereAndCarriesWhatItAdjusted) {
    const FormatCatalog catalog;
    OutputFormat format = *catalog.FindById(155);
    format.VideoVBRQuality = 26;
    SourceMedia source = Talk();
    // An odd width of 641 is built as 642, and a top crop of 6 also gives --cropbottom 6. Both
    // show in the command and in the plan.
    source.width = 641;
    ConvertSettings settings;
    settings.CropPictures = true;
    settings.CropTop = 6;
    // These copies are taken before the build; comparing against them shows that the adjustments
    // live only in the returned plan.
    const OutputFormat formatBefore = format;
    const SourceMedia sourceBefore = source;
    const ConvertSettings settingsBefore = settings;

    const CommandPlan plan = BuildTheoraCommand(source, format, settings, "/out/talk.ogv", kTool);
    EXPECT_TRUE(format == formatBefore);
    EXPECT_TRUE(source == sourceBefore);
    EXPECT_TRUE(settings == settingsBefore);
    EXPECT_TRUE(plan.command().text().contains("-x 642 -y 480 --croptop 6 --cropbottom 6 -v 10 "));
    // The plan carries the adjusted source and crop margins, so a caller reads the even width from
    // it, not from its own source.
    EXPECT_EQ(plan.source.width, 642);
    EXPECT_EQ(plan.crop, (CropMargins{0, 0, 6, 6}));
    EXPECT_EQ(plan.outputPath, "/out/talk.ogv");
}

} // namespace
