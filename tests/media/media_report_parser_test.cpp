// The report lines below are the engine's own, printed for clips it made; where a
// case needs a value no tiny clip gives, the real line is adjusted and the change
// named next to it.
#include "media/media_report_parser.h"
#include "support/qstring_printer.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

namespace {

// Feeds every line, in order, to one parser built over a fresh SourceMedia and returns that
// object, so each test depends on the parser writing its findings into the media it was given.
// State can carry from line to line, such as which stream a later metadata or side-data line
// belongs to. The optional flag is read only after the last line.
SourceMedia Parse(const QByteArrayList& lines, bool* streamSeen = nullptr) {
    SourceMedia media;
    MediaReportParser parser(media);
    for (const QByteArray& line : lines)
        parser.ParseLine(line);
    // The flag is written only when a pointer is passed. That is why the later test sets it to
    // true beforehand: a false result then proves the parser reported no stream.
    if (streamSeen)
        *streamSeen = parser.StreamSeen();
    return media;
}

// A full report, including the input header, container and stream metadata blocks, and a trailing
// error line. The lines that describe no stream must leave the stream fields alone.
TEST(MediaReportParserTest, ReadsAWholeReportWithSeveralAudioStreams) {
    bool streamSeen = false;
    const SourceMedia media = Parse(
        {
            "Input #0, matroska,webm, from 'multi.mkv':",
            "  Metadata:",
            "    ENCODER         : Lavf59.27.100",
            "  Duration: 00:00:01.05, start: 0.000000, bitrate: 419 kb/s",
            "  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p(tv, progressive), 161x120 "
            "[SAR 53:40 DAR 8533:4800], SAR 640:483 DAR 16:9, 25 fps, 25 tbr, 1k tbn",
            "    Metadata:",
            "      ENCODER         : Lavc59.37.100 mpeg4",
            "      DURATION        : 00:00:01.046000000",
            "  Stream #0:1: Audio: aac (LC), 44100 Hz, mono, fltp (default)",
            "  Stream #0:2: Audio: aac (LC), 22050 Hz, mono, fltp",
            "  Stream #0:3: Audio: aac (LC), 48000 Hz, 5.1, fltp",
            "At least one output file must be specified",
        },
        &streamSeen);
    EXPECT_TRUE(streamSeen);
    // 00:00:01.05 truncates to 1 whole second rather than rounding.
    EXPECT_EQ(media.duration, 1u);
    EXPECT_EQ(media.videoStream, "0:0");
    // 161 becomes 162, so the odd width is rounded up, not down to 160.
    EXPECT_EQ(media.width, 162); // odd widths are made even
    EXPECT_EQ(media.height, 120);
    // The line carries both a bracketed "DAR 8533:4800" and a plain "DAR 16:9". The expected
    // aspect is the plain pair's 16:9.
    EXPECT_NEAR(media.displayAspect, 16.0 / 9.0, 1e-9);
    EXPECT_DOUBLE_EQ(media.frameRate, 25.0);
    // The video line itself has no kb/s item, so its rate stays 0. The container's 419 kb/s is not
    // taken as the stream's rate.
    EXPECT_EQ(media.videoBitRate, 0);
    // The four audio vectors are parallel and indexed alike: entry i of each describes the i-th
    // audio line, kept in report order.
    EXPECT_EQ(media.audioStreamIds, (QStringList{"0:1", "0:2", "0:3"}));
    EXPECT_EQ(media.audioSampleRates, (std::vector<unsigned>{44100, 22050, 48000}));
    // "mono" counts 1 channel and "5.1" counts 5 + 1 = 6.
    EXPECT_EQ(media.audioChannels, (std::vector<unsigned>{1, 1, 6}));
    // None of the audio lines has a kb/s item, so each bit rate is 0.
    EXPECT_EQ(media.audioBitRates, (std::vector<unsigned>{0, 0, 0}));
}

TEST(MediaReportParserTest, ReadsVideoDescriptions) {
    // One row per stream line with its expected results. A -1 rate or aspect means the parser is
    // expected to report no value.
    const struct {
        const char* line;
        int width;
        int height;
        double frameRate;
        double displayAspect;
        int videoBitRate;
    } cases[] = {
        {"  Stream #0:0[0x1](und): Video: mpeg4 (Simple Profile) (mp4v / 0x7634706D), yuv420p, "
         "160x120 [SAR 1:1 DAR 4:3], 229 kb/s, 25 fps, 25 tbr, 12800 tbn (default)",
         160, 120, 25.0, 4.0 / 3.0, 229},
        // The same line with its size adjusted to 1279x720 and 16:9.
        {"  Stream #0:0[0x1](und): Video: mpeg4 (Simple Profile) (mp4v / 0x7634706D), yuv420p, "
         "1279x720 [SAR 1:1 DAR 16:9], 229 kb/s, 25 fps, 25 tbr, 12800 tbn (default)",
         1280, 720, 25.0, 16.0 / 9.0, 229},
        // No fps item: the tbr stands in.
        {"  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 160x120 "
         "[SAR 1:1 DAR 4:3], 25 tbr, 51200 tbn",
         160, 120, 25.0, 4.0 / 3.0, 0},
        // That line with the tbr adjusted to 90k and to 60.1: time bases, no frame rates.
        {"  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 160x120 "
         "[SAR 1:1 DAR 4:3], 90k tbr, 51200 tbn",
         160, 120, -1.0, 4.0 / 3.0, 0},
        {"  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 160x120 "
         "[SAR 1:1 DAR 4:3], 60.1 tbr, 51200 tbn",
         160, 120, -1.0, 4.0 / 3.0, 0},
        // "1k" is a thousand, not one frame per second; the aspect stands on its own.
        {"  Stream #0:0: Video: msmpeg4v3 (MP43 / 0x3334504D), yuv420p, 160x120, SAR 1:1 DAR "
         "4:3, 1k tbr, 1k tbn",
         160, 120, -1.0, 4.0 / 3.0, 0},
        {"  Stream #0:0: Video: flv1, yuv420p, 160x120, 200 kb/s, 25 fps, 1k tbr, 1k tbn", 160, 120,
         25.0, -1.0, 200},
        {"  Stream #0:0: Video: h264 (High 4:4:4 Predictive), yuv444p(progressive), 160x120 "
         "[SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 1200k tbn",
         160, 120, 25.0, 4.0 / 3.0, 0},
    };
    // Each line is parsed on its own, so no row can inherit a value from the row before it.
    for (const auto& c : cases) {
        const SourceMedia media = Parse({c.line});
        EXPECT_EQ(media.videoStream, "0:0") << c.line;
        EXPECT_EQ(media.width, c.width) << c.line;
        EXPECT_EQ(media.height, c.height) << c.line;
        // The rows expecting -1 show that a tbr written with k (90k, 1k) or with a fraction not in
        // the fps style (60.1) is not taken as a frame rate.
        EXPECT_DOUBLE_EQ(media.frameRate, c.frameRate) << c.line;
        // The flv row has no DAR at all and expects -1, so the aspect is never derived from the
        // 160x120 size.
        EXPECT_NEAR(media.displayAspect, c.displayAspect, 1e-9) << c.line;
        EXPECT_EQ(media.videoBitRate, c.videoBitRate) << c.line;
        // A video-only line must start no audio entry.
        EXPECT_EQ(media.AudioStreamCount(), 0) << c.line;
    }
}

TEST(MediaReportParserTest, ReadsAudioDescriptions) {
    // One row per audio line with the id, rate, channel count and kb/s expected in the
    // single-entry vectors.
    const struct {
        const char* line;
        const char* id;
        unsigned sampleRate;
        unsigned channels;
        unsigned bitRate;
    } cases[] = {
        {"  Stream #0:1[0x2](eng): Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, "
         "66 kb/s (default)",
         "0:1", 44100, 1, 66},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 2.1, s16, 384 kb/s",
         "0:0", 8000, 3, 384},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 4.0, s16, 512 kb/s",
         "0:0", 8000, 4, 512},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 4.1, s16, 640 kb/s",
         "0:0", 8000, 5, 640},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 5.0, s16, 640 kb/s",
         "0:0", 8000, 5, 640},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 5.1(side), s16, "
         "768 kb/s",
         "0:0", 8000, 6, 768},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 6.1, s16, 896 kb/s",
         "0:0", 8000, 7, 896},
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, 7.1, s16, 1024 kb/s",
         "0:0", 8000, 8, 1024},
        {"  Stream #0:0: Audio: pcm_s16le, 8000 Hz, 9 channels, s16, 1152 kb/s", "0:0", 8000, 9,
         1152},
        // A layout without a count of its own leaves the channels unknown.
        {"  Stream #0:0: Audio: pcm_s16le ([1][0][0][0] / 0x0001), 8000 Hz, quad, s16, 512 kb/s",
         "0:0", 8000, 0, 512},
    };
    // The layouts show the counting rule. "x.y" counts x + y channels (2.1 gives 3, 7.1 gives 8),
    // a "(side)" suffix is ignored, "N channels" gives N, and a named layout such as quad gives 0.
    for (const auto& c : cases) {
        bool streamSeen = false;
        const SourceMedia media = Parse({c.line}, &streamSeen);
        // An audio-only line counts as a stream seen just as a video line does.
        EXPECT_TRUE(streamSeen) << c.line;
        EXPECT_EQ(media.audioStreamIds, QStringList{c.id}) << c.line;
        EXPECT_EQ(media.audioSampleRates, std::vector<unsigned>{c.sampleRate}) << c.line;
        EXPECT_EQ(media.audioChannels, std::vector<unsigned>{c.channels}) << c.line;
        EXPECT_EQ(media.audioBitRates, std::vector<unsigned>{c.bitRate}) << c.line;
        // An audio line must never fill the video stream id.
        EXPECT_TRUE(media.videoStream.isEmpty()) << c.line;
    }
}

