// How a run's end is judged, with the real engine: a source cut short, a picture
// removed while the others are written, and the reasons a failure shows.
#include "controller_fixture.h"
#include "convert/picture_names.h"
#include "convert/run_outcome.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class RunVerdictTest : public ConversionControllerTest {
protected:
    // A stand-in engine: the real one, then the shell commands given, which see
    // the output pattern as $out; the engine's status is kept.
    ToolPaths EngineThen(const QByteArray& after) {
        const QString path = Path("engine-then.sh");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor out; do :; done\n\"" + QFile::encodeName(tools_.enginePath) +
                     "\" \"$@\"\nstatus=$?\n" + after + "\nexit $status\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        ToolPaths tools = tools_;
        tools.enginePath = path;
        return tools;
    }

    // A partial download: its header promises 6 s, the file holds a third of
    // them. The whole clip is the list's row 0, "cut.mp4" its row 1.
    void AddWholeAndCut() {
        ASSERT_NO_FATAL_FAILURE(
            AddMade("whole.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f",
                                  "lavfi", "-i", "sine=sample_rate=22050", "-t", "6", "-c:v",
                                  "mpeg4", "-c:a", "aac", "-movflags", "faststart"}));
        ASSERT_TRUE(MakeCutCopy(Path("whole.mp4"), Path("cut.mp4")));
        ASSERT_GE(AddSourceFile(model_, Path("cut.mp4"), probe_, 1), 0);
        ASSERT_EQ(model_.Item(1)->duration, 6u); // as its header says
    }
};

TEST_F(RunVerdictTest, ASourceCutShortIsIncompleteAndKeepsWhatWasConverted) {
    ASSERT_NO_FATAL_FAILURE(AddWholeAndCut());

    for (const int format : {710, 110}) { // pictures, and a video file
        SCOPED_TRACE(format);
        ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(format)));
        EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
        EXPECT_EQ(StateOf(1), JobState::Incomplete);
        EXPECT_TRUE(QRegularExpression("^Incomplete: converted 00:00:0[0-3] of 00:00:06 \\(the "
                                       "source ends early\\)$")
                        .match(Status(1))
                        .hasMatch())
            << Status(1).toStdString();
        EXPECT_TRUE(OutputWritten(OutputOf(1))) << OutputOf(1).toStdString();
        EXPECT_EQ(model_.Item(1)->outputPath, OutputOf(1));
        // The batch's end tells it, as it tells a failure, but not as one.
        ASSERT_FALSE(frontEnd_.messages.empty());
        EXPECT_EQ(frontEnd_.messages.back().text,
                  "1 of 2 conversions are incomplete.\n\ncut.mp4: " + Status(1) + "\n");
    }
    EXPECT_GT(FilesMatching("cut_*.jpg").size(), 20); // kept
}

// A selection keeps few frames, its last perhaps long before the end: how far
// the run read tells whether the source was whole. A source cut short says how
// far it was read; a whole one with a damaged frame stays whole.
TEST_F(RunVerdictTest, ASelectionIsJudgedByHowFarItReadItsSource) {
    ASSERT_NO_FATAL_FAILURE(AddWholeAndCut());
    model_.RemoveRow(0);
    // One scene over 6 s, a damaged frame in its middle and nothing else amiss.
    ASSERT_NO_FATAL_FAILURE(
        AddMade("damaged.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "6",
                                "-c:v", "mpeg4", "-movflags", "faststart"}));
    {
        QFile file(Path("damaged.mp4"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(file.size() / 2));
        file.write(QByteArray(200, '\xff'));
    }
    QProcess check;
    check.start(TestEnginePath(), {"-nostdin", "-i", Path("damaged.mp4"), "-f", "null", "-"});
    ASSERT_TRUE(check.waitForFinished());
    ASSERT_TRUE(check.readAllStandardError().contains("corrupt decoded frame"));

    struct Case {
        const char* what;
        FrameSelection selection;
        double every;
    };
    for (const Case& c : {Case{"scene changes", FrameSelection::SceneChanges, 0},
                          Case{"one every 2 s", FrameSelection::EverySeconds, 2}}) {
        SCOPED_TRACE(c.what);
        settings_.PictureSelection = c.selection;
        settings_.PictureEvery = c.every;
        ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
        EXPECT_EQ(StateOf(0), JobState::Incomplete);
        // The first picture lies at 0 s; the third of the file read holds nearly 2 s.
        EXPECT_TRUE(QRegularExpression("^Incomplete: converted 00:00:0[12] of 00:00:06 \\(the "
                                       "source ends early\\)$")
                        .match(Status(0))
                        .hasMatch())
            << Status(0).toStdString();
        EXPECT_EQ(FilesMatching("cut_*.jpg"), QStringList{"cut_1.jpg"});
        EXPECT_EQ(StateOf(1), JobState::Succeeded) << Status(1).toStdString();
        EXPECT_EQ(FilesMatching("damaged_*.jpg").size(),
                  c.selection == FrameSelection::EverySeconds ? 3 : 1);
        for (const QString& name : FilesMatching("*_*.jpg"))
            QFile::remove(Path(name));
    }
}

