/*
 * Runs the installed engine end to end. Commands are built from catalogue formats and settings,
 * run through LaunchEngine, and each output is probed by the engine to see whether it reads back.
 * A suite fixture makes one two-second clip with sound in a temporary folder that every test
 * shares. The tests cover every format fitted to the engine's encoders, converted by two threads.
 * They also cover combined options, percent signs in picture names, and picture selections
 * compared byte for byte with a run that keeps every frame. Last, they check that seek-based
 * picking gives the pictures and times of a single pass.
 */
#include "app/format_catalog.h"
#include "engine/engine_command_builder.h"
#include "engine/engine_encoders.h"
#include "engine/format_availability.h"
#include "engine/launch_engine.h"
#include "engine/output_line.h"
#include "engine/picture_log.h"
#include "engine/theora_command_builder.h"
#include "engine/tool_paths.h"
#include "support/make_clip.h"
#include "support/picture_selection_cases.h"
#include "support/probe_row.h"
#include "support/probed_video.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

// The lines one engine run printed, in the order the callback received them, and whether the
// engine could be started at all.
struct ConsoleRun {
    QByteArrayList lines;
    bool started = false;
};

// The callback appends each line as LaunchEngine delivers it, so the run's lines are complete once
// the call returns.
ConsoleRun RunCommand(const CommandLine& command) {
    ConsoleRun run;
    run.started =
        LaunchEngine(command, QString(), [&](const QByteArray& line) { run.lines.append(line); });
    return run;
}

// The engine's path is quoted and the fixed text appended unchanged, so the text must begin with
// its own space.
CommandLine EngineCommand(const QString& fixedText) {
    CommandLine command;
    command.AppendQuoted(ToolPaths::Locate().enginePath).Append(fixedText);
    return command;
}

// The engine's report on a file, told the raw formats it cannot recognise.
CommandLine Probe(const QString& path) {
    // A non-empty forced format is given as -f before -i, so the engine does not have to recognise
    // such a file from its content.
    const QString forced = ForcedInputFormat(QFileInfo(path).suffix().toLower());
    CommandLine probe = EngineCommand(" -hide_banner");
    if (!forced.isEmpty())
        probe.Append(" -f " + forced);
    probe.Append(" -i ").AppendQuoted(path);
    return probe;
}

// The size check comes first, so a missing or empty file is refused without starting the engine; a
// "Stream #" line means the engine recognised at least one stream.
bool ReadsBack(const QString& path) {
    return QFileInfo(path).size() > 0 &&
           RunCommand(Probe(path)).lines.join('\n').contains("Stream #");
}

// The engine leaves what it wrote before it gave up: its own verdict counts too.
bool Failed(const ConsoleRun& run) {
    // Without the engine's own "Conversion failed!" line, a partial file it left behind would
    // count as success.
    return !run.started || run.lines.contains("Conversion failed!");
}

// A conversion counts only if the run did not fail and its output then reads back.
bool Converts(const CommandLine& command, const QString& output) {
    return !Failed(RunCommand(command)) && ReadsBack(output);
}

// Every format of the catalogue with its default parameters, converting a clip
// with sound that the engine makes first, then reading each output back.
class FormatConversionTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. The clip is 160x120 at 25 fps for 2 s with a stereo 44.1
    // kHz sine, encoded as mpeg4 and aac; its name holds a space, so each command reading it must
    // quote the path.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        clip_ = dir_->filePath("clip source.mp4");
        QString error;
        ASSERT_TRUE(MakeClip(dir_->path(), "clip source.mp4",
                             {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-f",
                              "lavfi", "-i", "sine=frequency=440:duration=2:sample_rate=44100",
                              "-ac", "2", "-shortest", "-c:v", "mpeg4", "-c:a", "aac"},
                             &error))
            << error.toStdString();
    }
    // The folder and everything the tests wrote into it are removed once, after the last test of
    // the suite.
    static void TearDownTestSuite() { delete dir_; }

    // A fresh description of the made clip on each call, so a test may change its copy's path or
    // streams freely.
    static SourceMedia Clip() { return ProbedVideo(clip_, 160, 120, 2); }

    // Shared by every test of the suite; owned here and deleted in TearDownTestSuite.
    static QTemporaryDir* dir_;
    static QString clip_;
};