// Each Duration line is checked for both its whole seconds and its exact milliseconds.
TEST(MediaReportParserTest, ReadsOnlyTheFirstDurationInWholeSecondsAndExactly) {
    const struct {
        const char* line;
        unsigned seconds;
        qint64 milliseconds;
    } cases[] = {
        {"  Duration: 00:00:01.05, start: 0.000000, bitrate: 419 kb/s", 1, 1050},
        {"  Duration: 00:00:33.90, start: 0.000000, bitrate: 9 kb/s", 33, 33900},
        {"  Duration: 01:02:03.99, start: 0.000000, bitrate: 1 kb/s", 3723, 3723990},
        {"  Duration: N/A, bitrate: N/A", 0, 0},
        // Adjusted to a negative hour: no wrap to a huge unsigned length.
        {"  Duration: -01:00:00.00, start: 0.000000, bitrate: 1 kb/s", 0, 0},
    };
    // 01:02:03.99 gives 3600 + 120 + 3 = 3723 seconds and 3723990 ms. "N/A" and a negative hour
    // both leave 0 in both fields.
    for (const auto& c : cases) {
        const SourceMedia media = Parse({c.line});
        EXPECT_EQ(media.duration, c.seconds) << c.line;
        EXPECT_EQ(media.durationMilliseconds, c.milliseconds) << c.line;
    }

    // Only the first Duration line counts, even when it is N/A. The valid line after it must not
    // replace the 0.
    const SourceMedia media = Parse({"  Duration: N/A, bitrate: N/A",
                                     "  Duration: 01:02:03.99, start: 0.000000, bitrate: 1 kb/s"});
    EXPECT_EQ(media.duration, 0u);
}

