/*
 * Tests ConvertToOneJob's steps on hand-built sources, without running the engine.
 * BuildNormalisationFormat derives one common layout from the target format, the sources and the
 * ts format. WriteListFile writes the join list and reports by part number what it leaves out.
 * CreateJoinedItem sums the listed parts' durations into the joined item. SuspendSettings and
 * RestoreSettings clear and bring back the per-file settings.
 */
#include "convert/convert_to_one_job.h"

#include "app/format_catalog.h"

#include "support/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Duration defaults to 10; the list test passes 3 so that the joined sum can be traced.
SourceItem Source(int width, int height, double frameRate, std::vector<unsigned> sampleRates,
                  std::vector<unsigned> channels, unsigned duration = 10) {
    SourceItem item;
    item.width = width;
    item.height = height;
    item.frameRate = frameRate;
    item.audioSampleRates = std::move(sampleRates);
    item.audioChannels = std::move(channels);
    item.duration = duration;
    return item;
}

TEST(ConvertToOneJobTest, NormalisesToTheTargetOrToTheLargestSource) {
    const FormatCatalog catalog;
    const OutputFormat& ts = *catalog.FindById(170);
    SourceItem small = Source(640, 480, 25.0, {22050, 48000}, {1, 6});
    // Taking the first stream, small offers 22050 Hz and 1 channel, below large's 44100 Hz and 2,
    // so large supplies the sound values checked below.
    small.chosenAudioStream = 5; // beyond the streams: the first one counts
    SourceItem large = Source(1280, 720, 29.97, {44100}, {2});
    SourceItem silent = Source(320, 240, 50.0, {}, {});
    const std::vector<const SourceMedia*> items{&small, &large, &silent};

    OutputFormat open = *catalog.FindById(110); // MP4 without a size of its own
    open.VideoFrameRate = -1.0;
    // With no size of its own and a frame rate of -1, the target leaves size and rate to the
    // sources. The size comes from large (1280x720) and the rate from silent (50), while id,
    // extension and video codec list come from ts.
    const auto fromSources = ConvertToOneJob::BuildNormalisationFormat(open, items, ts);
    EXPECT_EQ(fromSources->id, 170);
    EXPECT_EQ(fromSources->extension, "ts");
    EXPECT_EQ(fromSources->VideoCodec, "mpeg4");
    EXPECT_EQ(fromSources->VideoWidth, 1280);
    EXPECT_EQ(fromSources->VideoHeight, 720);
    EXPECT_TRUE(fromSources->VideoKeepAspect);
    EXPECT_TRUE(fromSources->AddPadding);
    // 50 belongs to silent, so a source without sound still counts toward the rate.
    EXPECT_DOUBLE_EQ(fromSources->VideoFrameRate, 50.0);
    EXPECT_EQ(fromSources->AudioCodec, "ac3");
    EXPECT_EQ(fromSources->AudioSampleRate, 44100);
    EXPECT_EQ(fromSources->AudioChannels, 2);
    EXPECT_EQ(fromSources->AudioBitRate, 192000); // 3/2 of the automatic 128000
    EXPECT_EQ(fromSources->videoCodecs, ts.videoCodecs);

    OutputFormat sized = open;
    sized.VideoWidth = 320;
    sized.VideoHeight = 200;
    sized.VideoKeepAspect = false;
    sized.VideoFrameRate = 15.0;
    sized.AudioEnable = false;
    // A target with its own size, aspect flag and rate passes them through unchanged, and with
    // AudioEnable off the audio codec is empty and the bit rate 0.
    const auto fromTarget = ConvertToOneJob::BuildNormalisationFormat(sized, items, ts);
    EXPECT_EQ(fromTarget->VideoWidth, 320);
    EXPECT_EQ(fromTarget->VideoHeight, 200);
    EXPECT_FALSE(fromTarget->VideoKeepAspect);
    EXPECT_DOUBLE_EQ(fromTarget->VideoFrameRate, 15.0);
    EXPECT_FALSE(fromTarget->AudioEnable);
    EXPECT_EQ(fromTarget->AudioCodec, "");
    EXPECT_EQ(fromTarget->AudioBitRate, 0);
}