QTemporaryDir* FormatConversionTest::dir_ = nullptr;
QString FormatConversionTest::clip_;

// What one format's conversion gave; each worker thread writes only the slot of the index it drew.
struct Outcome {
    QString command;
    QString output;
    bool failed = false;
    bool written = false;
    bool readBack = false;
    // A picture sequence's last picture, as well as its first.
    bool lastPictureReadBack = false;
    // True only when the probe shows a Theora video stream and an Ogg input.
    bool theoraInOgg = false;
    // Progress lines that start with a JSON object; every other line replaces lastLine, which the
    // failure trace shows.
    int statusLines = 0;
    QByteArray lastLine;
    // The output's row as the probe inside the program and the engine give it.
    QString inProcessRow;
    QString engineRow;
};

// The formats fitted to the engine as the window and quillmore-cli fit them:
// every format called available converts, and every other fails.
TEST_F(FormatConversionTest, EveryFormatTheEngineCanWriteConvertsAClipWithSound) {
    FormatCatalog catalog;
    const ToolPaths tools = ToolPaths::Locate();
    const QSet<QString> encoders = EngineEncoders(tools);
    // An engine without libx264 stops the test here, before any format is fitted or converted.
    ASSERT_TRUE(encoders.contains("libx264"));
    FitFormatsToEngine(catalog, encoders);
    const auto& formats = catalog.formats();
    // Sized before the threads start and never resized, so the two workers write separate elements
    // without locking.
    std::vector<Outcome> outcomes(formats.size());
    // Each fetch-and-increment hands out a distinct index; with three formats the two threads take
    // 0, 1 and 2 between them, and each stops on drawing 3 or more.
    std::atomic<size_t> next{0};
    const auto worker = [&] {
        for (size_t i = next++; i < formats.size(); i = next++) {
            const OutputFormat& format = *formats[i];
            Outcome& outcome = outcomes[i];
            const SourceMedia item = Clip();
            ConvertSettings settings;
            // One folder per format id, so a picture sequence's listing sees only that format's
            // own pictures.
            const QString folder = dir_->filePath(QString::number(format.id));
            QDir().mkpath(folder);
            const QString planned = folder + "/clip." + format.FileExtension();
            // Formats marked usesTheoraTool are built for the Theora tool's path, all others for
            // the engine's.
            const CommandPlan plan =
                format.usesTheoraTool
                    ? BuildTheoraCommand(item, format, settings, planned, tools.theoraToolPath)
                    : BuildEngineCommand(item, format, settings, RequestOf(item, format, settings),
                                         planned, tools.enginePath);
            const CommandLine& command = plan.command();
            outcome.command = command.text();
            // The plan's output path is kept rather than the planned one, since a picture
            // sequence's first picture carries a number suffix.
            outcome.output = plan.outputPath;
            const ConsoleRun run = RunCommand(command);
            for (const QByteArray& line : run.lines) {
                qint64 position = 0;
                if (ReadOutputLine(line, &position) == OutputLineKind::Progress &&
                    line.startsWith("{\""))
                    ++outcome.statusLines;
                else
                    outcome.lastLine = line;
            }
            outcome.failed = Failed(run);
            outcome.written = QFileInfo(outcome.output).size() > 0;
            // With nothing written, the probes are skipped and readBack, theoraInOgg and both rows
            // stay at their defaults.
            if (!outcome.written)
                continue;
            const ConsoleRun report = RunCommand(Probe(outcome.output));
            for (const QByteArray& line : report.lines) {
                outcome.readBack = outcome.readBack || line.contains("Stream #");
                outcome.theoraInOgg = outcome.theoraInOgg || line.contains("Video: theora");
            }
            outcome.theoraInOgg =
                outcome.theoraInOgg && report.lines.join('\n').contains("Input #0, ogg");
            // The last picture by name is probed as well as the first; a sequence of one picture
            // leaves this false.
            if (format.IsPictureSequence()) {
                const QStringList pictures = QDir(folder).entryList(QDir::Files, QDir::Name);
                outcome.lastPictureReadBack =
                    pictures.size() > 1 && RunCommand(Probe(folder + "/" + pictures.last()))
                                               .lines.join('\n')
                                               .contains("Video: ");
            }
            // Both probe methods read the same output, so a difference between the two rows shows
            // up in the check below.
            outcome.inProcessRow =
                ProbeRow(outcome.output, MediaProbe(tools, MediaProbe::Method::InProcess));
            outcome.engineRow =
                ProbeRow(outcome.output, MediaProbe(tools, MediaProbe::Method::Engine));
        }
    };
    // The calling thread works beside the second one; the join comes before any outcome is read.
    std::thread second(worker);
    worker();
    second.join();

    QStringList unavailable;
    for (size_t i = 0; i < formats.size(); ++i) {
        const OutputFormat& format = *formats[i];
        const Outcome& outcome = outcomes[i];
        SCOPED_TRACE(QStringLiteral("format %1: %2\nlast line: %3")
                         .arg(format.id)
                         .arg(outcome.command, QString::fromLocal8Bit(outcome.lastLine))
                         .toStdString());
        // A format fitted as unavailable must not have produced a file; its name is collected for
        // the final check.
        if (!format.unavailableBecause.isEmpty()) {
            unavailable.append(format.name);
            EXPECT_FALSE(outcome.written);
            continue;
        }
        EXPECT_FALSE(outcome.failed);
        EXPECT_TRUE(outcome.written);
        EXPECT_TRUE(outcome.readBack);
        EXPECT_EQ(outcome.inProcessRow, outcome.engineRow);
        // Holds both ways: picture sequences must read back their last picture, and other formats
        // never set it.
        EXPECT_EQ(outcome.lastPictureReadBack, format.IsPictureSequence());
        // The Theora tool's run must print JSON progress lines and give Theora in Ogg.
        if (format.usesTheoraTool) {
            EXPECT_TRUE(outcome.theoraInOgg);
            EXPECT_GT(outcome.statusLines, 0);
        }
    }
    // Debian's engine lacks the AMR encoders: 3GP and 3G2 carry AAC instead, and
    // AMR cannot be written at all.
    EXPECT_TRUE(unavailable.isEmpty() || unavailable == QStringList{"amr"})
        << unavailable.join(' ').toStdString();
}

