// Sources made by the engine at test time, probed by the same engine and by its
// libraries inside the program: the report lines the parser reads are the
// engine's own, and both probes must give the same rows.
#include "engine/tool_paths.h"
#include "media/add_source_file.h"
#include "media/in_process_probe.h"
#include "media/media_probe.h"
#include "media/source_list_model.h"
#include "support/make_clip.h"
#include "support/probe_row.h"
#include "support/qstring_printer.h"
#include "support/shell_link.h"
#include "support/source_fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs two probes over clips the engine makes at test time: the engine's libraries inside the
// program, and the engine as a separate process. Each field is checked against tables, and the two
// probes' list rows are checked against each other. Each test makes its clips in the fixture's own
// temporary folder and probes them through Probed or MediaProbe directly. Where a field is known
// only to the in-process probe, the tables mark it and the row comparisons skip that file. Further
// tests cover refusal reasons, cancellation, how Choose picks a method and keeps the engine's
// version, repeated adds, and CD tracks and DWVW files read with no engine.
const QStringList kTestVideo = {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25"};
const QStringList kTone = {"-f", "lavfi", "-i", "sine=sample_rate=22050"};

// Each table below is checked once per method, in-process first.
constexpr MediaProbe::Method kMethods[] = {MediaProbe::Method::InProcess,
                                           MediaProbe::Method::Engine};

// Names the method in each trace, so a failing row tells which probe read it.
const char* MethodName(MediaProbe::Method method) {
    return method == MediaProbe::Method::InProcess ? "in-process probe" : "engine probe";
}

class MediaProbeTest : public ::testing::Test {
protected:
    // Uses ASSERT inside a void helper, which returns from the helper alone. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that a clip that fails to build ends the test.
    void MakeClips(const std::vector<std::pair<QString, QStringList>>& clips) {
        ASSERT_TRUE(dir_.isValid());
        for (const auto& [name, args] : clips) {
            QString error;
            ASSERT_TRUE(MakeClip(dir_.path(), name, args, &error))
                << name.toStdString() << ": " << error.toStdString();
        }
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    MediaProbe Probe(MediaProbe::Method method) const { return MediaProbe(tools_, method); }
    // The item of the file, probed; null when it cannot be loaded.
    std::unique_ptr<SourceItem> Probed(const QString& name, MediaProbe::Method method) {
        std::unique_ptr<SourceItem> item = NewSourceItem(Path(name));
        // Any outcome but Loaded gives null, which is why callers check the pointer before using
        // the item.
        if (Probe(method).Probe(*item) != MediaProbe::Outcome::Loaded)
            return nullptr;
        return item;
    }

    // Belongs to each fixture instance, so every test starts with an empty folder and its
    // entryList loops see only that test's files.
    QTemporaryDir dir_;
    ToolPaths tools_ = ToolPaths::Locate();
};

// Both methods must agree on size, rate, aspect, duration and audio streams for eight clips. Whole
// rows are then compared for all but uneven.nut.
TEST_F(MediaProbeTest, BothProbesReadWhatTheEngineReportsOfRealFiles) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        // Odd width, a display aspect and three audio streams.
        {"multi.mkv", {"-f",      "lavfi", "-i",   "testsrc=size=161x120:rate=25",
                       "-f",      "lavfi", "-i",   "sine=sample_rate=44100",
                       "-f",      "lavfi", "-i",   "sine=sample_rate=22050",
                       "-f",      "lavfi", "-i",   "anullsrc=channel_layout=5.1:sample_rate=48000",
                       "-map",    "0",     "-map", "1",
                       "-map",    "2",     "-map", "3",
                       "-t",      "1",     "-c:v", "mpeg4",
                       "-aspect", "16:9",  "-c:a", "aac"}},
        // Frames at uneven times: a base rate but no "fps".
        {"uneven.nut",
         kTestVideo + QStringList{"-t", "1", "-vf", "setpts=(N/25+if(gte(N\\,10)\\,0.3\\,0))/TB",
                                  "-fps_mode", "passthrough", "-c:v", "mpeg4"}},
        {"two videos.mkv",
         kTestVideo + QStringList{"-f", "lavfi", "-i", "testsrc2=size=80x60:rate=10", "-t", "1",
                                  "-map", "0", "-map", "1", "-c:v", "mpeg4"}},
        {"tone.wav", kTone + QStringList{"-t", "1"}},
        // A raw stream has no duration ("N/A") and needs its format named.
        {"raw.264", kTestVideo + QStringList{"-t", "1", "-c:v", "libx264", "-f", "h264"}},
        {"tone.ulaw", kTone + QStringList{"-t", "1", "-ar", "8000", "-f", "mulaw"}},
        {"long.flac",
         {"-f", "lavfi", "-i", "anullsrc=r=8000:cl=mono", "-t", "3723.99", "-c:a", "flac"}},
        // A plain AIFF file is the engine's to read.
        {"tone.aif", kTone + QStringList{"-t", "1"}},
    }));

    const struct {
        const char* name;
        int width;
        int height;
        double frameRate;
        double displayAspect;
        unsigned duration;
        std::vector<unsigned> sampleRates;
        std::vector<unsigned> channels;
        // The expected text of every column; empty where the row's cells are not checked.
        QStringList columns;
        // The libraries alone see that the frames of a container counting none
        // come unevenly, and give their average rate.
        double sampledRate = 0.0;
    } cases[] = {
        {"multi.mkv",
         162,
         120,
         25.0,
         16.0 / 9.0,
         1,
         {44100, 22050, 48000},
         {1, 1, 6},
         {"multi.mkv (3 audios)", "00:01", "162", "120", "25.00", "", "22050 Hz*3", "", "Mono",
          ""}},
        {"uneven.nut", 160, 120, 25.0, 4.0 / 3.0, 0, {}, {}, {}, 17.71},
        {"two videos.mkv", 160, 120, 25.0, 4.0 / 3.0, 1, {}, {}, {}},
        {"tone.wav",
         0,
         0,
         -1.0,
         -1.0,
         1,
         {22050},
         {1},
         {"tone.wav", "00:01", "", "", "", "", "22050 Hz", "352 kbps", "Mono", ""}},
        {"raw.264", 160, 120, 25.0, 4.0 / 3.0, 0, {}, {}, {}},
        {"tone.ulaw", 0, 0, -1.0, -1.0, 1, {8000}, {1}, {}},
        {"long.flac",
         0,
         0,
         -1.0,
         -1.0,
         3723,
         {8000},
         {1},
         {"long.flac", "1:02:03", "", "", "", "", "8000 Hz", "", "Mono", ""}},
        {"tone.aif", 0, 0, -1.0, -1.0, 1, {22050}, {1}, {}},
    };
    for (const MediaProbe::Method method : kMethods) {
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.name, MethodName(method)).toStdString());
            std::unique_ptr<SourceItem> item = Probed(c.name, method);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->path, Path(c.name));
            EXPECT_EQ(item->kind, KindFile);
            // multi.mkv is made 161 wide, and both probes must report the even 162.
            EXPECT_EQ(item->width, c.width);
            EXPECT_EQ(item->height, c.height);
            // Only the in-process probe gives the averaged rate, and only for rows with a
            // sampledRate. That rate also marks the item as variable, while the engine probe keeps
            // the stated 25.
            const bool sampled = method == MediaProbe::Method::InProcess && c.sampledRate > 0;
            EXPECT_NEAR(item->frameRate, sampled ? c.sampledRate : c.frameRate, 1e-9);
            EXPECT_EQ(item->VariableFrameRate(), sampled);
            EXPECT_NEAR(item->displayAspect, c.displayAspect, 1e-9);
            // Audio-only files have no video stream id; a video is the first stream of input 0.
            EXPECT_EQ(item->videoStream, c.width > 0 ? "0:0" : "");
            // Whole seconds are cut, not rounded: long.flac's 3723.99 s gives 3723, shown as
            // 1:02:03, since 3600 + 2 × 60 + 3 = 3723.
            EXPECT_EQ(item->duration, c.duration);
            EXPECT_EQ(item->audioSampleRates, c.sampleRates);
            EXPECT_EQ(item->audioChannels, c.channels);
            if (!c.columns.isEmpty()) {
                SourceListModel list;
                // Moves the item, so every field check on it comes first. With 2, multi.mkv's
                // audio cells show its second stream, 22050 Hz mono, with *3 for three streams.
                // tone.wav's 352 kbps is 22050 × 16 bits × one channel = 352.8 kbps, cut to a
                // whole number.
                const int row = list.AppendSourceRow(std::move(item), 2, QString());
                QStringList columns;
                for (int column = 0; column < SourceListModel::ColumnCount; ++column)
                    columns.append(list.CellText(row, column));
                EXPECT_EQ(columns, c.columns);
            }
        }
        // Audio stream ids follow the video's 0:0, in the order of input 0's streams.
        EXPECT_EQ(Probed("multi.mkv", method)->audioStreamIds, (QStringList{"0:1", "0:2", "0:3"}));
        EXPECT_EQ(Probed("tone.aif", method)->extension, "aif");
        // The μ-law file's bit rate must be found; its exact value is not checked.
        EXPECT_GT(Probed("tone.ulaw", method)->audioBitRates.at(0), 0u);
    }
    // Every row the same, whichever probe read it, but for the rate only the
    // libraries saw.
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        // Left out because its rate differs between the probes, as its table row shows.
        if (name == QLatin1String("uneven.nut"))
            continue;
        EXPECT_EQ(ProbeRow(Path(name), Probe(MediaProbe::Method::InProcess), 2),
                  ProbeRow(Path(name), Probe(MediaProbe::Method::Engine), 2));
    }
}