TEST(MediaReportParserTest, KeepsTheFirstVideoStreamAndSkipsOtherLines) {
    // Set to true so that the false below shows the parser cleared it.
    bool streamSeen = true;
    const SourceMedia nothing =
        Parse({"  Duration: 00:00:01.00, start: 0.000000, bitrate: 283 kb/s",
               "    Metadata:", "l.raw: Invalid data found when processing input"},
              &streamSeen);
    EXPECT_FALSE(streamSeen);
    // A frame rate that was never found reads -1, not 0.
    EXPECT_DOUBLE_EQ(nothing.frameRate, -1.0);

    // The first video line wins, and the second only raises otherVideoStreams. The "Guessed
    // Channel Layout" line mentions a stream and a 5.1 layout, yet it must add no audio stream.
    const SourceMedia media = Parse(
        {"  Stream #0:0: Video: mpeg4 (Simple Profile), yuv420p(tv, progressive), 160x120 [SAR "
         "1:1 DAR 4:3], 25 fps, 25 tbr, 1k tbn (default)",
         "Guessed Channel Layout for Input Stream #0.0 : 5.1",
         "  Stream #0:1: Video: mpeg4 (Simple Profile), yuv420p(progressive), 80x60 [SAR 1:1 "
         "DAR 4:3], 10 fps, 10 tbr, 1k tbn"},
        &streamSeen);
    EXPECT_TRUE(streamSeen);
    EXPECT_EQ(media.videoStream, "0:0");
    EXPECT_EQ(media.width, 160);
    EXPECT_DOUBLE_EQ(media.frameRate, 25.0);
    EXPECT_EQ(media.AudioStreamCount(), 0);
    EXPECT_TRUE(media.HasMovingPicture());
    EXPECT_TRUE(media.otherVideoStreams); // the 80x60 one

    // An album's cover is a video stream too, but no moving picture.
    const SourceMedia song = Parse(
        {"  Stream #0:0: Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s",
         "  Stream #0:1: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), 600x600 "
         "[SAR 1:1 DAR 1:1], 90k tbr, 90k tbn (attached pic)"});
    // The attached picture is still taken as the video stream, here 0:1 after the audio, with its
    // 600 width. It is marked as a cover, so no moving picture is reported.
    EXPECT_EQ(song.videoStream, "0:1");
    EXPECT_EQ(song.width, 600);
    EXPECT_TRUE(song.coverPicture);
    EXPECT_FALSE(song.HasMovingPicture());

    // A cover after the video is no other picture to choose.
    const SourceMedia video =
        Parse({"  Stream #0:0: Video: h264 (High), yuv420p(progressive), 1920x1080, 30 fps, 30 tbr",
               "  Stream #0:1: Video: png, rgb24(pc), 320x180, 90k tbr, 90k tbn (attached pic)"});
    // Because the attached picture follows the real video, it does not count as another stream to
    // choose.
    EXPECT_FALSE(video.otherVideoStreams);
}