// Named by time, the pictures of a source cut short are named for what the
// run kept: each of its frames, 25 a second from the start, by its own time.
TEST_F(RunVerdictTest, ASourceCutShortNamesThePicturesItKeptByTime) {
    ASSERT_NO_FATAL_FAILURE(AddWholeAndCut());
    model_.RemoveRow(0);
    settings_.PictureNames = PictureNaming::Times;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(StateOf(0), JobState::Incomplete);
    EXPECT_TRUE(Status(0).startsWith("Incomplete: converted ")) << Status(0).toStdString();
    const QStringList pictures = FilesMatching("cut_*.jpg");
    ASSERT_GT(pictures.size(), 20);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(pictures[i], "cut_" + TimeName(i * 40) + ".jpg");
    EXPECT_EQ(OutputOf(0), Path("cut_00-00-00.000.jpg"));
}

// Overwrite was to replace an earlier conversion, perhaps of the whole source:
// that file stays under its name and the cut-short output goes beside it.
TEST_F(RunVerdictTest, ASourceCutShortLeavesTheFileOverwriteWasToReplace) {
    ASSERT_NO_FATAL_FAILURE(AddWholeAndCut());
    model_.RemoveRow(0);
    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    const QString earlier = Path("cut.avi");
    {
        QFile file(earlier);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an earlier, whole conversion");
    }
    OutputFormat* avi = catalog_.FindById(40);
    ASSERT_EQ(avi->extension, "avi");

    ASSERT_NO_FATAL_FAILURE(Run(avi));
    EXPECT_EQ(StateOf(0), JobState::Incomplete);
    EXPECT_TRUE(QRegularExpression("^Incomplete: converted 00:00:0[0-3] of 00:00:06 \\(the "
                                   "source ends early\\) \\(saved as cut_1\\.avi; the earlier "
                                   "cut\\.avi was kept\\)$")
                    .match(Status(0))
                    .hasMatch())
        << Status(0).toStdString();
    EXPECT_EQ(Contents(earlier), "an earlier, whole conversion");
    EXPECT_EQ(OutputOf(0), Path("cut_1.avi"));
    EXPECT_EQ(model_.Item(0)->outputPath, Path("cut_1.avi"));
    EXPECT_GT(QFileInfo(Path("cut_1.avi")).size(), 1000);
    // Nothing is left aside.
    EXPECT_EQ(QDir(dir_.path()).entryList({"*cut*"}, QDir::Files | QDir::Hidden),
              (QStringList{"cut.avi", "cut.mp4", "cut_1.avi"}));
}

// The output folder removed while the pictures are written: nothing was
// saved, and the job says so.
TEST_F(RunVerdictTest, AnOutputFolderRemovedDuringTheRunFailsTheJob) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    settings_.DestOutputFolderOpt = OutputFolder::Specified;
    settings_.DestSpecifiedFolder = Path("out");
    UseTools(EngineThen("rm -rf \"$(dirname \"$(dirname \"$out\")\")\""));
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(StateOf(0), JobState::Failed);
    EXPECT_TRUE(Status(0).startsWith("Conversion failure")) << Status(0).toStdString();
    EXPECT_TRUE(model_.Item(0)->outputPath.isEmpty());

    // With every picture gone it failed; its statistics are no reason.
    settings_.DestOutputFolderOpt = OutputFolder::NextToSource;
    model_.RemoveRow(0);
    ASSERT_NO_FATAL_FAILURE(AddClip("b.mp4"));
    UseTools(EngineThen("rm -f \"$(dirname \"$out\")\"/b_*.jpg"));
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(StateOf(0), JobState::Failed);
    EXPECT_EQ(Status(0), "Conversion failure (the engine wrote no output)");
}