// Rotation swaps the even width and height and turns the aspect over at 90 and 270, but not at
// 180. Frame counts, late starts and the unevenness found by reading frames come from the
// in-process probe alone; for the engine probe they are 0 or false.
TEST_F(MediaProbeTest, BothProbesReadTurnsFrameTimingAndColourTags) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        // Odd width, 16:9: the turned copies must swap the even size and the aspect.
        {"upright.mp4",
         {"-f", "lavfi", "-i", "testsrc=size=161x120:rate=25", "-t", "1", "-c:v", "mpeg4",
          "-aspect", "16:9"}},
        {"variable.mp4", VariableRateVideo()},
        {"gaps.mp4", VideoWithGaps()},
        {"late.mp4", LateVideo(3)},
        // Matroska counts no frames: only reading them tells uneven times.
        {"variable.mkv", VariableRateVideo()},
        {"slowing.mkv", SlowingVideo()},
        {"idle end.mkv", IdleAtTheEndVideo()},
        // States 60 frames a second and holds 5.
        {"sparse.mkv",
         {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=60", "-vf", "setpts=N/5/TB", "-fps_mode",
          "passthrough", "-frames:v", "20", "-c:v", "mpeg4", "-q:v", "2"}},
        {"ntsc.mkv",
         {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=30000/1001", "-t", "2", "-c:v", "mpeg4"}},
        {"pq.mp4", HighDynamicRangeRed("smpte2084")},
        {"hlg.mkv", HighDynamicRangeRed("arib-std-b67")},
        {"long.mp4",
         {"-f", "lavfi", "-i", "testsrc=size=32x32:rate=30", "-t", "33.9", "-c:v", "mpeg4"}},
        {"keyframes.mp4", KeyframeEveryTwoSeconds()},
        {"keyframes.mkv", KeyframeEachSecond()},
        {"open gop.mp4", OpenGopEveryTwoSeconds()},
        {"open gop.ts", OpenGopEveryTwoSeconds()},
    }));
    // Quarter-turned copies of upright.mp4, made after the other clips so the row comparison at
    // the end includes them.
    for (const int clockwise : {90, 180, 270}) {
        QString error;
        ASSERT_TRUE(MakeTurnedCopy(dir_.path(), QStringLiteral("turned %1.mp4").arg(clockwise),
                                   Path("upright.mp4"), clockwise, &error))
            << error.toStdString();
    }

    const struct {
        const char* name;
        int rotation;
        int width;
        int height;
        double displayAspect;
        bool variable;
        qint64 milliseconds;
        // 0 where the container counts no frames, as in every Matroska row; long.mp4's 33.9 s at
        // 30 frames a second gives 1017.
        qint64 frameCount; // what the libraries alone tell
        bool lateStart;    // the same
        bool highDynamicRange;
        bool sampledUneven = false; // the same
    } cases[] = {
        {"upright.mp4", 0, 162, 120, 16.0 / 9.0, false, 1000, 25, false, false},
        {"turned 90.mp4", 90, 120, 162, 9.0 / 16.0, false, 1000, 25, false, false},
        {"turned 180.mp4", 180, 162, 120, 16.0 / 9.0, false, 1000, 25, false, false},
        {"turned 270.mp4", 270, 120, 162, 9.0 / 16.0, false, 1000, 25, false, false},
        {"variable.mp4", 0, 160, 120, 4.0 / 3.0, true, 3970, 90, false, false},
        {"gaps.mp4", 0, 160, 120, 4.0 / 3.0, true, 3600, 40, false, false},
        {"late.mp4", 0, 160, 120, 4.0 / 3.0, false, 5000, 50, true, false},
        {"variable.mkv", 0, 160, 120, 4.0 / 3.0, false, 3970, 0, false, false, true},
        // Even at its start and even in its middle, but at other rates.
        {"slowing.mkv", 0, 160, 120, 4.0 / 3.0, false, 9930, 0, false, false, true},
        {"idle end.mkv", 0, 160, 120, 4.0 / 3.0, false, 19830, 0, false, false, true},
        {"sparse.mkv", 0, 160, 120, 4.0 / 3.0, false, 3820, 0, false, false, true},
        // Its times, rounded to milliseconds, step by 33 and 34.
        {"ntsc.mkv", 0, 160, 120, 4.0 / 3.0, false, 2000, 0, false, false},
        {"pq.mp4", 0, 160, 120, 4.0 / 3.0, false, 1000, 25, false, true},
        {"hlg.mkv", 0, 160, 120, 4.0 / 3.0, false, 1000, 0, false, true},
        {"long.mp4", 0, 32, 32, 1.0, false, 33900, 1017, false, false},
    };
    for (const MediaProbe::Method method : kMethods) {
        const bool inProcess = method == MediaProbe::Method::InProcess;
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.name, MethodName(method)).toStdString());
            std::unique_ptr<SourceItem> item = Probed(c.name, method);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->rotation, c.rotation);
            EXPECT_EQ(item->width, c.width);
            EXPECT_EQ(item->height, c.height);
            EXPECT_NEAR(item->displayAspect, c.displayAspect, 1e-3);
            // Either probe sees the unevenness an MP4 index states; only the in-process one finds
            // it in Matroska by reading the frames.
            EXPECT_EQ(item->VariableFrameRate(), c.variable || (inProcess && c.sampledUneven));
            EXPECT_EQ(item->durationMilliseconds, c.milliseconds);
            // The engine probe never reports a frame count.
            EXPECT_EQ(item->frameCount, inProcess ? c.frameCount : 0);
            EXPECT_EQ(item->LateVideoStart(), inProcess && c.lateStart);
            EXPECT_EQ(item->HighDynamicRange(), c.highDynamicRange);
        }
    }
    // LateVideo(3) starts its video about 3 s in, and only the in-process probe gives the delay.
    EXPECT_NEAR(Probed("late.mp4", MediaProbe::Method::InProcess)->videoStartDelay, 3.0, 0.05);
    // 90 frames in 3.97 s.
    EXPECT_NEAR(Probed("variable.mkv", MediaProbe::Method::InProcess)->frameRate, 22.7, 0.3);
    // sparse.mkv states 60 frames a second, but its 20 frames come 5 a second, and the rate read
    // from them is what is kept.
    EXPECT_NEAR(Probed("sparse.mkv", MediaProbe::Method::InProcess)->frameRate, 5.0, 0.01);
    // How far apart the keyframes lie, from the index alone; the engine's
    // report does not tell.
    EXPECT_NEAR(Probed("keyframes.mp4", MediaProbe::Method::InProcess)->keyframeSeconds, 2.0, 1e-3);
    EXPECT_NEAR(Probed("keyframes.mkv", MediaProbe::Method::InProcess)->keyframeSeconds, 1.0, 1e-3);
    // The engine probe leaves keyframeSeconds at 0.
    EXPECT_EQ(Probed("keyframes.mp4", MediaProbe::Method::Engine)->keyframeSeconds, 0.0);
    // Open GOPs, where the engine cannot skip to keyframes alone, from the
    // index or by reading on; closed ones and other codecs are not.
    for (const char* name : {"open gop.mp4", "open gop.ts"})
        EXPECT_TRUE(Probed(name, MediaProbe::Method::InProcess)->openGop) << name;
    for (const char* name : {"keyframes.mp4", "keyframes.mkv", "hlg.mkv"})
        EXPECT_FALSE(Probed(name, MediaProbe::Method::InProcess)->openGop) << name;
    for (const QString& name : QDir(dir_.path()).entryList(QDir::Files)) {
        SCOPED_TRACE(name.toStdString());
        // These are the rows marked sampledUneven, whose rates differ between the probes.
        if (name == QLatin1String("variable.mkv") || name == QLatin1String("slowing.mkv") ||
            name == QLatin1String("sparse.mkv") || name == QLatin1String("idle end.mkv"))
            continue; // their rates, as only the libraries saw them
        EXPECT_EQ(ProbeRow(Path(name), Probe(MediaProbe::Method::InProcess)),
                  ProbeRow(Path(name), Probe(MediaProbe::Method::Engine)));
    }
}