TEST(MediaReportParserTest, TurnsTheSizeOfAFirstVideoStreamShownOnItsSide) {
    // A 161x120 frame with an odd width (made 162 before any turn) and only the bracketed
    // 8533:4800 aspect. This lets each case show the size swap and the aspect inversion together.
    const QByteArray stream =
        "  Stream #0:0[0x1](und): Video: mpeg4 (Simple Profile) (mp4v / 0x7634706D), yuv420p, "
        "161x120 [SAR 53:40 DAR 8533:4800], 278 kb/s, 25 fps, 25 tbr, 12800 tbn (default)";
    // Expected rotation in clockwise degrees, plus the width, height and aspect after any swap.
    const struct {
        const char* sideData;
        int rotation;
        int width;
        int height;
        double displayAspect;
    } cases[] = {
        // The engine turns -90 degrees a quarter clockwise, 90 degrees three.
        {"      displaymatrix: rotation of -90.00 degrees", 90, 120, 162, 4800.0 / 8533.0},
        {"      displaymatrix: rotation of 90.00 degrees", 270, 120, 162, 4800.0 / 8533.0},
        {"      displaymatrix: rotation of -180.00 degrees", 180, 162, 120, 8533.0 / 4800.0},
        {"      displaymatrix: rotation of 180.00 degrees", 180, 162, 120, 8533.0 / 4800.0},
        {"      displaymatrix: rotation of -0.00 degrees", 0, 162, 120, 8533.0 / 4800.0},
        // Adjusted: what rounds to a quarter is a quarter; other angles keep the
        // frame's size.
        {"      displaymatrix: rotation of -89.60 degrees", 90, 120, 162, 4800.0 / 8533.0},
        {"      displaymatrix: rotation of -89.40 degrees", 0, 162, 120, 8533.0 / 4800.0},
        {"      displaymatrix: rotation of -45.00 degrees", 0, 162, 120, 8533.0 / 4800.0},
    };
    for (const auto& c : cases) {
        // The side data comes after the stream's own Metadata block and a "Side data:" header. The
        // trailing error line must not undo the result.
        const SourceMedia media =
            Parse({stream, "    Metadata:", "      handler_name    : VideoHandler",
                   "    Side data:", c.sideData, "At least one output file must be specified"});
        // -90 maps to 90 and 90 maps to 270. Both 180 and -180 map to 180. -89.60 rounds to a
        // quarter, while -89.40 and -45 give 0.
        EXPECT_EQ(media.rotation, c.rotation) << c.sideData;
        // A quarter or three-quarter turn swaps 162x120 into 120x162. A half turn or no turn keeps
        // it.
        EXPECT_EQ(media.width, c.width) << c.sideData;
        EXPECT_EQ(media.height, c.height) << c.sideData;
        // On a swap the aspect is inverted, 8533:4800 becoming 4800:8533.
        EXPECT_NEAR(media.displayAspect, c.displayAspect, 1e-9) << c.sideData;
    }

    // Side data of another stream turns nothing.
    const SourceMedia other =
        Parse({stream,
               "  Stream #0:1: Video: mpeg4 (Simple Profile), yuv420p(progressive), 80x60 "
               "[SAR 1:1 DAR 4:3], 10 fps, 10 tbr, 1k tbn",
               "    Side data:", "      displaymatrix: rotation of -90.00 degrees"});
    // Once a second stream line has appeared, the display matrix belongs to that stream. The first
    // stream keeps rotation 0 and its unswapped 162 width.
    EXPECT_EQ(other.rotation, 0);
    EXPECT_EQ(other.width, 162);
}

