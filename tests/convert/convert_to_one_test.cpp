// Convert to One with the real engine: the sources normalised into one layout,
// joined, and the joined file's tracks checked against the sources' length.
#include "controller_fixture.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// How long a file's first video ('v') or audio ('a') track lasts, as the engine
// decodes it: milliseconds, or -1 when the file has no such track.
qint64 TrackLength(const QString& file, char track) {
    QProcess engine;
    engine.setProcessChannelMode(QProcess::MergedChannels);
    engine.start(TestEnginePath(), {"-hide_banner", "-i", file, "-map",
                                    QStringLiteral("0:%1:0").arg(track), "-f", "null", "-"});
    if (!engine.waitForFinished(60000) || engine.exitCode() != 0)
        return -1;
    static const QRegularExpression time(R"(time=(\d+):(\d+):(\d+)\.(\d+))");
    QRegularExpressionMatch last;
    for (auto match = time.globalMatch(engine.readAll()); match.hasNext();)
        last = match.next();
    if (!last.hasMatch())
        return -1;
    return ((last.captured(1).toLongLong() * 60 + last.captured(2).toLongLong()) * 60 +
            last.captured(3).toLongLong()) *
               1000 +
           last.captured(4).toLongLong() * 10;
}

// The pitch of a file's sound from fromMs to toMs, in hertz, as its zero
// crossings tell; 0 for silence. The engine decodes it as one channel.
double PitchBetween(const QString& file, qint64 fromMs, qint64 toMs) {
    constexpr int kRate = 8000;
    QProcess engine;
    engine.start(TestEnginePath(), {"-v", "error", "-i", file, "-map", "0:a:0", "-ac", "1", "-ar",
                                    QString::number(kRate), "-f", "f32le", "-"});
    if (!engine.waitForFinished(60000) || engine.exitCode() != 0)
        return -1;
    const QByteArray bytes = engine.readAllStandardOutput();
    const auto* samples = reinterpret_cast<const float*>(bytes.constData());
    const qint64 count = bytes.size() / qint64(sizeof(float));
    const qint64 first = fromMs * kRate / 1000;
    const qint64 last = std::min(count, toMs * kRate / 1000);
    int crossings = 0;
    float loudest = 0;
    for (qint64 i = first + 1; i < last; ++i) {
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        loudest = std::max(loudest, std::abs(samples[i]));
    }
    if (last <= first || loudest < 0.01f)
        return 0;
    return crossings / 2.0 / (double(last - first) / kRate);
}

class ConvertToOneTest : public ConversionControllerTest {
protected:
    // The sources of every join below: 1 s of picture and sound at 160x120 and
    // 25 frames a second, 1.5 s of a silent picture at 320x240 and 30, and 2 s
    // of sound alone, in cover.mp3 with a 640x640 cover picture.
    void AddSources(const QStringList& order) {
        for (const QString& name : order) {
            if (name == "both.mp4") {
                ASSERT_NO_FATAL_FAILURE(AddClip(name));
                continue;
            }
            QStringList args;
            if (name == "silent.mp4")
                args = {"-f", "lavfi", "-i",   "testsrc=size=320x240:rate=30",
                        "-t", "1.5",   "-c:v", "mpeg4"};
            else if (name == "cover.mp3")
                args = QStringLiteral(
                           "-f lavfi -i sine=sample_rate=44100:duration=2 -f lavfi -i "
                           "color=c=red:size=640x640:duration=1 -map 0:a -map 1:v -c:a libmp3lame "
                           "-c:v mjpeg -frames:v 1 -disposition:v attached_pic")
                           .split(u' ');
            else
                args = {"-f", "lavfi", "-i", "sine=sample_rate=44100", "-t", "2", "-c:a", "aac"};
            QString error;
            ASSERT_TRUE(MakeClip(dir_.path(), name, args, &error)) << error.toStdString();
            ASSERT_GE(AddSourceFile(model_, Path(name), probe_, 1), 0);
        }
    }
};

// Whatever comes first, the join has both tracks, each of the length of all the
// sources, and every row leads to it. A cover picture counts as no picture: its
// sound gets a black one, and its size is none of the join's.
TEST_F(ConvertToOneTest, KeepsEveryTrackOfEverySource) {
    const QStringList orders[] = {{"sound.m4a", "silent.mp4", "both.mp4"},
                                  {"silent.mp4", "sound.m4a", "both.mp4"},
                                  {"cover.mp3", "both.mp4", "silent.mp4"}};
    for (const QStringList& order : orders) {
        SCOPED_TRACE(order.join(' ').toStdString());
        model_.RemoveAllRows();
        for (const QString& name : FilesMatching("*"))
            QFile::remove(Path(name));
        ASSERT_NO_FATAL_FAILURE(AddSources(order));
        frontEnd_.joinedTarget = Path("joined.mp4");
        ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(80), true)); // H.264
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(StateOf(row), JobState::Succeeded) << Status(row).toStdString();
            EXPECT_EQ(Status(row), "joined.mp4");
            EXPECT_EQ(model_.Item(row)->outputPath, Path("joined.mp4"));
        }
        EXPECT_NEAR(TrackLength(Path("joined.mp4"), 'v'), 4500, 300);
        EXPECT_NEAR(TrackLength(Path("joined.mp4"), 'a'), 4500, 300);
        SourceListModel joined;
        ASSERT_GE(AddSourceFile(joined, Path("joined.mp4"), probe_, 1), 0);
        EXPECT_EQ(joined.Item(0)->width, 320);
        EXPECT_TRUE(FilesMatching("*.ts").isEmpty());
    }

    // A sound format takes the sound alone.
    frontEnd_.joinedTarget = Path("joined.mp3");
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(1160), true));
    EXPECT_EQ(Status(0), "joined.mp3");
    EXPECT_NEAR(TrackLength(Path("joined.mp3"), 'a'), 4500, 300);
}