TEST(ConvertToOneJobTest, TheListNamesEachFileOnceAndLeavesOutWhatItCannotCarry) {
    SourceItem plain = Source(0, 0, -1.0, {44100}, {2}, 3);
    plain.path = "/media/it's here.mp4";
    SourceItem staged = plain;
    staged.path = "DVD Title 1";
    staged.needsStaging = true;
    staged.staged = true;
    staged.stagedFile = "/tmp/title.vob";
    SourceItem broken = plain;
    broken.path = "/media/line\nbreak.mp4";
    SourceItem returned = plain;
    returned.path = "/media/carriage\rreturn.mp4";

    ConvertSettings settings;
    ConvertToOneJob job("/out/joined.mkv", settings);
    job.parts = {
        {1, plain, {}, {}}, {2, broken, {}, {}}, {3, staged, {}, {}}, {4, returned, {}, {}}};
    std::vector<int> leftOut;
    // Paths holding a line feed or carriage return cannot be written as one list line, so parts 2
    // and 4 come back in leftOut while the call still succeeds.
    ASSERT_TRUE(job.WriteListFile(false, &leftOut));
    EXPECT_EQ(leftOut, (std::vector<int>{2, 4}));
    QFile list(job.listFilePath);
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    // The staged part is listed by its stagedFile, not its path, and a single quote is written as
    // '\'' inside the quoted name.
    EXPECT_EQ(list.readAll(), "file '/media/it'\\''s here.mp4'\nfile '/tmp/title.vob'\n");
    list.close();

    job.CreateJoinedItem(false);
    EXPECT_EQ(job.joinedItem->kind, KindJoinedList);
    EXPECT_EQ(job.joinedItem->path, job.listFilePath);
    EXPECT_EQ(job.joinedItem->outputPath, "/out/joined.mkv");
    // 6 is the 3 s of the two listed parts; broken and returned, left out of the list, add
    // nothing.
    EXPECT_EQ(job.joinedItem->duration, 6u);
    // Part 3 is the staged one.
    job.FindPart(3)->source.duration = 0; // one unknown duration makes the whole one unknown
    job.CreateJoinedItem(false);
    EXPECT_EQ(job.joinedItem->duration, 0u);

    // The list goes; a source never does (intermediates go with their work places).
    job.DeleteListFile();
    EXPECT_FALSE(QFile::exists(list.fileName()));
    EXPECT_EQ(job.FindPart(1)->source.path, "/media/it's here.mp4");

    ConvertToOneJob nothing("/out/joined.mkv", settings);
    nothing.parts = {{2, broken, {}, {}}};
    leftOut.clear();
    // With every part left out there is no list: the call fails and no list path is set.
    EXPECT_FALSE(nothing.WriteListFile(false, &leftOut));
    EXPECT_TRUE(nothing.listFilePath.isEmpty());
}

TEST(ConvertToOneJobTest, SuspendedSettingsComeBackOnce) {
    ConvertSettings settings;
    settings.CropPictures = true;
    settings.RotateFlip = PictureTurn::Counterclockwise;
    settings.EnableSkipLength = true;
    settings.EnableConvertLength = true;
    settings.EnableIgnoreTheLast = true;
    ConvertToOneJob job("/out/joined.mkv", settings);
    job.RestoreSettings(settings); // nothing suspended yet: nothing changes
    // Suspend clears cropping, rotation and the three length options. Restore puts back what
    // suspend held only once, so the later change survives the second restore.
    job.SuspendSettings(settings);
    EXPECT_FALSE(settings.CropPictures || settings.EnableSkipLength ||
                 settings.EnableConvertLength || settings.EnableIgnoreTheLast);
    EXPECT_EQ(settings.RotateFlip, PictureTurn::None);
    job.RestoreSettings(settings);
    EXPECT_EQ(settings.RotateFlip, PictureTurn::Counterclockwise);
    EXPECT_TRUE(settings.EnableIgnoreTheLast);
    settings.RotateFlip =
        PictureTurn::ClockwiseFlipped; // changed afterwards: a second restore keeps it
    job.RestoreSettings(settings);
    EXPECT_EQ(settings.RotateFlip, PictureTurn::ClockwiseFlipped);
}

} // namespace
