// Pictures read back: quillmore-cli converts clips the engine makes at test
// time, and the engine decodes both the pictures and the clips as it shows them
// (turned upright, every frame once), so each picture is compared with the frame
// it stands for.
#include "support/make_clip.h"
#include "support/qstring_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Picture {
    int width = 0;
    int height = 0;
    QByteArray rgb; // width * height * 3 bytes

    // The colour at the centre.
    std::array<int, 3> Centre() const {
        const qsizetype at = (qsizetype(height / 2) * width + width / 2) * 3;
        return {uchar(rgb[at]), uchar(rgb[at + 1]), uchar(rgb[at + 2])};
    }
};

// How far apart two pictures are: the mean difference of their colour values,
// 255 when their sizes differ.
double Difference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size() ||
        a.rgb.isEmpty())
        return 255.0;
    qint64 sum = 0;
    for (qsizetype i = 0; i < a.rgb.size(); ++i)
        sum += std::abs(int(uchar(a.rgb[i])) - int(uchar(b.rgb[i])));
    return double(sum) / a.rgb.size();
}

// Every frame of the input as the engine decodes and shows it, each once, after
// the options given (a filter, a frame limit); inputOptions go before the input.
std::vector<Picture> EngineFrames(const QString& input, const QStringList& options = {},
                                  const QStringList& inputOptions = {}) {
    QProcess engine;
    engine.start(TestEnginePath(), QStringList{"-nostdin", "-v", "error"} + inputOptions +
                                       QStringList{"-i", input} + options +
                                       QStringList{"-fps_mode", "passthrough", "-f", "image2pipe",
                                                   "-c:v", "ppm", "-"});
    EXPECT_TRUE(engine.waitForFinished(60000));
    const QByteArray out = engine.readAllStandardOutput();
    EXPECT_EQ(engine.exitCode(), 0) << engine.readAllStandardError().toStdString();
    // "P6\nW H\n255\n" and the pixels, one after another.
    std::vector<Picture> frames;
    static const QRegularExpression header("^P6\\s+(\\d+)\\s+(\\d+)\\s+255\\s");
    qsizetype at = 0;
    while (at < out.size()) {
        const QRegularExpressionMatch match = header.match(QString::fromLatin1(out.mid(at, 32)));
        if (!match.hasMatch())
            break;
        Picture frame{match.captured(1).toInt(), match.captured(2).toInt(), {}};
        at += match.capturedLength();
        frame.rgb = out.mid(at, qsizetype(frame.width) * frame.height * 3);
        at += frame.rgb.size();
        frames.push_back(frame);
    }
    return frames;
}

Picture FirstFrame(const QString& input, const QStringList& options = {}) {
    std::vector<Picture> frames = EngineFrames(input, options + QStringList{"-frames:v", "1"});
    return frames.empty() ? Picture() : frames.front();
}

// The pictures of a sequence, decoded by one run of the engine in the order of
// their names; all of them, and nothing else, lie in their folder.
std::vector<Picture> Decoded(const QStringList& pictures) {
    if (pictures.isEmpty())
        return {};
    const QFileInfo first(pictures.front());
    const QString all = first.path() + "/*." + first.suffix();
    return EngineFrames(all, {}, {"-pattern_type", "glob"});
}

class PictureSequenceTest : public ::testing::Test {
protected:
    void MakeClips(const std::vector<std::pair<QString, QStringList>>& clips) {
        for (const auto& [name, args] : clips) {
            QString error;
            ASSERT_TRUE(MakeClip(clips_.path(), name, args, &error))
                << name.toStdString() << ": " << error.toStdString();
        }
    }
    QString Clip(const QString& name) const { return clips_.filePath(name); }