// VP8 and VP9 tell their transparency in the stream's metadata; only their own
// library decodes it.
TEST(MediaReportParserTest, TellsWhichDecoderKeepsTheTransparency) {
    // Each case pairs a stream line with the alpha_mode line of its metadata block and the
    // expected decoder name. An empty name means none.
    const struct {
        QByteArray stream;
        QByteArray alphaMode;
        QString decoder;
    } kCases[] = {
        {"  Stream #0:0: Video: vp9 (Profile 0), yuv420p(tv, progressive), 64x48, SAR 1:1 DAR 4:3, "
         "25 fps, 25 tbr, 1k tbn (default)",
         "      alpha_mode      : 1", "libvpx-vp9"},
        {"  Stream #0:0: Video: vp8, yuv420p(progressive), 64x48, SAR 1:1 DAR 4:3, 25 fps, 25 "
         "tbr, 1k tbn",
         "      alpha_mode      : 1", "libvpx"},
        {"  Stream #0:0: Video: vp9 (Profile 0), yuv420p(tv, progressive), 64x48, SAR 1:1 DAR 4:3, "
         "25 fps, 25 tbr, 1k tbn (default)",
         "      alpha_mode      : 0", ""},
        // Another codec's mark means nothing to the decoders at hand.
        {"  Stream #0:0: Video: h264 (High), yuv420p(progressive), 64x48, 25 fps, 25 tbr, 12800 "
         "tbn",
         "      alpha_mode      : 1", ""},
    };
    for (const auto& c : kCases) {
        // The alpha_mode line sits under the stream's Metadata header. The ENCODER line after it
        // names a library too, yet it must not affect the choice.
        const SourceMedia media = Parse({c.stream, "    Metadata:", c.alphaMode,
                                         "      ENCODER         : Lavc59.37.100 libvpx"});
        // Only vp9 and vp8 with alpha_mode 1 name a decoder. Mode 0 or an h264 stream leaves the
        // name empty.
        EXPECT_EQ(media.alphaDecoder.toStdString(), c.decoder.toStdString()) << c.stream.data();
    }
}