// Each unreadable input must get a set outcome and a reason that names the cause, from both
// probes. One file is made to fail in each way.
TEST_F(MediaProbeTest, RefusesWhatCannotBeReadWithoutWaiting) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({
        {"clip.mp4", kTestVideo + kTone + QStringList{"-t", "2", "-c:v", "mpeg4", "-c:a", "aac"}},
        {"clip.wav", kTone + QStringList{"-t", "1"}},
        {"animated.webp",
         {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=10:duration=0.5", "-c:v", "libwebp",
          "-loop", "0"}},
    }));
    QFile clip(Path("clip.mp4"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const QByteArray whole = clip.readAll();
    // The index of an MP4 file comes last: half of it has none.
    ASSERT_TRUE(WriteFile(Path("truncated.mp4"), whole.first(whole.size() / 2)));
    QByteArray scrambled = whole;
    // Changes every seventh byte, starting from the first, by a fixed formula, so the damage is
    // the same on every run.
    for (qsizetype i = 0; i < scrambled.size(); i += 7)
        scrambled[i] = static_cast<char>(scrambled[i] * 31 + 17);
    ASSERT_TRUE(WriteFile(Path("scrambled.mp4"), scrambled));
    ASSERT_TRUE(WriteFile(Path("empty.mp4"), {}));
    ASSERT_TRUE(WriteFile(Path("notes.mp4"), "not a video\n"));
    ASSERT_TRUE(WriteFile(Path("subtitles.srt"), "1\n00:00:01,000 --> 00:00:02,000\nHello\n"));
    ASSERT_TRUE(WriteFile(Path("locked.mp4"), whole));
    // Write permission alone leaves the owner unable to read the file.
    ASSERT_TRUE(QFile::setPermissions(Path("locked.mp4"), QFileDevice::WriteOwner));
    ASSERT_TRUE(QDir().mkdir(Path("folder.mp4")));
    // A named pipe, which an open for reading would wait on; it must be refused as not a regular
    // file.
    ASSERT_EQ(QProcess::execute("mkfifo", {Path("pipe.mp4")}), 0);
    // A CD track file that happens to hold audio the engine could read.
    ASSERT_TRUE(QFile::copy(Path("clip.wav"), Path("Track01.cda")));

    const struct {
        const char* name;
        MediaProbe::Outcome outcome;
        const char* reason; // part of it; "" when any reason will do
    } cases[] = {
        {"truncated.mp4", MediaProbe::Outcome::Failed,
         "it is damaged or incomplete (moov atom not found)"},
        {"empty.mp4", MediaProbe::Outcome::Failed, "it is empty"},
        {"notes.mp4", MediaProbe::Outcome::NotMedia, "it is not a video or audio file"},
        {"subtitles.srt", MediaProbe::Outcome::NotMedia, "it is not a video or audio file"},
        {"folder.mp4", MediaProbe::Outcome::Failed, "folder"},
        {"pipe.mp4", MediaProbe::Outcome::Failed, "not a regular file"},
        {"missing.mp4", MediaProbe::Outcome::Failed, "does not exist"},
        // A name that reached the program in bytes that are not UTF-8.
        {"caf\xEF\xBF\xBD.mp4", MediaProbe::Outcome::Failed, "its name is not valid UTF-8"},
        {"Track01.cda", MediaProbe::Outcome::CdAudioFailed, "CD"},
        // The engine's decoder reads still WebP pictures alone.
        {"animated.webp", MediaProbe::Outcome::Failed, "it is an animated WebP picture"},
    };
    // Whoever may read every file, as root may, reads a locked one too.
    const bool locksHold = !QFileInfo(Path("locked.mp4")).isReadable();
    for (const MediaProbe::Method method : kMethods) {
        // Checked apart from the table, and only where the permission holds, because the reason is
        // compared in full.
        if (locksHold) {
            std::unique_ptr<SourceItem> item = NewSourceItem(Path("locked.mp4"));
            QString reason;
            EXPECT_EQ(Probe(method).Probe(*item, nullptr, &reason), MediaProbe::Outcome::Failed);
            EXPECT_EQ(reason, "you have no permission to read it");
        }
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, %2").arg(c.name, MethodName(method)).toStdString());
            std::unique_ptr<SourceItem> item = NewSourceItem(Path(c.name));
            QString reason;
            // missing.mp4 is never made, so its failure comes from the path alone.
            EXPECT_EQ(Probe(method).Probe(*item, nullptr, &reason), c.outcome);
            EXPECT_FALSE(reason.isEmpty());
            // Only part of the reason is matched, so the words around it may change.
            EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
        }
        // Damage inside the data may leave it readable or not; it never crashes.
        std::unique_ptr<SourceItem> item = NewSourceItem(Path("scrambled.mp4"));
        Probe(method).Probe(*item);
    }

    // Without its engine, the engine probe reads nothing; that is not a CD track's fault.
    ToolPaths missing = tools_;
    // A path inside the test folder that is never made, so there is no engine at it.
    missing.enginePath = dir_.filePath("no-engine/mervane");
    std::unique_ptr<SourceItem> item = NewSourceItem(Path("clip.wav"));
    QString reason;
    EXPECT_EQ(MediaProbe(missing, MediaProbe::Method::Engine).Probe(*item, nullptr, &reason),
              MediaProbe::Outcome::Failed);
    EXPECT_EQ(reason, "the engine is missing");
}