    // Converts the clip into a folder of its own with the format, settings and
    // further options given; the names of what it wrote there, in the order of
    // their names.
    QStringList Convert(const QString& clip, int format, const QStringList& settings = {},
                        const QStringList& options = {}) {
        const QString out = out_.filePath(QString::number(++runs_));
        QStringList arguments{"convert",
                              "--format",
                              QString::number(format),
                              "--set",
                              "DestOutputFolderOpt=399",
                              "--set",
                              "DestSpecifiedFolder=" + out};
        for (const QString& setting : settings)
            arguments << "--set" << setting;
        arguments << options;
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.remove("XDG_CONFIG_HOME");
        cli.setProcessEnvironment(environment);
        cli.start(QCoreApplication::applicationDirPath() + "/quillmore-cli",
                  arguments << "--" << clip);
        EXPECT_TRUE(cli.waitForFinished(120000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        lastStatus_ = QString::fromUtf8(cli.readAllStandardOutput()).trimmed().split(u'\n').last();
        QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
        for (QString& name : names)
            name = out + '/' + name;
        return names;
    }

    // The clip's pictures in a format, each held against the engine's own
    // frame: as many as the clip has frames, and each of them its frame.
    std::vector<Picture> EachFrameOnce(const QString& clip, int frameCount, int format) {
        const std::vector<Picture> frames = EngineFrames(Clip(clip));
        EXPECT_EQ(int(frames.size()), frameCount);
        std::vector<Picture> pictures = Decoded(Convert(Clip(clip), format));
        EXPECT_EQ(pictures.size(), frames.size());
        for (size_t i = 0; i < std::min(pictures.size(), frames.size()); ++i)
            EXPECT_LT(Difference(pictures[i], frames[i]), 1.5) << "picture " << i + 1;
        return pictures;
    }

    QTemporaryDir clips_;
    QTemporaryDir out_;
    QTemporaryDir home_;
    int runs_ = 0;
    QString lastStatus_; // the CLI's final line of the last conversion
};

constexpr int kPng = 755;
constexpr int kJpg = 710;

TEST_F(PictureSequenceTest, TurnedVideosComeOutUprightAndUnsquashed) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"upright.mp4",
                                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t",
                                         "1", "-c:v", "mpeg4", "-q:v", "2"}}}));
    for (const int clockwise : {90, 180, 270}) {
        QString error;
        ASSERT_TRUE(MakeTurnedCopy(clips_.path(), QStringLiteral("turned %1.mp4").arg(clockwise),
                                   Clip("upright.mp4"), clockwise, &error))
            << error.toStdString();
    }
    const struct {
        const char* clip;
        int rotateFlip;       // the option's turn of the upright picture
        const char* optionAs; // the engine's filter for that turn
        int width;
        int height;
    } cases[] = {
        {"upright.mp4", 0, nullptr, 160, 120},         {"turned 90.mp4", 0, nullptr, 120, 160},
        {"turned 180.mp4", 0, nullptr, 160, 120},      {"turned 270.mp4", 0, nullptr, 120, 160},
        {"turned 90.mp4", 1, "transpose=1", 160, 120}, {"turned 270.mp4", 5, "hflip", 120, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, option %2").arg(c.clip).arg(c.rotateFlip).toStdString());
        const QStringList pictures =
            Convert(Clip(c.clip), kPng, {QStringLiteral("RotateFlip=%1").arg(c.rotateFlip)});
        ASSERT_EQ(pictures.size(), 25);
        const Picture picture = FirstFrame(pictures.front());
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        const QStringList option = c.optionAs ? QStringList{"-vf", c.optionAs} : QStringList();
        EXPECT_LT(Difference(picture, FirstFrame(Clip(c.clip), option)), 1.5);
    }

    // A video comes out upright too.
    const QStringList videos = Convert(Clip("turned 90.mp4"), 80);
    ASSERT_EQ(videos.size(), 1);
    const Picture frame = FirstFrame(videos.front());
    EXPECT_EQ(frame.width, 120);
    EXPECT_EQ(frame.height, 160);
    EXPECT_LT(Difference(frame, FirstFrame(Clip("turned 90.mp4"))), 6.0);
}

// The pixel aspect the engine reads from a picture: "1:1" when the file states
// none.
QString PixelAspect(const QString& picture) {
    QProcess engine;
    engine.start(TestEnginePath(), {"-hide_banner", "-i", picture});
    EXPECT_TRUE(engine.waitForFinished(30000));
    static const QRegularExpression aspect("SAR (\\d+:\\d+)");
    const QRegularExpressionMatch match =
        aspect.match(QString::fromUtf8(engine.readAllStandardError()));
    return match.hasMatch() ? match.captured(1) : QStringLiteral("1:1");
}