TEST(MediaReportParserTest, TellsVariableFrameRatesAndHighDynamicRangeFromTheStream) {
    // frameRate is checked against the fps item and realFrameRate against tbr. The color fields
    // come from the tags in the pixel format's parentheses.
    const struct {
        const char* line;
        double frameRate;
        double realFrameRate;
        bool variable;
        const char* primaries;
        const char* transfer;
        bool highDynamicRange;
    } cases[] = {
        // 2 s at 30 fps, then 2 s at 15 fps.
        {"  Stream #0:0[0x1](und): Video: h264 (High 4:4:4 Predictive) (avc1 / 0x31637661), "
         "yuv444p(progressive), 160x120 [SAR 1:1 DAR 4:3], 33 kb/s, 22.88 fps, 30 tbr, 15360 tbn "
         "(default)",
         22.88, 30.0, true, "", "", false},
        // 40 frames at 25 fps with two gaps.
        {"  Stream #0:0[0x1](und): Video: h264 (High 4:4:4 Predictive) (avc1 / 0x31637661), "
         "yuv444p(progressive), 160x120 [SAR 1:1 DAR 4:3], 18 kb/s, 11.11 fps, 25 tbr, 12800 tbn "
         "(default)",
         11.11, 25.0, true, "", "", false},
        {"  Stream #0:0: Video: mpeg4, yuv420p, 160x120, 29.97 fps, 29.97 tbr, 90k tbn", 29.97,
         29.97, false, "", "", false},
        // Without an average the rate is not known to vary.
        {"  Stream #0:0: Video: mpeg4 (Simple Profile) (FMP4 / 0x34504D46), yuv420p, 160x120 "
         "[SAR 1:1 DAR 4:3], 25 tbr, 51200 tbn",
         25.0, 25.0, false, "", "", false},
        {"  Stream #0:0: Video: flv1, yuv420p, 160x120, 200 kb/s, 25 fps, 1k tbr, 1k tbn", 25.0,
         1000.0, true, "", "", false},
        {"  Stream #0:0[0x1](und): Video: hevc (Main 10) (hev1 / 0x31766568), yuv420p10le(tv, "
         "bt2020nc/bt2020/smpte2084, progressive), 160x120 [SAR 1:1 DAR 4:3], 4 kb/s, 25 fps, 25 "
         "tbr, 12800 tbn (default)",
         25.0, 25.0, false, "bt2020", "smpte2084", true},
        {"  Stream #0:0: Video: hevc (Main 10), yuv420p10le(tv, bt2020nc/bt2020/arib-std-b67, "
         "progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 1k tbn",
         25.0, 25.0, false, "bt2020", "arib-std-b67", true},
        {"  Stream #0:0: Video: hevc (Main 10), yuv420p10le(tv, unknown/unknown/smpte2084, "
         "progressive), 160x120 [SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 1k tbn",
         25.0, 25.0, false, "", "smpte2084", true},
        // Adjusted: the tags without a range or a field order around them.
        {"  Stream #0:0: Video: hevc (Main 10), yuv420p10le(bt2020nc/bt2020/smpte2084), 160x120 "
         "[SAR 1:1 DAR 4:3], 25 fps, 25 tbr, 1k tbn",
         25.0, 25.0, false, "bt2020", "smpte2084", true},
        // One name for all three tags: never a high range.
        {"  Stream #0:0[0x1](und): Video: h264 (High) (avc1 / 0x31637661), yuv420p(tv, bt709, "
         "progressive), 160x120 [SAR 1:1 DAR 4:3], 8 kb/s, 25 fps, 25 tbr, 12800 tbn (default)",
         25.0, 25.0, false, "", "", false},
    };
    // Every line has width 160, so the commas and slashes inside the parentheses must not throw
    // off reading the size.
    for (const auto& c : cases) {
        const SourceMedia media = Parse({c.line});
        EXPECT_EQ(media.width, 160) << c.line;
        EXPECT_DOUBLE_EQ(media.frameRate, c.frameRate) << c.line;
        // Without an fps item, both rates come from tbr (25). The flv line keeps 1k tbr as 1000
        // here, although it gives no frameRate in the earlier test.
        EXPECT_DOUBLE_EQ(media.realFrameRate, c.realFrameRate) << c.line;
        // A difference between the two rates marks the stream variable, as 22.88 against 30 or 25
        // against 1000 do. Equal rates, or a missing fps, do not.
        EXPECT_EQ(media.VariableFrameRate(), c.variable) << c.line;
        // The tags read as matrix/primaries/transfer. "unknown" primaries leave the field empty
        // while the transfer is still read, and a single name such as bt709 fills neither field.
        EXPECT_EQ(media.colorPrimaries, c.primaries) << c.line;
        EXPECT_EQ(media.colorTransfer, c.transfer) << c.line;
        // High dynamic range follows the smpte2084 or arib-std-b67 transfer, even when the
        // primaries are unknown.
        EXPECT_EQ(media.HighDynamicRange(), c.highDynamicRange) << c.line;
    }
}