// A silent source cut short (a partial download) gets sound only as long as the
// picture it holds: it is told incomplete and left out, and the join's picture
// and sound stay in step instead of drifting apart by what the file lacks.
TEST_F(ConvertToOneTest, ASourceCutShortIsLeftOutAndTheRestStaysInStep) {
    ASSERT_NO_FATAL_FAILURE(AddSources({"both.mp4"}));
    QString error;
    ASSERT_TRUE(MakeClip(dir_.path(), "whole.mp4", SilentSixSecondsIndexFirst(), &error))
        << error.toStdString();
    ASSERT_TRUE(MakeCutCopy(Path("whole.mp4"), Path("cut.mp4")));
    ASSERT_GE(AddSourceFile(model_, Path("cut.mp4"), probe_, 1), 0);
    ASSERT_NO_FATAL_FAILURE(AddSources({"sound.m4a"}));
    frontEnd_.joinedTarget = Path("joined.mp4");
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(80), true));
    EXPECT_EQ(StateOf(1), JobState::Incomplete);
    EXPECT_TRUE(QRegularExpression("^Incomplete: converted 00:00:0[0-3] of 00:00:06 \\(the source "
                                   "ends early\\), left out of the joined file$")
                    .match(Status(1))
                    .hasMatch())
        << Status(1).toStdString();
    for (const int row : {0, 2})
        EXPECT_EQ(Status(row), "joined.mp4");
    EXPECT_NEAR(TrackLength(Path("joined.mp4"), 'v'), 3000, 300);
    EXPECT_NEAR(TrackLength(Path("joined.mp4"), 'a'), 3000, 300);
}

// Each part's sound is fitted to its picture as it is normalised: a part whose
// sound outlasts its picture by half a second, then one whose sound stops half
// a second early, then one of even tracks. The join lasts as long as the three
// pictures, and each part's sound starts with its picture, sample by sample.
TEST_F(ConvertToOneTest, EachPartsSoundStaysWithItsPicture) {
    const struct {
        const char* name;
        const char* pitch;
        const char* seconds;
    } parts[] = {{"long sound.mp4", "440", "2.5"},
                 {"short sound.mp4", "880", "1.5"},
                 {"even.mp4", "660", "2"}};
    for (const auto& part : parts) {
        QString error;
        ASSERT_TRUE(MakeClip(
            dir_.path(), part.name,
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f", "lavfi", "-i",
             QStringLiteral("sine=frequency=%1:duration=%2").arg(part.pitch, part.seconds), "-c:v",
             "mpeg4", "-c:a", "aac"},
            &error))
            << error.toStdString();
        ASSERT_GE(AddSourceFile(model_, Path(part.name), probe_, 1), 0);
    }
    frontEnd_.joinedTarget = Path("joined.mp4");
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(80), true));
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Status(row), "joined.mp4");
    const QString joined = Path("joined.mp4");
    EXPECT_NEAR(TrackLength(joined, 'v'), 6000, 100);
    EXPECT_NEAR(TrackLength(joined, 'a'), 6000, 100);
    const struct {
        qint64 fromMs, toMs;
        double pitch;
    } stretches[] = {{200, 1800, 440}, {2150, 3350, 880}, {3600, 3900, 0}, {4150, 5800, 660}};
    for (const auto& stretch : stretches)
        EXPECT_NEAR(PitchBetween(joined, stretch.fromMs, stretch.toMs), stretch.pitch, 15)
            << stretch.fromMs << " to " << stretch.toMs << " ms";
}

// Joined as they are, a silent source first leaves the join without sound: the
// join is kept, incomplete, with the reason, beside the file it would have
// replaced.
TEST_F(ConvertToOneTest, AJoinThatLostATrackIsKeptIncompleteAndSaysWhich) {
    ASSERT_NO_FATAL_FAILURE(AddSources({"silent.mp4", "both.mp4"}));
    settings_.NormalizeFile = false;
    frontEnd_.joinedTarget = Path("joined.mkv");
    QFile old(Path("joined.mkv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(90), true)); // MKV
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(StateOf(row), JobState::Incomplete);
        EXPECT_TRUE(QRegularExpression(R"(^Incomplete: the joined (file has no sound|)"
                                       R"(sound lasts .*, its sources 00:00:02.50))")
                        .match(Status(row))
                        .hasMatch())
            << Status(row).toStdString();
        EXPECT_FALSE(model_.Item(row)->outputPath.isEmpty());
        EXPECT_NE(model_.Item(row)->outputPath, Path("joined.mkv"));
        EXPECT_TRUE(QFileInfo(model_.Item(row)->outputPath).size() > 0);
    }
    QFile kept(Path("joined.mkv"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
}

TEST_F(ConvertToOneTest, AJoinThatFailsOrIsCancelledKeepsTheOldTarget) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddClip("b.mp4"));
    settings_.NormalizeFile = false;
    const QString target = Path("joined.mkv");
    frontEnd_.joinedTarget = target;
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    ToolPaths failing = tools_;
    failing.enginePath = FailingConverter();
    UseTools(failing);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(90), true));
    EXPECT_EQ(Status(0), "Conversion failure (exit status 1)");
    EXPECT_EQ(Contents(target), "old");

    UseTools(tools_);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(90), true, [&] { controller_->Cancel(); }));
    EXPECT_EQ(Status(0), "Cancelled");
    QElapsedTimer waited;
    waited.start();
    while (Contents(target) != "old" && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Hidden | QDir::Files, QDir::Name),
              (QStringList{"a.mp4", "b.mp4", "joined.mkv", "stand-in.sh"}));
}

} // namespace