// A widescreen DVD picture (720x480 shown at 16:9) comes out widened, with
// square pixels: 854 is no size whose aspect the engine's "-aspect" can state.
TEST_F(PictureSequenceTest, AnamorphicPicturesHaveSquarePixels) {
    ASSERT_NO_FATAL_FAILURE(
        MakeClips({{"widescreen.mp4",
                    {"-f", "lavfi", "-i", "testsrc=size=720x480:rate=25:duration=0.4", "-vf",
                     "setsar=32/27", "-c:v", "mpeg4", "-q:v", "2"}}}));
    for (const int format : {kPng, kJpg}) {
        for (const QStringList& options : {QStringList(), QStringList{"--count", "2"}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(format).arg(options.join(' ')).toStdString());
            const QStringList pictures = Convert(Clip("widescreen.mp4"), format, {}, options);
            ASSERT_FALSE(pictures.isEmpty());
            const Picture picture = FirstFrame(pictures.front());
            EXPECT_EQ(picture.width, 854);
            EXPECT_EQ(picture.height, 480);
            EXPECT_EQ(PixelAspect(pictures.front()), "1:1");
        }
    }
}

TEST_F(PictureSequenceTest, EveryFrameBecomesOnePictureInOrder) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"constant.mp4", DistinctFrames("160x120", 25, 2) +
                             QStringList{"-f", "lavfi", "-i", "sine=duration=2", "-c:v", "mpeg4",
                                         "-q:v", "2", "-c:a", "aac"}},
        {"variable.mp4", VariableRateVideo()},
        {"gaps.mp4", VideoWithGaps()},
        {"late.mp4", LateVideo(3)},
        // Containers that count no frames: a screen recorder's usual ones.
        {"variable.mkv", VariableRateVideo()},
        {"gaps.mkv", VideoWithGaps()},
    }));
    const struct {
        const char* clip;
        int frames;
    } cases[] = {{"constant.mp4", 50}, {"variable.mp4", 90}, {"gaps.mp4", 40},
                 {"late.mp4", 50},     {"variable.mkv", 90}, {"gaps.mkv", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        const std::vector<Picture> pictures = EachFrameOnce(c.clip, c.frames, kPng);
        for (size_t i = 1; i < pictures.size(); ++i)
            EXPECT_GT(Difference(pictures[i], pictures[i - 1]), 20.0) << "picture " << i + 1;
    }

    // A rate chosen in the options still resamples, from the video's first frame.
    const struct {
        const char* clip;
        int pictures;
    } resampled[] = {{"variable.mp4", 40}, {"late.mp4", 20}};
    for (const auto& c : resampled) {
        SCOPED_TRACE(c.clip);
        EXPECT_NEAR(Convert(Clip(c.clip), kPng, {"PNGVideoFrameRate=10"}).size(), c.pictures, 1);
    }
}

// Rates the report rounds to the hundredth, and frames whose times lie before
// the clock's zero or are missing: every frame is still one picture, in order.
TEST_F(PictureSequenceTest, EachFrameOnceWhateverItsRateOrTime) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        // 23.976 frames a second shown as 23.98: forced as printed, the clock
        // gains a frame's time in about 4.6 minutes.
        {"film.mp4",
         {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=24000/1001:duration=300,hue=H=2*n", "-c:v",
          "mpeg4", "-q:v", "5"}},
        // One frame a minute, shown as 0.02 a second.
        {"a frame a minute.mp4",
         {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=1/60,hue=H=2*n", "-frames:v", "10",
          "-c:v", "mpeg4", "-q:v", "2"}},
        {"keyframe each second.mp4",
         DistinctFrames("160x120", 25, 4) +
             QStringList{"-g", "25", "-bf", "0", "-c:v", "libx264", "-pix_fmt", "yuv420p"}},
    }));
    // Cut after a keyframe without decoding: the 8 frames from the keyframe to
    // the cut come first, before the cut's zero, where the engine gives them no time.
    ASSERT_NO_FATAL_FAILURE(
        MakeClips({{"cut before zero.mkv",
                    {"-ss", "1.32", "-i", Clip("keyframe each second.mp4"), "-t", "2", "-c", "copy",
                     "-avoid_negative_ts", "disabled"}}}));
    const struct {
        const char* clip;
        int frames;
    } cases[] = {{"film.mp4", 7193}, {"a frame a minute.mp4", 10}, {"cut before zero.mkv", 58}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        EachFrameOnce(c.clip, c.frames, kPng);
    }

    // A video keeps the rate the container states: no frame repeated or lost.
    const QStringList videos = Convert(Clip("film.mp4"), 80);
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(EngineFrames(videos.front()).size(), 7193u);
    // A rate chosen in the options still resamples.
    EXPECT_NEAR(Convert(Clip("a frame a minute.mp4"), kPng, {"PNGVideoFrameRate=0.05"}).size(), 30,
                1);
}