// The report's hundredths stand for the NTSC rates they round, and for nothing
// else: a whole rate, an odd one or a rate below one frame a second stays as printed.
TEST(MediaReportParserTest, TellsTheNtscRatesFromTheirHundredths) {
    // Expected exact fraction for each fps text.
    const struct {
        const char* fps;
        int numerator; // 0: no stated rate
        int denominator;
    } cases[] = {
        {"23.98", 24000, 1001}, {"29.97", 30000, 1001},
        {"59.94", 60000, 1001}, {"14.99", 15000, 1001},
        {"47.95", 48000, 1001}, {"119.88", 120000, 1001},
        {"25", 0, 0},           {"1", 0, 0},
        {"23.90", 0, 0},        {"0.02", 0, 0},
    };
    for (const auto& c : cases) {
        // The same text fills both fps and tbr, with a 90k tbn, so only the rate under test
        // varies.
        const SourceMedia media = Parse({QStringLiteral("  Stream #0:0: Video: mpeg4, yuv420p, "
                                                        "160x120, %1 fps, %1 tbr, 90k tbn")
                                             .arg(QLatin1StringView(c.fps))
                                             .toLatin1()});
        // 30000/1001 is about 29.970 and prints as 29.97, so that text maps back to the fraction.
        // 23.90 is no such rounding and 25 is whole, so both stay as printed with a 0 numerator.
        EXPECT_EQ(media.frameRateNumerator, c.numerator) << c.fps;
        EXPECT_EQ(media.frameRateDenominator, c.denominator) << c.fps;
    }
}