TEST_F(FormatConversionTest, MendedOptionsWorkWithTheInstalledEngine) {
    const ToolPaths tools = ToolPaths::Locate();
    FormatCatalog catalog;

    // Deinterlacing, a volume, resync, crop, rotation and padding at once.
    {
        // A copy of the catalogue's format, edited here without changing the catalogue.
        OutputFormat format = *catalog.FindById(80);
        format.VideoWidth = 320;
        format.VideoHeight = 320;
        format.AddPadding = true;
        // A volume of 50 appears in the command as volume=0.50, followed by aresample=async=1 from
        // FixAudioUnsync, as the check below expects.
        format.AudioVolume = 50;
        ConvertSettings settings;
        settings.VideoDeinterlace = true;
        settings.FixAudioUnsync = true;
        settings.CropPictures = true;
        settings.CropLeft = 10;
        settings.RotateFlip = PictureTurn::Clockwise;
        SourceMedia item = Clip();
        const QString output = dir_->filePath("filters.mp4");
        const CommandLine command =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings), output,
                               tools.enginePath)
                .command();
        // yadif in the command shows that VideoDeinterlace reached the filters.
        ASSERT_TRUE(command.text().contains("yadif"));
        ASSERT_TRUE(command.text().contains("-af \"volume=0.50,aresample=async=1\""));
        EXPECT_TRUE(Converts(command, output)) << command.text().toStdString();
    }

    // VP8 and VP9 in quality mode.
    for (const char* codec : {"libvpx", "libvpx-vp9"}) {
        // The format's codec is swapped for each VP codec in turn, with VBR on for quality mode.
        OutputFormat format = *catalog.FindById(195);
        format.VideoCodec = codec;
        format.VideoVBREnabled = true;
        ConvertSettings settings;
        SourceMedia item = Clip();
        const QString output = dir_->filePath(QStringLiteral("quality %1.webm").arg(codec));
        const CommandLine command =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings), output,
                               tools.enginePath)
                .command();
        EXPECT_TRUE(Converts(command, output)) << command.text().toStdString();
    }

    // The PAL sizes of DV, DVD and VCD, the formats' NTSC frame rate left as it is.
    for (const auto& [id, height] : {std::pair{60, 576}, std::pair{65, 576}, std::pair{180, 288}}) {
        // Only the height is set to the PAL value; the frame rate stays as the format gives it.
        OutputFormat format = *catalog.FindById(id);
        format.VideoHeight = height;
        ConvertSettings settings;
        SourceMedia item = Clip();
        const QString output =
            dir_->filePath(QStringLiteral("pal %1.%2").arg(id).arg(format.extension));
        const CommandLine command =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings), output,
                               tools.enginePath)
                .command();
        EXPECT_TRUE(Converts(command, output)) << command.text().toStdString();
    }

    // A 4:4:4 picture into the baseline profile of a device.
    {
        // A lossless ffv1 clip with full chroma and no sound, made only for this case.
        const QString source = dir_->filePath("full chroma.mkv");
        QString error;
        ASSERT_TRUE(MakeClip(dir_->path(), "full chroma.mkv",
                             {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1",
                              "-c:v", "ffv1", "-pix_fmt", "yuv444p"},
                             &error))
            << error.toStdString();
        // Clip() keeps the size and rate that match this source; the path, extension and cleared
        // audio lists describe the new file.
        SourceMedia item = Clip();
        item.path = source;
        item.extension = "mkv";
        item.audioStreamIds.clear();
        item.audioChannels.clear();
        item.audioSampleRates.clear();
        const QString output = dir_->filePath("baseline.mp4");
        OutputFormat format = *catalog.FindById(516);
        ConvertSettings settings;
        const CommandLine command =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings), output,
                               tools.enginePath)
                .command();
        EXPECT_TRUE(Converts(command, output)) << command.text().toStdString();
    }

    // A joined list naming its files by absolute paths.
    {
        // A list naming the clip twice by its absolute path, inside single quotes because the name
        // holds a space.
        const QString list = dir_->filePath("list.txt");
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("file '" + clip_ + "'\nfile '" + clip_ + "'\n").toUtf8());
        file.close();
        SourceMedia item = Clip();
        // Marked as a joined list, so the command reads the text file as a list of inputs.
        item.kind = KindJoinedList;
        item.path = list;
        item.extension = "txt";
        const QString output = dir_->filePath("joined.avi");
        OutputFormat format = *catalog.FindById(40);
        ConvertSettings settings;
        const CommandLine command =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings), output,
                               tools.enginePath)
                .command();
        EXPECT_TRUE(Converts(command, output)) << command.text().toStdString();
    }
}