// A flag already set makes the in-process probe return Failed. The same item then loads when
// probed again with no flag.
TEST_F(MediaProbeTest, ACancelledProbeEndsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"clip.mp4", kTestVideo + QStringList{"-t", "1"}}}));
    const std::atomic<bool> cancelled{true};
    std::unique_ptr<SourceItem> item = NewSourceItem(Path("clip.mp4"));
    EXPECT_EQ(Probe(MediaProbe::Method::InProcess).Probe(*item, &cancelled),
              MediaProbe::Outcome::Failed);
    EXPECT_EQ(Probe(MediaProbe::Method::InProcess).Probe(*item), MediaProbe::Outcome::Loaded);
}

// Choose takes the in-process probe for the located engine. It takes the engine probe when the
// engine is missing or reports another version.
TEST_F(MediaProbeTest, TheProbeInsideIsChosenOnlyWithTheEnginesOwnLibraries) {
    // The test build has the libraries of the installed engine.
    EXPECT_EQ(MediaProbe::Choose(tools_).method(), MediaProbe::Method::InProcess);
    ToolPaths missing = tools_;
    missing.enginePath = dir_.filePath("no-engine/mervane");
    EXPECT_EQ(MediaProbe::Choose(missing).method(), MediaProbe::Method::Engine);
    // An engine of another version: a script that answers as one would.
    ASSERT_TRUE(WriteFile(Path("mervane"), "#!/bin/sh\necho 'ffmpeg version 4.4.2 Copyright'\n"));
    ASSERT_TRUE(QFile::setPermissions(Path("mervane"), QFile::ReadOwner | QFile::ExeOwner));
    ToolPaths other = tools_;
    other.enginePath = Path("mervane");
    EXPECT_EQ(MediaProbe::Choose(other).method(), MediaProbe::Method::Engine);
}