// Reports of clips the engine made with a phone's tags: the input's own tags
// are read, a stream's or a chapter's tags that look alike are not.
TEST(MediaReportParserTest, ReadsTheInputsCaptureTags) {
    // The input block states a capture time, a location, a make and a model. The stream block
    // repeats a creation time and a make with other values, which must be ignored.
    const SourceMedia phone = Parse({
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'phone.mov':",
        "  Metadata:",
        "    major_brand     : qt  ",
        "    creation_time   : 2026-05-01T10:20:30.000000Z",
        "    com.apple.quicktime.location.ISO6709: +48.8577+002.2950+035.000/",
        "    com.apple.quicktime.make: Apple",
        "    com.apple.quicktime.model: iPhone 15",
        "  Duration: 00:00:02.00, start: 0.000000, bitrate: 30 kb/s",
        "  Stream #0:0[0x1]: Video: h264 (avc1 / 0x31637661), yuv420p(progressive), 160x120, "
        "25 kb/s, 10 fps, 10 tbr, 10240 tbn (default)",
        "    Metadata:",
        "      creation_time   : 2030-01-01T00:00:00.000000Z",
        "      make            : Another",
    });
    const CaptureTags& tags = phone.captureTags;
    ASSERT_TRUE(tags.startedAt.has_value());
    // The zero fraction is dropped in the ISO output, and the time stays in UTC.
    EXPECT_EQ(tags.startedAt->toString(Qt::ISODate), "2026-05-01T10:20:30Z");
    // The trailing Z of the input's creation time counts as a stated offset.
    EXPECT_TRUE(tags.offsetStated);
    ASSERT_TRUE(tags.place.has_value());
    // The latitude is read from the signed ISO 6709 location string.
    EXPECT_DOUBLE_EQ(tags.place->latitude, 48.8577);
    // Make and model come from the input's long reverse-domain keys, not from the stream's plain
    // "make" tag.
    EXPECT_EQ(tags.make, "Apple");
    EXPECT_EQ(tags.model, "iPhone 15");

    // Matroska: the recording's date beats the muxing's; a stream's creation
    // time stands in only where the input states none.
    const SourceMedia recorded = Parse({
        "Input #0, matroska,webm, from 'c.mkv':",
        "  Metadata:",
        "    creation_time   : 2026-06-01T00:00:00.000000Z",
        "    DATE_RECORDED   : 2026-05-01T10:20:30.250Z",
        "    location        : +200.0000+002.2950/",
        "  Duration: 00:00:02.00, start: 0.000000, bitrate: 28 kb/s",
    });
    // DATE_RECORDED beats the input's creation_time, and its .250 is kept to the millisecond.
    EXPECT_EQ(recorded.captureTags.startedAt->toString("yyyy-MM-dd HH:mm:ss.zzz"),
              "2026-05-01 10:20:30.250");
    // A latitude of +200 lies outside the valid range, so no place is reported.
    EXPECT_FALSE(recorded.captureTags.place.has_value());
    const SourceMedia streamOnly = Parse({
        "Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 's.mp4':",
        "  Duration: 00:00:02.00, start: 0.000000, bitrate: 30 kb/s",
        "  Stream #0:0[0x1]: Video: h264 (avc1 / 0x31637661), yuv420p(progressive), 160x120, "
        "10 fps, 10 tbr, 10240 tbn (default)",
        "    Metadata:",
        "      creation_time   : 2026-05-01T10:20:30.000000Z",
        "      location        : +48.8577+002.2950/",
    });
    // With no input-level tags, the stream's creation_time supplies the start time.
    EXPECT_TRUE(streamOnly.captureTags.startedAt.has_value());
    // A stream's location is never used, even when the input states none.
    EXPECT_FALSE(streamOnly.captureTags.place.has_value());
    // A report with no tags at all leaves every capture field at its default, which requires
    // CaptureTags to compare with ==.
    EXPECT_EQ(Parse({"  Duration: 00:00:02.00, start: 0.000000, bitrate: 30 kb/s"}).captureTags,
              CaptureTags());
}

} // namespace