TEST_F(PictureSequenceTest, NamesSortInFrameOrder) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"long.mp4",
         {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=30", "-t", "33.9", "-c:v", "mpeg4"}},
        // A container that states no frame count: its length, just short of a
        // thousand frames' time, must still leave room for the thousandth.
        {"short of a thousand.mkv",
         {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=30", "-t", "33.32", "-c:v", "mpeg4"}},
        // Written as a live stream (as to a pipe): no length, no count.
        {"live.webm",
         {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=25", "-t", "0.48", "-c:v", "libvpx",
          "-live", "1"}},
    }));
    const struct {
        const char* clip;
        int pictures;
    } cases[] = {{"long.mp4", 1017}, {"short of a thousand.mkv", 1000}, {"live.webm", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        const QStringList pictures = Convert(Clip(c.clip), kJpg);
        ASSERT_EQ(pictures.size(), c.pictures);
        // The final line names every picture, by its final name, in order.
        EXPECT_EQ(lastStatus_.split(u'\t').mid(2), pictures);
        // In the order of their names, the numbers count up from 1.
        static const QRegularExpression number("_(\\d+)\\.jpg$");
        for (int i = 0; i < c.pictures; ++i)
            EXPECT_EQ(number.match(pictures[i]).captured(1).toInt(), i + 1)
                << pictures[i].toStdString();
    }
}

// N in all spreads over where the picture has frames, not over the file: 2 s
// of picture in 10 s of sound give their 7 pictures from those 2 s, each the
// first frame of its share.
TEST_F(PictureSequenceTest, PicksSpreadOverThePictureNotTheSound) {
    const QStringList twoSecondsOfPicture{
        "-f",   "lavfi", "-i",   "testsrc2=size=64x48:rate=25:d=2",
        "-f",   "lavfi", "-i",   "sine=d=10",
        "-c:v", "mpeg4", "-q:v", "2"};
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"short picture.mp4", twoSecondsOfPicture + QStringList{"-c:a", "aac"}},
        {"short picture.mkv", twoSecondsOfPicture + QStringList{"-c:a", "libvorbis"}},
    }));
    for (const char* clip : {"short picture.mp4", "short picture.mkv"}) {
        SCOPED_TRACE(clip);
        const std::vector<Picture> frames = EngineFrames(Clip(clip));
        ASSERT_EQ(frames.size(), 50u);
        const std::vector<Picture> pictures =
            Decoded(Convert(Clip(clip), kPng, {}, {"--count", "7"}));
        ASSERT_EQ(pictures.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            const double start = 2.0 / 7 * (i + 0.5);
            const size_t frame = size_t(std::ceil(start * 25 - 1e-6));
            EXPECT_LT(Difference(pictures[size_t(i)], frames[frame]), 1.5) << "picture " << i + 1;
        }
    }
}