// Choose runs the engine to learn its version. The answer is kept while the engine's file is
// unchanged, so later calls do not run it again.
TEST_F(MediaProbeTest, TheEngineIsAskedItsVersionOnceUntilItsFileChanges) {
    // An engine that answers as the real one would, and counts how often it is asked.
    const auto writeEngine = [this](const QString& version) {
        // Each run appends one line to the asked file, so its line count is the number of runs.
        return WriteFile(Path("engine"), QStringLiteral("#!/bin/sh\necho asked >> '%1'\n"
                                                        "echo 'ffmpeg version %2 Copyright'\n")
                                             .arg(Path("asked"), version)
                                             .toUtf8()) &&
               QFile::setPermissions(Path("engine"), QFile::ReadOwner | QFile::ExeOwner);
    };
    const auto timesAsked = [this] {
        QFile asked(Path("asked"));
        return asked.open(QIODevice::ReadOnly) ? asked.readAll().count('\n') : 0;
    };
    // Starts with the version the in-process probe was built with, so Choose picks InProcess.
    ASSERT_TRUE(writeEngine(InProcessProbeVersion()));
    // The program folder's link to it, as the build makes one.
    ASSERT_TRUE(QFile::link(Path("engine"), Path("mervane")));
    ToolPaths engine = tools_;
    engine.enginePath = Path("mervane");

    const struct {
        const char* change;
        std::function<bool()> make;
        MediaProbe::Method method;
        int timesAsked;
    } steps[] = {
        {"the first start", [] { return true; }, MediaProbe::Method::InProcess, 1},
        {"the next start", [] { return true; }, MediaProbe::Method::InProcess, 1},
        {"an engine of another version", [&] { return writeEngine("4.4.2"); },
         MediaProbe::Method::Engine, 2},
        {"the same engine again", [] { return true; }, MediaProbe::Method::Engine, 2},
        {"the engine's file touched",
         [&] {
             QFile file(Path("engine"));
             // setFileTime needs an open file. The time is set 60 s ahead so it differs from the
             // rewrite just before, even within the same second.
             return file.open(QIODevice::ReadWrite) &&
                    file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                     QFileDevice::FileModificationTime);
         },
         MediaProbe::Method::Engine, 3},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        // The steps run in order and the counts add up: 1, still 1, 2 after the rewrite, still 2,
        // and 3 after the touch.
        ASSERT_TRUE(step.make());
        EXPECT_EQ(MediaProbe::Choose(engine).method(), step.method);
        EXPECT_EQ(timesAsked(), step.timesAsked);
    }
}