// A percent sign in a name or folder is the engine's placeholder unless escaped:
// every picture must carry the name as it is, numbered from 1 with no gap, and
// nothing else may land in the folder.
TEST_F(FormatConversionTest, PictureSequencesKeepPercentSignsOfTheirNames) {
    const ToolPaths tools = ToolPaths::Locate();
    FormatCatalog catalog;
    // Each base holds percent signs, one of them in a %d form and one in a %03d form with %s and
    // %%.
    for (const QString base : {"100%", "pct%d", "%03d%s%%"}) {
        SCOPED_TRACE(base.toStdString());
        // The folder also holds a percent sign, while its percent signs from the base become p so
        // each base gets its own folder.
        const QString folder = dir_->filePath("50% of " + QString(base).replace(u'%', u'p'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString source = dir_->filePath(base + ".mp4");
        // A source copied on an earlier run is reused.
        ASSERT_TRUE(QFile::exists(source) || QFile::copy(clip_, source));
        SourceMedia item = Clip();
        item.path = source;
        OutputFormat format = *catalog.FindById(710);
        ConvertSettings settings;
        const CommandPlan plan =
            BuildEngineCommand(item, format, settings, RequestOf(item, format, settings),
                               folder + "/" + base + ".jpg", tools.enginePath);
        ASSERT_FALSE(Failed(RunCommand(plan.command()))) << plan.command().text().toStdString();

        // The planned name base.jpg becomes base_01.jpg: the number suffix starts at 1 with two
        // digits.
        EXPECT_EQ(plan.outputPath, folder + "/" + base + "_01.jpg");
        const QStringList written = QDir(folder).entryList(QDir::Files, QDir::Name);
        // At least 40 pictures must be written, so the check below covers a long run of names.
        ASSERT_GE(written.size(), 40);
        // Sorted by name, the i-th file must be the base followed by i + 1 in two digits, e.g.
        // 100%_01.jpg, then 100%_02.jpg.
        for (qsizetype i = 0; i < written.size(); ++i)
            EXPECT_EQ(written[i],
                      QStringLiteral("%1_%2.jpg").arg(base).arg(i + 1, 2, 10, QChar('0')));
    }
}

// Each way of choosing frames, run by the engine on clips it makes itself: the
// pictures are exactly the frames chosen, byte for byte the pictures of those
// frames that a run keeping every frame writes, numbered from 1 with no gap.
// A probed video file without sound of the given length.
SourceMedia SilentVideo(const QString& path, double seconds) {
    // ProbedVideo takes whole seconds, so 3.6 s gives 3; the duration is then set exactly, as 3600
    // ms.
    SourceMedia item = ProbedVideo(path, 160, 120, unsigned(seconds));
    item.durationMilliseconds = qint64(seconds * 1000);
    // The audio lists are cleared so the item has no sound, as the name says.
    item.audioStreamIds.clear();
    item.audioChannels.clear();
    item.audioSampleRates.clear();
    return item;
}

// The pictures a run writes into an empty folder, in the order of their names;
// their times in the source too where the run reports them. The commands of
// a split run each number their share's pictures on from its place.
QList<QByteArray> PicturesWritten(const CommandPlan& plan, const QString& folder,
                                  std::vector<qint64>* times = nullptr) {
    // The commands run one after another; each run's logged times are shifted by the plan's
    // pictureTimesFromMs, or by 0 when it is unset.
    for (const CommandLine& command : plan.commands) {
        const ConsoleRun run = RunCommand(command);
        EXPECT_FALSE(Failed(run)) << command.text().toStdString();
        if (!times)
            continue;
        PictureLog log;
        for (const QByteArray& line : run.lines)
            log.Take(line);
        for (const qint64 ms : log.TimesOf(0))
            times->push_back(ms + plan.pictureTimesFromMs.value_or(0));
    }
    QList<QByteArray> written;
    // Files are read in name order; one that cannot be opened still counts, as empty bytes.
    for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        QFile picture(folder + "/" + file);
        written.append(picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray());
    }
    return written;
}

// Each case's pictures are compared byte for byte with pictures of the every-frame run of the same
// clip.
TEST_F(FormatConversionTest, EachPictureSelectionWritesTheFramesItChooses) {
    const ToolPaths tools = ToolPaths::Locate();
    FormatCatalog catalog;
    // One format serves every case, so any difference between pictures comes from the selection
    // settings.
    const OutputFormat png = *catalog.FindById(755);
    const std::pair<const char*, QStringList> clips[] = {{"counter.mp4", KeyframeEachSecond()},
                                                         {"counter.webm", Vp9KeyframeEachSecond()},
                                                         {"scenes.mp4", ThreeScenes()}};
    // The pictures a run of the settings writes, in order.
    const auto pictures = [&](const char* clip, const ConvertSettings& settings,
                              const QString& name) {
        // A separate folder per run name, so the listing holds only that run's pictures.
        const QString folder = dir_->filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        const SourceMedia item = SilentVideo(dir_->filePath(clip), 4);
        const CommandPlan plan =
            BuildEngineCommand(item, png, settings, RequestOf(item, png, settings),
                               folder + "/clip.png", tools.enginePath);
        return PicturesWritten(plan, folder);
    };
    // All clips are made before any run reads them.
    for (const auto& [clip, args] : clips) {
        QString error;
        ASSERT_TRUE(MakeClip(dir_->path(), clip, args, &error)) << error.toStdString();
    }

    // Beside the ways the preview keeps alike, ones only a run is asked for.
    const PictureSelectionCase runOnly[] = {
        {"one a second after the first 1.5 s",
         "counter.mp4",
         [](ConvertSettings& s) {
             // Expected values are indexes, from 0, into the every-frame run's pictures; here they
             // are 25 apart.
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 1;
             s.EnableSkipLength = true;
             s.SkipLength = 1500;
         },
         {38, 63, 88}},
        {"every 10th frame of the second second",
         "counter.mp4",
         [](ConvertSettings& s) {
             // A 10-frame step within the stretch kept by the skip and length settings: indexes
             // 25, 35 and 45.
             s.PictureSelection = FrameSelection::EveryNthFrame;
             s.PictureEvery = 10;
             s.EnableSkipLength = true;
             s.SkipLength = 1000;
             s.EnableConvertLength = true;
             s.ConvertLength = 1000;
         },
         {25, 35, 45}},
        {"4 in all, each from the middle of its quarter",
         "counter.mp4",
         [](ConvertSettings& s) {
             // Four picks spaced evenly, 25 indexes apart from 13.
             s.PictureSelection = FrameSelection::InAll;
             s.PictureCount = 4;
         },
         {13, 38, 63, 88}},
    };
    // The cases the preview shares come first, then the ones only a run is asked for.
    std::vector<PictureSelectionCase> cases = PictureSelectionCases();
    cases.insert(cases.end(), std::begin(runOnly), std::end(runOnly));
    // The every-frame pictures of each clip, made once and used as the reference for all its
    // cases.
    QHash<QString, QList<QByteArray>> everyFrame;
    for (const auto& [clip, args] : clips)
        everyFrame.insert(clip,
                          pictures(clip, ConvertSettings(), QStringLiteral("all of ") + clip));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConvertSettings settings;
        c.choose(settings);
        const QList<QByteArray> written = pictures(c.clip, settings, c.what);
        const QList<QByteArray>& all = everyFrame[c.clip];
        // The count must match exactly before single pictures are compared.
        ASSERT_EQ(written.size(), qsizetype(c.frames.size()));
        for (size_t i = 0; i < c.frames.size(); ++i) {
            // Guards the index into the reference before it is used.
            ASSERT_LT(c.frames[i], all.size());
            EXPECT_TRUE(written[qsizetype(i)] == all[c.frames[i]]) << "picture " << i + 1;
        }
    }
}