// The reason a failure shows is the engine's line that names the cause, and a
// job that cannot be done says why before any run.
TEST_F(RunVerdictTest, FailuresNameTheirCause) {
    ASSERT_NO_FATAL_FAILURE(AddClip("clip.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddMade(
        "sound.m4a", {"-f", "lavfi", "-i", "sine=sample_rate=22050", "-t", "1", "-c:a", "aac"}));
    // A name of 251 bytes and ".mp4": its pictures ("_01.jpg") take 258.
    const QString longName = QString(251, u'n') + ".mp4";
    ASSERT_TRUE(QFile::copy(SharedClip(), Path(longName)));
    ASSERT_GE(AddSourceFile(model_, Path(longName), probe_, 1), 0);

    struct Case {
        const char* what;
        int format;
        std::function<void(OutputFormat&)> set;
        QString clip, sound, longOne;
        JobState soundState;
    };
    const auto huge = [](OutputFormat& format) {
        format.VideoWidth = 32766;
        format.VideoHeight = 32766;
        format.VideoKeepAspect = false;
    };
    const QString noVideo = "No video stream to convert";
    const QString tooLong = "Failed to create file: the output name is longer than the file "
                            "system allows (258 bytes)";
    const Case cases[] = {
        {"pictures", 710, {}, WrittenStatus(25), noVideo, tooLong, JobState::Failed},
        {"animation", 75, {}, "clip.gif", noVideo, {}, JobState::Failed},
        {"too large",
         710,
         huge,
         "Conversion failure (Picture size 32766x32766 is invalid)",
         noVideo,
         {},
         JobState::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OutputFormat& format = *catalog_.FindById(c.format);
        const OutputFormat kept = format;
        if (c.set)
            c.set(format);
        ASSERT_NO_FATAL_FAILURE(Run(&format));
        format = kept;
        EXPECT_EQ(Status(0), c.clip);
        EXPECT_EQ(Status(1), c.sound);
        EXPECT_EQ(StateOf(1), c.soundState);
        if (!c.longOne.isEmpty()) {
            EXPECT_EQ(Status(2), c.longOne);
        }
        for (const QString& name : FilesMatching("*"))
            EXPECT_FALSE(name.startsWith("sound") && name != "sound.m4a") << name.toStdString();
        for (const QString& name : FilesMatching("clip_*.jpg"))
            QFile::remove(Path(name));
    }
}

// The end of a batch names what failed and what ended early, and calls each
// by what it is; five are listed, the rest counted.
TEST(BatchEndMessageTest, SaysFailedOrIncompleteAsTheJobsEnded) {
    const struct {
        std::vector<JobState> states;
        const char* headline;
        int listed;
        const char* more;
    } cases[] = {
        {{JobState::Succeeded, JobState::Succeeded}, nullptr, 0, ""},
        {{JobState::Failed, JobState::Succeeded}, "1 of 2 conversions failed.", 1, ""},
        {{JobState::Incomplete, JobState::Succeeded, JobState::Cancelled},
         "1 of 3 conversions are incomplete.",
         1,
         ""},
        {{JobState::Failed, JobState::Incomplete},
         "2 of 2 conversions failed or are incomplete.",
         2,
         ""},
        {std::vector<JobState>(7, JobState::Failed), "7 of 7 conversions failed.", 5,
         "and 2 more\n"},
    };
    for (const auto& c : cases) {
        SourceListModel model;
        std::vector<ConversionJob> jobs;
        for (const JobState state : c.states) {
            const int row = model.AppendRow(std::make_unique<SourceItem>(), "clip.mp4");
            ConversionJob job;
            job.row = model.index(row, 0);
            job.state = state;
            job.status = QStringLiteral("status");
            jobs.push_back(job);
        }
        const QString message = FailedJobsMessage(jobs, model);
        if (!c.headline) {
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            continue;
        }
        QString expected = QString::fromLatin1(c.headline) + "\n\n";
        for (int i = 0; i < c.listed; ++i)
            expected += QStringLiteral(": status\n");
        EXPECT_EQ(message, expected + c.more);
    }
}

} // namespace