// Two recordings joined end to end, the second's clock 990 s on, as recorders
// and broadcast captures leave them: the engine closes the gap as it reads, and
// so do the length, the count and the picks, which come from the 4 s recorded.
TEST_F(PictureSequenceTest, ARecordingWhoseClockJumpsPlaysWithoutTheGap) {
    const QStringList h264{"-c:v", "libx264", "-g", "25", "-pix_fmt", "yuv420p"};
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"first.ts", DistinctFrames("64x48", 25, 2) + h264},
        {"second.ts", QStringList{"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25:d=2"} + h264 +
                          QStringList{"-output_ts_offset", "990"}},
    }));
    QFile joined(Clip("joined.ts"));
    ASSERT_TRUE(joined.open(QIODevice::WriteOnly));
    for (const char* part : {"first.ts", "second.ts"}) {
        QFile file(Clip(part));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        joined.write(file.readAll());
    }
    joined.close();

    EachFrameOnce("joined.ts", 100, kPng);
    EXPECT_TRUE(lastStatus_.startsWith("100 pictures")) << lastStatus_.toStdString();

    const std::vector<Picture> pictures =
        Decoded(Convert(Clip("joined.ts"), kPng, {}, {"--count", "7"}));
    ASSERT_EQ(pictures.size(), 7u);
    const std::vector<Picture> engineFrames = EngineFrames(Clip("joined.ts"));
    for (int i = 0; i < 7; ++i) {
        const double start = 4.0 / 7 * (i + 0.5);
        const size_t frame = size_t(std::ceil(start * 25 - 1e-6));
        EXPECT_LT(Difference(pictures[size_t(i)], engineFrames[frame]), 1.5) << "picture " << i + 1;
    }
}

// Scene changes named by time: the first frame of each of the three scenes,
// named by where it stands, in the order of the names.
TEST_F(PictureSequenceTest, TimeNamesTellWhereEachPictureStands) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"scenes.mp4", ThreeScenes()}}));
    const QStringList pictures =
        Convert(Clip("scenes.mp4"), kPng, {}, {"--scenes", "--time-names"});
    QStringList names;
    for (const QString& picture : pictures)
        names.append(QFileInfo(picture).fileName());
    EXPECT_EQ(names, (QStringList{"scenes_00-00-00.000.png", "scenes_00-00-01.000.png",
                                  "scenes_00-00-02.000.png"}));
    EXPECT_EQ(lastStatus_.split(u'\t').mid(2), pictures);
    const std::vector<Picture> decoded = Decoded(pictures);
    ASSERT_EQ(decoded.size(), 3u);
    const std::array<int, 3> colours[] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    for (size_t i = 0; i < decoded.size(); ++i) {
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(decoded[i].Centre()[size_t(channel)], colours[i][size_t(channel)], 8)
                << names[qsizetype(i)].toStdString();
    }
}