// AddSourceFile returns the row of a file already listed instead of adding it again. It returns -1
// when nothing is added, and otherwise the new row.
TEST_F(MediaProbeTest, AddSourceFileAddsEachFileOnce) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"clip.wav", kTone + QStringList{"-t", "1"}}}));
    ASSERT_TRUE(QFile::copy(Path("clip.wav"), Path("Clip.wav")));
    ASSERT_TRUE(QFile::copy(Path("clip.wav"), Path("Track01.cda")));
    const MediaProbe probe = MediaProbe::Choose(tools_);
    SourceListModel list;

    EXPECT_EQ(AddSourceFile(list, Path("clip.wav"), probe, 1), 0); // the first row
    EXPECT_EQ(AddSourceFile(list, Path("clip.wav"), probe, 1), 0);
    // sub is never made, yet this spelling of the path finds row 0.
    EXPECT_EQ(AddSourceFile(list, dir_.path() + "/./sub/../clip.wav", probe, 1), 0);
    EXPECT_EQ(list.rowCount(), 1);
    // Another file, whatever its name looks like.
    EXPECT_EQ(AddSourceFile(list, Path("Clip.wav"), probe, 1), 1);
    bool cdAudioFailed = false;
    // A CD track file that holds audio the engine could read is still refused, flagged through
    // cdAudioFailed, and adds no row.
    EXPECT_EQ(AddSourceFile(list, Path("Track01.cda"), probe, 1, &cdAudioFailed), -1);
    EXPECT_TRUE(cdAudioFailed);
    EXPECT_EQ(list.rowCount(), 2);
    // A removed row's file can come back.
    list.RemoveAllRows();
    // After RemoveAllRows, the same file is added again as row 0.
    EXPECT_EQ(AddSourceFile(list, Path("clip.wav"), probe, 1), 0);
    EXPECT_EQ(list.rowCount(), 1);
}