// A seek decodes from the keyframe before its pick, B-frames and all; the
// runs that seek to each pick, one or two side by side, must write the very
// pictures of the one that decodes everything, and nothing for a stretch
// without a frame. All tell the same times of them in the source.
TEST_F(FormatConversionTest, SeekingToEachPickWritesThePicturesOfOnePass) {
    const ToolPaths tools = ToolPaths::Locate();
    FormatCatalog catalog;
    const OutputFormat png = *catalog.FindById(755);
    for (const auto& [clip, args] : {std::pair{"sparse.mp4", KeyframeEveryTwoSeconds()},
                                     std::pair{"gaps.mkv", VideoWithGaps()}}) {
        QString error;
        ASSERT_TRUE(MakeClip(dir_->path(), clip, args, &error)) << error.toStdString();
    }
    // Each case gives its clip's length in seconds, how the frames are chosen, and the number of
    // pictures a single pass must write.
    const struct {
        const char* what;
        const char* clip;
        double seconds;
        std::function<void(ConvertSettings&)> choose;
        qsizetype pictures;
    } cases[] = {
        {"5 in all: between keyframes, the first on a frame's time", "sparse.mp4", 10,
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::InAll;
             s.PictureCount = 5;
         },
         5},
        {"one every 1.7 s of the 6 s from 1.3 s on", "sparse.mp4", 10,
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 1.7;
             s.EnableSkipLength = true;
             s.SkipLength = 1300;
             s.EnableConvertLength = true;
             s.ConvertLength = 6000;
         },
         4},
        {"one every 0.5 s where three stretches have no frame", "gaps.mkv", 3.6,
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 0.5;
         },
         5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SourceMedia item = SilentVideo(dir_->filePath(c.clip), c.seconds);
        ConvertSettings settings;
        settings.PictureNames = PictureNaming::Times;
        c.choose(settings);
        const JobRequest planned = RequestOf(item, png, settings);
        // The seeking ways need at least one pick to divide into shares.
        ASSERT_FALSE(planned.picks.stretchStarts.empty());
        // One pass, the seeks in one run, and split over two runs.
        const int picks = int(planned.picks.stretchStarts.size());
        // No shares means one pass; one share covers every pick; two shares split them, e.g. 5
        // picks as {0, 3} then {3, 2}, since (picks + 1) / 2 and picks / 2 add up to picks.
        const std::vector<PickShare> ways[] = {
            {}, {{0, picks}}, {{0, (picks + 1) / 2}, {(picks + 1) / 2, picks / 2}}};
        QList<QByteArray> written[3];
        std::vector<qint64> times[3];
        for (int way = 0; way < 3; ++way) {
            JobRequest request = planned;
            // Way 0 decodes everything in one pass; ways 1 and 2 seek to each pick.
            request.picks.way = way == 0 ? PicturePicks::Way::OnePass : PicturePicks::Way::Seeks;
            request.picks.shares = ways[way];
            // A folder per case and way, so each listing holds only that run's pictures.
            const QString folder = dir_->filePath(QStringLiteral("%1 %2").arg(c.what).arg(way));
            ASSERT_TRUE(QDir().mkpath(folder));
            const CommandPlan plan = BuildEngineCommand(item, png, settings, request,
                                                        folder + "/clip.png", tools.enginePath);
            // One command per share, and one for a pass with no shares.
            ASSERT_EQ(plan.commands.size(), std::max<size_t>(1, ways[way].size()));
            written[way] = PicturesWritten(plan, folder, &times[way]);
        }
        // The single pass sets the reference: its picture count and the number of its logged
        // times.
        ASSERT_EQ(written[0].size(), c.pictures);
        EXPECT_EQ(times[0].size(), size_t(c.pictures));
        // Each seeking way must give the one pass's pictures byte for byte, and the same times in
        // the source.
        for (int way = 1; way < 3; ++way) {
            SCOPED_TRACE(way == 1 ? "one run" : "two runs");
            ASSERT_EQ(written[way].size(), c.pictures);
            for (qsizetype i = 0; i < c.pictures; ++i)
                EXPECT_TRUE(written[way][i] == written[0][i]) << "picture " << i + 1;
            EXPECT_EQ(times[way], times[0]);
        }
    }
}

} // namespace