// The time a player shows, whatever the container: a picture that starts a
// second after the sound is named so in an MPEG-TS, whose clock the engine
// starts with the video when the sound is left out, as in a Matroska file.
// The picks spread over the video by that clock too.
TEST_F(PictureSequenceTest, TimeNamesCountFromTheFilesStartInEveryContainer) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"late.ts", LateVideo(1)}, {"late.mkv", LateVideo(1)}}));
    // Seconds from the file's start in a time name: "late_00-00-01.023.png".
    const auto secondsOf = [](const QString& picture) {
        static const QRegularExpression time("_(\\d+)-(\\d+)-(\\d+\\.\\d+)\\.png$");
        const QRegularExpressionMatch match = time.match(picture);
        return match.captured(1).toInt() * 3600 + match.captured(2).toInt() * 60 +
               match.captured(3).toDouble();
    };
    for (const QStringList& options :
         {QStringList{"--time-names"}, QStringList{"--time-names", "--count", "3"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const QStringList fromTs = Convert(Clip("late.ts"), kPng, {}, options);
        const QStringList fromMkv = Convert(Clip("late.mkv"), kPng, {}, options);
        ASSERT_EQ(fromTs.size(), options.size() == 1 ? 50 : 3);
        ASSERT_EQ(fromTs.size(), fromMkv.size());
        EXPECT_NEAR(secondsOf(fromTs.front()), options.size() == 1 ? 1.0 : 1.37, 0.05);
        for (qsizetype i = 0; i < fromTs.size(); ++i)
            EXPECT_NEAR(secondsOf(fromTs[i]), secondsOf(fromMkv[i]), 0.03)
                << fromTs[i].toStdString();
    }
}

// --keyframe-seek takes the keyframe nearest each pick, named by its own
// time: 6 picks over 40 s lie at 3.333 s, 10 s, 16.667 s, ... with keyframes
// every 2 s.
TEST_F(PictureSequenceTest, KeyframeSeekNamesTheNearestKeyframesByTheirTimes) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"k.mp4", KeyframeEveryTwoSeconds(40)}}));
    QStringList names;
    for (const QString& picture :
         Convert(Clip("k.mp4"), kPng, {}, {"--count", "6", "--keyframe-seek", "--time-names"}))
        names.append(QFileInfo(picture).fileName());
    EXPECT_EQ(names,
              (QStringList{"k_00-00-04.000.png", "k_00-00-10.000.png", "k_00-00-16.000.png",
                           "k_00-00-24.000.png", "k_00-00-30.000.png", "k_00-00-36.000.png"}));

    // Picks closer than the keyframes, sought in one run: those that go to one
    // keyframe give it once, and the run succeeds (Convert checks the exit
    // status).
    ASSERT_NO_FATAL_FAILURE(
        MakeClips({{"sparse.mp4",
                    {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=60", "-c:v",
                     "libx264", "-g", "250", "-pix_fmt", "yuv420p"}}}));
    names.clear();
    for (const QString& picture : Convert(Clip("sparse.mp4"), kPng, {"ConversionThreads=1"},
                                          {"--count", "10", "--keyframe-seek", "--time-names"}))
        names.append(QFileInfo(picture).fileName());
    EXPECT_EQ(names, (QStringList{"sparse_00-00-00.000.png", "sparse_00-00-10.000.png",
                                  "sparse_00-00-20.000.png", "sparse_00-00-30.000.png",
                                  "sparse_00-00-40.000.png", "sparse_00-00-50.000.png"}));
}

// A flat red in every picture format that holds colour, from a standard
// definition (BT.601), an HD (BT.709) and a full-range source: each within 4 of
// the engine's own RGB conversion. JPEG and WebP store BT.601 YUV, which an HD
// source's colours must be converted to. (PGM is grey, XBM black and white,
// and GIF keeps a fixed palette.)
TEST_F(PictureSequenceTest, ColoursStayInEveryPictureFormat) {
    const auto red = [](const char* matrix, const char* range, const char* tag) {
        return QStringList{
            "-f",
            "lavfi",
            "-i",
            "color=c=0xCC2020:s=64x48:d=0.2:r=25",
            "-vf",
            QStringLiteral("scale=out_color_matrix=%1:out_range=%2,format=%3")
                .arg(matrix, range, QLatin1String(range) == "pc" ? "yuvj420p" : "yuv420p"),
            "-colorspace",
            tag,
            "-color_range",
            range,
            "-c:v",
            "libx264",
            "-qp",
            "0"};
    };
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"bt601.mp4", red("bt601", "tv", "smpte170m")},
        {"bt709.mp4", red("bt709", "tv", "bt709")},
        {"full.mp4", red("bt601", "pc", "smpte170m")},
    }));
    const int kColourFormats[] = {700, 710, 740, 752, 755, 760, 765, 770, 780, 790, 792};
    for (const char* clip : {"bt601.mp4", "bt709.mp4", "full.mp4"}) {
        const std::array<int, 3> shown = FirstFrame(Clip(clip)).Centre();
        for (const int format : kColourFormats) {
            SCOPED_TRACE(QStringLiteral("%1 as %2").arg(clip).arg(format).toStdString());
            const QStringList pictures = Convert(Clip(clip), format, {}, {"--count", "1"});
            ASSERT_EQ(pictures.size(), 1);
            const std::array<int, 3> written = FirstFrame(pictures.front()).Centre();
            for (size_t channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(written[channel], shown[channel], 4) << "channel " << channel;
        }
    }
}