// The engine path points nowhere, yet the engine probe still adds a CD track and a DWVW-coded
// AIFC. Both are marked to be staged before use.
TEST_F(MediaProbeTest, CdTracksAndDwvwFilesAreReadWithoutTheEngine) {
    ASSERT_NO_FATAL_FAILURE(MakeClips({{"tone.wav", kTone + QStringList{"-t", "2"}}}));
    QString error;
    // A CD plays 75 sectors a second, so 75 × 62 gives 62 s, shown as 01:02. 1411 kbps is 44100 ×
    // 16 bits × 2 channels.
    ASSERT_TRUE(MakeCdImage(dir_.path(), {DistinctPcm(75 * 62, 1)}, &error)) << error.toStdString();
    ASSERT_TRUE(RunTool("sndfile-convert", {"-dwvw16", Path("tone.wav"), Path("tone.aifc")},
                        Path("tone.aifc"), &error))
        << error.toStdString();
    ToolPaths noEngine = tools_;
    noEngine.enginePath = dir_.filePath("no-engine/mervane");
    const MediaProbe probe(noEngine, MediaProbe::Method::Engine);
    SourceListModel list;

    const struct {
        const char* name;
        int kind;
        // The AIFC's expected rate is its size × 8 bits over 2 s, in kbps, which is the size /
        // 250.
        QStringList columns;
    } cases[] = {
        {"Track01.cda",
         KindCdAudio,
         {"Track01.cda", "01:02", "", "", "", "", "44100 Hz", "1411 kbps", "Stereo", ""}},
        {"tone.aifc",
         KindAiff,
         {"tone.aifc", "00:02", "", "", "", "", "22050 Hz",
          QStringLiteral("%1 kbps").arg(QFile(Path("tone.aifc")).size() / 250), "Mono", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int row = AddSourceFile(list, Path(c.name), probe, 1);
        ASSERT_GE(row, 0);
        const SourceItem& item = *list.Item(row);
        EXPECT_EQ(item.kind, c.kind);
        EXPECT_TRUE(item.needsStaging);
        EXPECT_TRUE(item.audioStreamIds.isEmpty());
        QStringList columns;
        for (int column = 0; column < SourceListModel::ColumnCount; ++column)
            columns.append(list.CellText(row, column));
        EXPECT_EQ(columns, c.columns);
    }
}

} // namespace