// The colour and opacity at the centre of the first frame, as the engine
// decodes it (with the decoder given, if any).
std::array<int, 4> CentreWithAlpha(const QString& input, const QStringList& inputOptions = {}) {
    QProcess engine;
    engine.start(TestEnginePath(), QStringList{"-nostdin", "-v", "error"} + inputOptions +
                                       QStringList{"-i", input, "-frames:v", "1", "-f", "rawvideo",
                                                   "-pix_fmt", "rgba", "-"});
    EXPECT_TRUE(engine.waitForFinished(60000));
    const QByteArray rgba = engine.readAllStandardOutput();
    const qsizetype at = (qsizetype(24) * 64 + 32) * 4; // 64x48 frames
    if (rgba.size() < at + 4)
        return {-1, -1, -1, -1};
    return {uchar(rgba[at]), uchar(rgba[at + 1]), uchar(rgba[at + 2]), uchar(rgba[at + 3])};
}

// A WebM with transparency, as browsers and editors export it: the picture
// formats that hold transparency keep it, decoded as the codec's own library
// decodes it.
TEST_F(PictureSequenceTest, TransparencyIsKeptWhereTheFormatHoldsIt) {
    const auto halfSeeThrough = [](const char* encoder) {
        return QStringList{"-f",
                           "lavfi",
                           "-i",
                           "color=c=red@0.5:s=64x48:d=0.4:r=25,format=yuva420p",
                           "-c:v",
                           encoder,
                           "-pix_fmt",
                           "yuva420p",
                           "-auto-alt-ref",
                           "0"};
    };
    ASSERT_NO_FATAL_FAILURE(MakeClips(
        {{"vp9.webm", halfSeeThrough("libvpx-vp9")}, {"vp8.webm", halfSeeThrough("libvpx")}}));
    const struct {
        const char* clip;
        const char* decoder;
    } clips[] = {{"vp9.webm", "libvpx-vp9"}, {"vp8.webm", "libvpx"}};
    for (const auto& c : clips) {
        const std::array<int, 4> shown = CentreWithAlpha(Clip(c.clip), {"-c:v", c.decoder});
        ASSERT_NEAR(shown[3], 128, 4) << c.clip;
        for (const int format : {755, 780, 790, 792}) { // PNG, TGA, TIFF, WebP
            SCOPED_TRACE(QStringLiteral("%1 as %2").arg(c.clip).arg(format).toStdString());
            const QStringList pictures = Convert(Clip(c.clip), format, {}, {"--count", "1"});
            ASSERT_EQ(pictures.size(), 1);
            const std::array<int, 4> written = CentreWithAlpha(pictures.front());
            for (size_t channel = 0; channel < 4; ++channel)
                EXPECT_NEAR(written[channel], shown[channel], 4) << "channel " << channel;
        }
    }
}

TEST_F(PictureSequenceTest, AHighDynamicRangeRedStaysRed) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"pq.mp4", HighDynamicRangeRed("smpte2084")},
        {"hlg.mkv", HighDynamicRangeRed("arib-std-b67")},
    }));
    // Shown as if it were an ordinary picture, this red reads about (116, 67, 45).
    const auto red = [](const Picture& picture) {
        const std::array<int, 3> colour = picture.Centre();
        return colour[0] >= 170 && colour[1] <= 40 && colour[2] <= 40;
    };
    for (const char* clip : {"pq.mp4", "hlg.mkv"}) {
        SCOPED_TRACE(clip);
        const QStringList pictures = Convert(Clip(clip), kJpg);
        ASSERT_EQ(pictures.size(), 25);
        const Picture picture = FirstFrame(pictures.front());
        EXPECT_TRUE(red(picture)) << picture.Centre()[0] << ", " << picture.Centre()[1] << ", "
                                  << picture.Centre()[2];
        // An 8-bit video format as well (AVI: MS-MPEG-4).
        const QStringList videos = Convert(Clip(clip), 40);
        ASSERT_EQ(videos.size(), 1);
        const Picture frame = FirstFrame(videos.front());
        EXPECT_TRUE(red(frame)) << frame.Centre()[0] << ", " << frame.Centre()[1] << ", "
                                << frame.Centre()[2];
    }
}

} // namespace
