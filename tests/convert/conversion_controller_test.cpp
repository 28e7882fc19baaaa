// Whole batches with the real engine on tiny clips made at test time: what a
// person sees in the Status column and on disk afterwards.
#include "controller_fixture.h"
#include "convert/custom_group_entry.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Counts a row as running when its status is the start text "Initialize...", begins with '[' as a
// run position from FormatRunPosition does (for example "[01:05.004]"), or contains "% [". Final
// texts such as an output name, "Cancelled" or a failure match none of these, so a finished row
// stops counting.
bool IsRunningStatus(const QString& status) {
    return status == "Initialize..." || status.startsWith('[') || status.contains("% [");
}

TEST_F(ConversionControllerTest, ThreeSourcesToPicturesWithTwoRunsAtATime) {
    for (const QString name : {"a.mp4", "b.mp4", "c.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    // Two runs at a time with three sources means the third source has to wait for a free slot.
    settings_.ConversionThreads = 2;
    int mostRunning = 0;
    // The lambda recounts every row on each dataChanged, so mostRunning ends as the largest number
    // of rows that were running at any one change. It stays connected to model_ for the rest of
    // the test.
    QObject::connect(&model_, &QAbstractItemModel::dataChanged, [&] {
        int running = 0;
        for (int row = 0; row < model_.rowCount(); ++row)
            running += IsRunningStatus(Status(row)) ? 1 : 0;
        mostRunning = std::max(mostRunning, running);
    });

    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));

    // Exactly 2 shows two things: two runs did overlap, and the limit was never passed.
    EXPECT_EQ(mostRunning, 2);
    for (int row = 0; row < 3; ++row) {
        // Rows 0, 1 and 2 give the stems 'a', 'b' and 'c', which is the order the sources were
        // added in.
        const QString stem = QString(QChar(u'a' + row));
        // 25 pictures: two digits.
        EXPECT_EQ(Status(row), WrittenStatus(FilesMatching(stem + "_??.jpg").size()));
        // A sequence row records its first picture, numbered 01, as its output.
        EXPECT_EQ(OutputOf(row), Path(stem + "_01.jpg"));
        EXPECT_EQ(StateOf(row), JobState::Succeeded);
        // Only a lower bound on the picture count is checked here.
        EXPECT_GE(FilesMatching(stem + "_??.jpg").size(), 20);
    }
    // The batch sends one start and one end for the whole batch, not one per source.
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(frontEnd_.mainWindowEnabled);
    EXPECT_EQ(progressStatus_, "Converting 3 file(s) to JPG (image sequence)...");
    // The total is 1000 units per source: 3 × 1000 = 3000. A later test gets 4000 for four
    // sources.
    EXPECT_EQ(progress_, (std::pair<qint64, qint64>{3000, 3000}));
    EXPECT_TRUE(frontEnd_.shownInFileManager.endsWith("_01.jpg"));
    // A batch in which every run succeeds shows no message.
    EXPECT_TRUE(frontEnd_.messages.isEmpty());
}

TEST_F(ConversionControllerTest, FailuresShowTheEnginesReasonAndLeaveNoOutput) {
    ASSERT_NO_FATAL_FAILURE(AddClip("good.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddCorrupt("corrupt.mp4"));
    // A fixed time far in the past, so a copied date cannot be mistaken for the time the output
    // was written.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    QFile source(Path("good.mp4"));
    // QFile::setFileTime needs an open file, so the source is opened only to set its time.
    ASSERT_TRUE(source.open(QIODevice::ReadWrite));
    ASSERT_TRUE(source.setFileTime(old, QFileDevice::FileModificationTime));
    source.close();
    settings_.KeepDateModified = true;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110))); // MP4, beside the source

    // The output beside the source would be good.mp4, which is the source itself, so it takes the
    // name good_1.mp4.
    EXPECT_EQ(Status(0), "good_1.mp4");
    EXPECT_EQ(QFileInfo(Path("good_1.mp4")).lastModified(), old); // the source's date kept
    EXPECT_TRUE(Status(1).startsWith("Conversion failure (")) << Status(1).toStdString();
    EXPECT_TRUE(Status(1).endsWith(")"));
    // Being longer than the empty form proves the parentheses hold the engine's reason and are not
    // empty.
    EXPECT_GT(Status(1).size(), QString("Conversion failure ()").size());
    EXPECT_EQ(StateOf(0), JobState::Succeeded);
    EXPECT_EQ(StateOf(1), JobState::Failed);
    EXPECT_TRUE(OutputOf(1).isEmpty());
    // Only the corrupt source matches: no output, partial or not, named after it is left behind.
    EXPECT_EQ(FilesMatching("corrupt*"), QStringList{"corrupt.mp4"});
    // The corrupt source keeps its 4096 bytes, so nothing wrote over it.
    EXPECT_EQ(QFileInfo(Path("corrupt.mp4")).size(), 4096);
}

TEST_F(ConversionControllerTest, OverwriteNeverReplacesASourceOfTheBatch) {
    // x.avi's output would be x.mp4, which the batch still has to read.
    ASSERT_NO_FATAL_FAILURE(AddClip("x.avi"));
    ASSERT_NO_FATAL_FAILURE(AddClip("x.mp4"));
    // Overwrite would otherwise allow an existing target to be replaced.
    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110))); // MP4, beside the source

    // Row 0 (x.avi) still gets the renamed x_1.mp4 under Overwrite, because x.mp4 is a source of
    // the same batch.
    EXPECT_EQ(Status(0), "x_1.mp4");
    // Row 1 converts x.mp4 to MP4 beside itself, so its target is its own name. The row is
    // skipped, not failed.
    EXPECT_TRUE(Status(1).startsWith("Target file name is same")) << Status(1).toStdString();
    EXPECT_EQ(StateOf(1), JobState::Skipped);
    // x.mp4 still has the size of the clip it was copied from, so it was left untouched.
    EXPECT_EQ(QFileInfo(Path("x.mp4")).size(), QFileInfo(SharedClip()).size());
}

TEST_F(ConversionControllerTest, AnEmptyOutputIsAFailureAndIsDeleted) {
    ASSERT_NO_FATAL_FAILURE(AddClip("clip.mp4"));
    // Starting beyond the end: the engine succeeds and writes no byte.
    settings_.EnableSkipLength = true;
    // SkipLength is in milliseconds, as ConvertLength 2000 is two seconds in a later test. 100000
    // is 100 seconds, far past a clip of about one second.
    settings_.SkipLength = 100000;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(1030))); // AC3
    EXPECT_TRUE(Status(0).startsWith("Conversion failure")) << Status(0).toStdString();
    // The empty .ac3 file the engine made has been deleted.
    EXPECT_TRUE(FilesMatching("*.ac3").isEmpty());
}

TEST_F(ConversionControllerTest, CancelStopsTheRunsAndRemovesTheirOutput) {
    for (const QString name : {"a.mp4", "b.mp4", "c.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    // A picture of an earlier batch that this one's numbering does not reach.
    QFile earlier(Path("a_42.jpg"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("kept");
    earlier.flush(); // the time set below must be the last change
    // The time is set an hour in the past, before the batch starts.
    ASSERT_TRUE(earlier.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                    QFileDevice::FileModificationTime));
    earlier.close();
    settings_.ConversionThreads = 2;
    // The callback given to Run cancels the batch. With two threads, rows 0 and 1 are running and
    // row 2 is still waiting, as the checks below expect.
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710), false, [&] { controller_->Cancel(); }));

    EXPECT_EQ(Status(0), "Cancelled");
    EXPECT_EQ(Status(1), "Cancelled");
    EXPECT_EQ(Status(2), ""); // still queued
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(StateOf(row), JobState::Cancelled);
    EXPECT_TRUE(summary_.cancelled);
    // The outputs go once the killed runs are gone.
    QElapsedTimer waited;
    waited.start();
    // Waits up to 10 s in 20 ms rounds of event processing, because the outputs are removed only
    // after the killed processes end. The limit is one file because a_42.jpg must stay.
    while (FilesMatching("*.jpg").size() > 1 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(FilesMatching("*.jpg"), QStringList{"a_42.jpg"});
    EXPECT_EQ(FilesMatching("*.mp4"), (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
    // The cancelled batch still ends exactly once and enables the main window again.
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(frontEnd_.mainWindowEnabled);
    EXPECT_TRUE(frontEnd_.shownInFileManager.isEmpty()); // no end-of-batch action

    // The cancelled runs' last reports belong to no later batch.
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    // Each row shows the new batch's result. A late report from a killed run would have replaced
    // this text.
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(Status(row).endsWith(" pictures in " + dir_.path()))
            << Status(row).toStdString();
}

TEST_F(ConversionControllerTest, CancelWithFourRunsReturnsAtOnceAndANewBatchTakesNoOldEnd) {
    for (const QString name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    settings_.ConversionThreads = 4;
    // The second argument limits the batch to selected rows and the third joins the sources into
    // one file, as the refusal messages in RefusedCommandsOpenNoProgressWindow show.
    controller_->Start(catalog_.FindById(710), false, false);
    ASSERT_TRUE(controller_->IsBusy());
    controller_->Cancel();
    // Over at once: the killed runs are reaped as their ends come.
    EXPECT_FALSE(controller_->IsBusy());
    EXPECT_EQ(ended_, 1);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(Status(row), "Cancelled");

    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    // The summary of the new batch does not take over the cancelled flag.
    EXPECT_FALSE(summary_.cancelled);
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(StateOf(row), JobState::Succeeded) << Status(row).toStdString();
        EXPECT_TRUE(OutputOf(row).endsWith("_01.jpg")) << OutputOf(row).toStdString();
        EXPECT_TRUE(QFileInfo::exists(OutputOf(row)));
    }
    // Progress reaches 4000 of 4000, 1000 per source. The old runs' ends added nothing to it.
    EXPECT_EQ(progress_, (std::pair<qint64, qint64>{4000, 4000}));
}

TEST_F(ConversionControllerTest, ClosingDuringABatchEndsItsRunsAndRemovesTheirOutput) {
    for (const QString name : {"a.mp4", "b.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    // With one thread, a runs and b waits in the queue.
    settings_.ConversionThreads = 1;
    controller_->Start(catalog_.FindById(710), false, false);
    ASSERT_TRUE(controller_->IsBusy());
    // More threads asked for just before the window closes: b must not start.
    QMetaObject::invokeMethod(controller_.get(), "SetThreads", Qt::QueuedConnection, Q_ARG(int, 2));
    // Destroying the controller while it is busy stands for the main window closing.
    controller_.reset();
    EXPECT_TRUE(FilesMatching("*.jpg").isEmpty());
    QElapsedTimer waited;
    waited.start();
    // Waits up to a second for any picture to appear. One would mean a run outlived the controller
    // or b was started.
    while (waited.elapsed() < 1000 && FilesMatching("*.jpg").isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(FilesMatching("*.jpg").isEmpty());
}

TEST_F(ConversionControllerTest, FewerThreadsHoldBackNewRunsUntilTheActiveOnesEnd) {
    for (const QString name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    settings_.ConversionThreads = 4;
    // SetThreads(1) is called during the batch, while up to four runs are active.
    ASSERT_NO_FATAL_FAILURE(
        Run(catalog_.FindById(710), false, [&] { controller_->SetThreads(1); }));

    // SetThreads also stores the new count in the settings.
    EXPECT_EQ(settings_.ConversionThreads, 1);
    int ended = 0;
    // statusLog_ holds every status change in order. The loop counts how many of rows 0–3 had
    // reached their final " pictures in " text before row 4 showed "Initialize...".
    for (const auto& [row, status] : statusLog_) {
        if (row < 4 && status.contains(" pictures in "))
            ++ended;
        if (row == 4 && status == "Initialize...") {
            EXPECT_EQ(ended, 4) << "the fifth job started while others ran";
        }
    }
    // The fifth job still runs once the others have ended.
    EXPECT_EQ(OutputOf(4), Path("e_01.jpg"));
    EXPECT_EQ(Status(4), WrittenStatus(FilesMatching("e_??.jpg").size()));
}

TEST_F(ConversionControllerTest, ACustomGroupRunsItsFormatsBelowEachSource) {
    ASSERT_NO_FATAL_FAILURE(AddClip("clip.mp4"));
    settings_.ConversionThreads = 1;
    // The id marked none matches no format, so the group yields three rows for its formats.
    const CustomFormat group{"Sound", {1160, 1090, 1070, 99999}}; // MP3, FLAC, AU, none
    OutputFormat entry = CustomGroupEntry(group, 0);

    // Two batches are run, so the second has to remove the first's group rows. The count stays 4
    // instead of growing to 7.
    for (int batch = 0; batch < 2; ++batch) {
        statusLog_.clear();
        ASSERT_NO_FATAL_FAILURE(Run(&entry));
        // The rows of an earlier batch's group go before new ones come.
        ASSERT_EQ(model_.rowCount(), 4);
        // The format rows are ordered AU, FLAC, MP3, not in the order the group lists them.
        EXPECT_EQ(model_.CellText(1, SourceListModel::ColumnFile), "   to AU");
        EXPECT_EQ(model_.CellText(2, SourceListModel::ColumnFile), "   to FLAC");
        EXPECT_EQ(model_.CellText(3, SourceListModel::ColumnFile), "   to MP3");
        QList<int> startOrder;
        for (const auto& [row, status] : statusLog_) {
            if (status == "Initialize...")
                startOrder.append(row);
        }
        // The format rows start from top to bottom, one at a time, since one thread is set.
        EXPECT_EQ(startOrder, (QList<int>{1, 2, 3}));
    }
    // The source row itself is not converted and keeps an empty status.
    EXPECT_EQ(Status(0), "");
    EXPECT_EQ(Status(1), "clip_1.au");
    EXPECT_EQ(Status(2), "clip_1.flac");
    EXPECT_EQ(Status(3), "clip_1.mp3");
}

TEST_F(ConversionControllerTest, ACommandDuringTheShutdownCountdownRunsABatchOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    // A checked shutdown makes the end of the batch count down, and the countdown processes
    // events.
    frontEnd_.shutDownChecked = true;
    // The countdown lets events in: "Convert All to One" is given there.
    frontEnd_.onCountdown = [&] {
        // Clearing both the shutdown and the hook means the second batch's end starts no countdown
        // and does not re-enter this lambda.
        frontEnd_.shutDownChecked = false;
        frontEnd_.onCountdown = nullptr;
        settings_.NormalizeFile = true;
        settings_.RotateFlip = PictureTurn::Clockwise;
        // joinedTarget stands for the file picked in the save dialog of a joined conversion.
        frontEnd_.joinedTarget = Path("joined.mp4");
        controller_->Start(catalog_.FindById(110), false, true);
    };
    QEventLoop loop;
    int ended = 0;
    // The loop quits on the second BatchEnded: one for the AVI batch and one for the joined batch
    // started inside the countdown.
    QObject::connect(controller_.get(), &ConversionController::BatchEnded, [&] {
        if (++ended == 2)
            loop.quit();
    });
    // If the second end never comes, this timer quits the loop after 60 s and the ended count
    // check then fails.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    controller_->Start(catalog_.FindById(40), false, false); // AVI
    loop.exec();

    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(controller_->IsBusy());
    // Row 0 shows the joined batch's output, which was started last.
    EXPECT_EQ(Status(0), "joined.mp4");
    EXPECT_TRUE(QFileInfo::exists(Path("joined.mp4")));
    // The rotation chosen for the joined batch is still in the settings after it ends.
    EXPECT_EQ(settings_.RotateFlip, PictureTurn::Clockwise);
    EXPECT_EQ(FilesMatching("*.ts"), QStringList()); // no intermediate left
}

TEST_F(ConversionControllerTest, AMissingEngineIsNamedOnEveryRow) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddClip("b.mp4"));
    ToolPaths missing = tools_;
    // The engine path points into a folder that does not exist.
    missing.enginePath = Path("gone/mervane");
    UseTools(missing);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110)));
    for (int row = 0; row < 2; ++row) {
        // Every row gives the reinstall text, not an engine reason, because no engine could be
        // started.
        EXPECT_EQ(Status(row), "Conversion failure (Some files of the program are missing or "
                               "corrupted. Please reinstall the program)");
    }
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(FilesMatching("*_1.mp4").isEmpty());
    // One message at the end tells it; no folder opens, as nothing was written.
    ASSERT_EQ(frontEnd_.messages.size(), 1);
    // The message is "N of M conversions failed." and a blank line, then one "source: status" line
    // for each failed row.
    EXPECT_EQ(frontEnd_.messages[0].text,
              "2 of 2 conversions failed.\n\na.mp4: " + Status(0) + "\nb.mp4: " + Status(1) + "\n");
    EXPECT_EQ(frontEnd_.messages[0].icon, ConversionFrontEnd::Icon::Warning);
    EXPECT_TRUE(frontEnd_.shownInFileManager.isEmpty());

    // A machine asked to shut down counts down first; the message waits for the
    // countdown to be stopped.
    frontEnd_.shutDownChecked = true;
    // -1 means the countdown never ran.
    qsizetype messagesAtCountdown = -1;
    frontEnd_.onCountdown = [&] { messagesAtCountdown = frontEnd_.messages.size(); };
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110)));
    // At the countdown only the first batch's message had been shown. The second batch's message
    // comes after the countdown, as the final count of 2 shows.
    EXPECT_EQ(messagesAtCountdown, 1);
    EXPECT_EQ(frontEnd_.messages.size(), 2);
}

// An engine built without the tone-mapping filters still converts a PQ source,
// and the row says its colours were not converted; Debian's engine converts them.
TEST_F(ConversionControllerTest, AnHdrSourceTheEngineCannotToneMapSaysSo) {
    QString error;
    // "smpte2084" is the PQ transfer the test name refers to.
    ASSERT_TRUE(MakeClip(dir_.path(), "hdr.mp4", HighDynamicRangeRed("smpte2084"), &error))
        << error.toStdString();
    ASSERT_GE(AddSourceFile(model_, Path("hdr.mp4"), probe_, 1), 0);
    // The same engine, but for its filter list, which lacks zscale.
    QFile script(Path("without-zscale/mervane"));
    ASSERT_TRUE(QDir().mkpath(Path("without-zscale")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "case \"$*\" in *-filters*) echo ' .S. tonemap  V->V  Tone mapping.'; exit 0;; "
                 "esac\n"
                 "exec '" +
                 tools_.enginePath.toUtf8() + "' \"$@\"\n");
    script.close();
    // The owner-execute bit lets the script run as the engine.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    ToolPaths withoutZscale = tools_;
    withoutZscale.enginePath = script.fileName();

    const struct {
        ToolPaths tools;
        QString status;
    } cases[] = {
        {withoutZscale, WrittenStatus(25) + " (HDR source: colours not converted)"},
        {tools_, WrittenStatus(25)},
    };
    // With Overwrite, the second case writes hdr_01 to hdr_25 again instead of renamed names, so
    // the count of 25 holds in both cases.
    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    for (const auto& c : cases) {
        UseTools(c.tools);
        ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
        EXPECT_EQ(Status(0), c.status);
        EXPECT_EQ(StateOf(0), JobState::Succeeded);
        EXPECT_EQ(FilesMatching("hdr_??.jpg").size(), 25);
    }
}

// A converter that writes part of its output and exits 1: the run failed, whatever
// it left on disk, and the partial file goes.
TEST_F(ConversionControllerTest, ANonZeroExitIsAFailureEvenWithAnOutputWritten) {
    const QString standIn = FailingConverter();
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));

    struct Case {
        int formatId;
        bool theoraTool;
        const char* output;
    };
    // One case runs MP4 through the engine. The other uses format 155, whose output a.ogv comes
    // from the theora tool, so each tool's exit status is checked.
    for (const Case& c : {Case{110, false, "a_1.mp4"}, Case{155, true, "a.ogv"}}) {
        SCOPED_TRACE(c.output);
        ToolPaths tools = tools_;
        (c.theoraTool ? tools.theoraToolPath : tools.enginePath) = standIn;
        UseTools(tools);
        ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(c.formatId)));
        // The reason names the exit status even though output was written.
        EXPECT_EQ(Status(0), "Conversion failure (exit status 1)");
        EXPECT_EQ(StateOf(0), JobState::Failed);
        EXPECT_FALSE(QFile::exists(Path(c.output)));
    }
}

// Overwrite keeps the old file until its replacement is complete: a failed or
// cancelled run puts it back, a run that succeeded replaces it.
TEST_F(ConversionControllerTest, OverwriteKeepsTheOldFileUntilItsReplacementIsComplete) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    // A specified output folder is used here, so everything the run leaves can be listed apart
    // from the source.
    settings_.DestOutputFolderOpt = OutputFolder::Specified;
    settings_.DestSpecifiedFolder = Path("out");
    ASSERT_TRUE(QDir().mkpath(Path("out")));
    const QString old = Path("out/a.mp4");
    const auto writeOld = [&] {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    };
    // Hidden and system entries are included, so a kept-aside copy or temporary file would show in
    // the listing.
    const auto leftInOut = [&] {
        return QDir(Path("out"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };

    ASSERT_NO_FATAL_FAILURE(writeOld());
    ToolPaths failing = tools_;
    failing.enginePath = FailingConverter();
    UseTools(failing);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110)));
    EXPECT_EQ(StateOf(0), JobState::Failed);
    // After the failure the old file is back with its three bytes, and it is alone in the folder.
    EXPECT_EQ(Contents(old), "old");
    EXPECT_EQ(leftInOut(), QStringList{"a.mp4"});

    UseTools(tools_);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110), false, [&] { controller_->Cancel(); }));
    EXPECT_EQ(StateOf(0), JobState::Cancelled);
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 10 s until the killed run's leftovers are gone and only one entry remains.
    while (leftInOut().size() > 1 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Contents(old), "old");
    EXPECT_EQ(leftInOut(), QStringList{"a.mp4"});

    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110)));
    EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
    // More than 1000 bytes, against the three of "old", shows the success replaced it.
    EXPECT_GT(QFileInfo(old).size(), 1000);
    EXPECT_EQ(leftInOut(), QStringList{"a.mp4"});
}

// A sequence is known by its numbered pictures: an earlier one, a picture edited
// since among them, is never written over unless the person chose Overwrite.
TEST_F(ConversionControllerTest, AnEarlierPictureSequenceIsKeptUnderSkipAndRename) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    // Two pictures named like the start of a_'s sequence make an earlier sequence exist.
    for (const QString name : {"a_01.jpg", "a_02.jpg"}) {
        QFile picture(Path(name));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("mine");
    }
    settings_.TargetExistsOpt = IfTargetExists::Skip;
    // Under Skip, the existing sequence makes the whole row skip.
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(Status(0), "Target exists and skipped");

    settings_.TargetExistsOpt = IfTargetExists::Rename;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    // Under Rename, the new sequence takes the stem a_1, so its pictures start at a_1_01.jpg.
    EXPECT_EQ(OutputOf(0), Path("a_1_01.jpg"));
    EXPECT_EQ(Status(0), WrittenStatus(FilesMatching("a_1_*.jpg").size()));
    EXPECT_GT(FilesMatching("a_1_*.jpg").size(), 2);
    // The earlier pictures keep their own content.
    EXPECT_EQ(Contents(Path("a_01.jpg")), "mine");
    EXPECT_EQ(Contents(Path("a_02.jpg")), "mine");
}

// An output folder that cannot be made sends the output to the Documents folder,
// and the row says so and why.
TEST_F(ConversionControllerTest, AnOutputSavedInDocumentsInsteadSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    // A plain file called blocker makes the folder blocker/out impossible to create.
    QFile blocker(Path("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    settings_.DestOutputFolderOpt = OutputFolder::Specified;
    settings_.DestSpecifiedFolder = Path("blocker/out");
    // This setting allows falling back to Documents when the folder cannot be made.
    settings_.OutputFiles2MyDocuments = true;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110)));
    EXPECT_EQ(StateOf(0), JobState::Succeeded);
    EXPECT_EQ(Status(0), "a.mp4 (saved in Documents: Failed to create folder \"" +
                             Path("blocker/out") + "\")");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(model_.Item(0)->outputPath, documents + "/a.mp4");
    EXPECT_GT(QFileInfo(documents + "/a.mp4").size(), 1000);
    // The output lands in the real Documents folder, outside dir_, so the test removes it itself.
    QFile::remove(documents + "/a.mp4");
}

// Overwrite keeps every picture of an earlier sequence until the new one is
// complete: a run that fails after writing them all puts them back, one that
// succeeds replaces the whole earlier sequence.
TEST_F(ConversionControllerTest, OverwriteKeepsAnEarlierPictureSequenceUntilTheNewOneIsComplete) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    QStringList earlier; // one second at 25 frames a second is a_01 to a_25
    // 30 pictures: a_26 to a_30 lie past the end of the 25 the new run writes.
    for (int number = 1; number <= 30; ++number) {
        earlier.append(QStringLiteral("a_%1.jpg").arg(number, 2, 10, QLatin1Char('0')));
        QFile picture(Path(earlier.back()));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write("mine");
    }
    const auto pictures = [&] { return FilesMatching("a_*.jpg"); };
    const auto allMine = [&] {
        return std::all_of(earlier.begin(), earlier.end(),
                           [&](const QString& name) { return Contents(Path(name)) == "mine"; });
    };
    // The sorted listing, hidden files included, must be exactly the source plus the earlier
    // pictures: no backup or temporary file is left.
    const auto nothingHidden = [&] {
        return QDir(dir_.path())
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name) ==
               QStringList{"a.mp4"} + earlier;
    };

    // The whole new sequence written, then a failure.
    const QString failsAtTheEnd = Path("fails-at-the-end.sh");
    QFile script(failsAtTheEnd);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script runs the real engine to the end, so the whole new sequence is written, then exits
    // 1.
    script.write("#!/bin/sh\n\"" + QFile::encodeName(tools_.enginePath) + "\" \"$@\"\nexit 1\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    ToolPaths failing = tools_;
    failing.enginePath = failsAtTheEnd;
    UseTools(failing);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(StateOf(0), JobState::Failed) << Status(0).toStdString();
    EXPECT_EQ(pictures(), earlier);
    EXPECT_TRUE(allMine());
    // The script sits in dir_ and would break the exact listing, so it is removed first.
    QFile::remove(failsAtTheEnd);
    EXPECT_TRUE(nothingHidden());

    UseTools(tools_);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710), false, [&] { controller_->Cancel(); }));
    EXPECT_EQ(StateOf(0), JobState::Cancelled);
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 10 s until the originals are back and nothing is hidden.
    while (!(allMine() && nothingHidden()) && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(allMine());
    EXPECT_TRUE(nothingHidden());

    // A success replaces the whole earlier sequence, also the pictures past its end.
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(Status(0), WrittenStatus(25));
    // Only a_01 to a_25 remain, and a_26 to a_30 of the earlier sequence are gone too.
    EXPECT_EQ(pictures(), earlier.first(25));
    for (const QString& name : pictures())
        EXPECT_NE(Contents(Path(name)), "mine") << name.toStdString();
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"a.mp4"} + earlier.first(25));
}

// 250 pictures of ten seconds, then again under Overwrite with only two seconds
// converted: the 50 new pictures are all that is left of the sequence.
TEST_F(ConversionControllerTest, OverwriteOfAShorterSequenceLeavesOnlyTheNewPictures) {
    QString error;
    // A 10-second lavfi test pattern at 25 frames a second, which converts to 10 × 25 = 250
    // pictures.
    ASSERT_TRUE(MakeClip(
        dir_.path(), "ten.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "10", "-c:v", "mpeg4"}, &error))
        << error.toStdString();
    ASSERT_GE(AddSourceFile(model_, Path("ten.mp4"), probe_, 1), 0);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    ASSERT_EQ(FilesMatching("ten_*.jpg").size(), 250);

    settings_.TargetExistsOpt = IfTargetExists::Overwrite;
    settings_.EnableConvertLength = true;
    // 2000 ms at 25 frames a second gives 50 pictures.
    settings_.ConvertLength = 2000;
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(710)));
    EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
    EXPECT_EQ(Status(0), WrittenStatus(50));
    QStringList fifty;
    for (int number = 1; number <= 50; ++number)
        fifty.append(QStringLiteral("ten_%1.jpg").arg(number, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(FilesMatching("ten_*.jpg"), fifty);
    // The listing holds only the source and the 50 new pictures. None of ten_051 to ten_250 is
    // left.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"ten.mp4"} + fifty)
        << "nothing of the earlier sequence is left aside";
}

TEST_F(ConversionControllerTest, RefusedCommandsOpenNoProgressWindow) {
    using Icon = ConversionFrontEnd::Icon;
    const CustomFormat group{"Group", {710}};
    OutputFormat groupEntry = CustomGroupEntry(group, 0);
    frontEnd_.joinedTarget = Path("joined.mp4");

    // The list is still empty here.
    controller_->Start(catalog_.FindById(710), false, false);
    EXPECT_EQ(frontEnd_.messages.value(0).text, "There aren't files in list.");
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    // Selected-only with nothing selected is refused.
    controller_->Start(catalog_.FindById(710), true, false);
    EXPECT_EQ(frontEnd_.messages.value(1).text, "You should select a file at least.");
    controller_->Start(catalog_.FindById(710), false, true);
    EXPECT_EQ(frontEnd_.messages.value(2).text,
              "Image Sequence Format is not supported for \"Convert to One\".\n\n");
    EXPECT_EQ(frontEnd_.messages.value(2).icon, Icon::Warning);
    // A custom group cannot be joined into one file.
    controller_->Start(&groupEntry, false, true);
    EXPECT_TRUE(frontEnd_.messages.value(3).text.startsWith("Customized Output Format"));
    // This format is refused for joining with an information icon, not a warning.
    controller_->Start(catalog_.FindById(135), false, true);
    EXPECT_TRUE(frontEnd_.messages.value(4).text.startsWith("OGG/OGM/OGV (optimized)"));
    EXPECT_EQ(frontEnd_.messages.value(4).icon, Icon::Information);
    const CustomFormat empty{"Nothing", {99999}};
    // The same entry now points at a group whose only id matches no format.
    groupEntry.customFormat = &empty;
    controller_->Start(&groupEntry, false, false);
    EXPECT_TRUE(frontEnd_.messages.value(5).text.contains("custom format \"Nothing\""));
    // The joined target is a source itself.
    frontEnd_.joinedTarget = Path("a.mp4"); // a source itself
    controller_->Start(catalog_.FindById(110), false, true);
    EXPECT_TRUE(frontEnd_.messages.value(6).text.startsWith("Target file name is same"));
    // The source's size is unchanged, so nothing was written to it.
    EXPECT_EQ(QFileInfo(Path("a.mp4")).size(), QFileInfo(SharedClip()).size());
    frontEnd_.joinedTarget.clear(); // the save dialog cancelled
    controller_->Start(catalog_.FindById(110), false, true);
    // A cancelled save dialog ends the command with no message, so the count stays at seven.
    EXPECT_EQ(frontEnd_.messages.size(), 7);
    // None of the eight commands started a batch or changed the row's state.
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(StateOf(0), JobState::None);
    EXPECT_FALSE(QFileInfo::exists(Path("joined.mp4")));
}

// A stager as the built-in readers are: a real copy made in small pieces, with
// progress, that removes what it wrote when asked to stop.
StageOutcome CopyStager(const SourceItem& item, QString* stagedFile, QString* message,
                        const std::function<bool(int)>& progress) {
    // Any path containing "unreadable" fails before a file is opened.
    if (item.path.contains("unreadable")) {
        *message = "the file cannot be read";
        return StageOutcome::Failed;
    }
    QFile from(item.path);
    // The staged copy is made beside the source under the name "<source>.staged.mp4".
    QFile to(item.path + ".staged.mp4");
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly)) {
        *message = "cannot copy";
        return StageOutcome::Failed;
    }
    // max(1, …) keeps an empty source from dividing by zero.
    const qint64 size = std::max<qint64>(1, from.size());
    while (!from.atEnd()) {
        to.write(from.read(4096));
        // The percentage written so far, for example 4096 of 8192 bytes gives 50. A false return
        // from progress stops the copy and removes the partial file.
        if (!progress(int(to.pos() * 100 / size))) {
            to.remove();
            *message = "Cancelled";
            return StageOutcome::Cancelled;
        }
    }
    *stagedFile = to.fileName();
    return StageOutcome::Staged;
}

TEST_F(ConversionControllerTest, StagingRunsOffTheLoopAndTheBatchReadsTheStagedFiles) {
    for (const QString name : {"a.mp4", "unreadable.mp4", "c.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    for (int row = 0; row < 3; ++row)
        model_.Item(row)->needsStaging = true;
    controller_->SetStager(CopyStager);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(1030))); // AC3

    // Each source gets one loading text, including the one that fails.
    EXPECT_EQ(frontEnd_.busyTexts,
              (QStringList{"Loading a.mp4...", "Loading unreadable.mp4...", "Loading c.mp4..."}));
    EXPECT_EQ(frontEnd_.busyPercents.value(frontEnd_.busyPercents.size() - 1), 100);
    // The busy window closes once for the whole loading phase.
    EXPECT_EQ(frontEnd_.busyClosed, 1);
    EXPECT_TRUE(statusLog_.contains({0, "Loading OK"}));
    EXPECT_EQ(Status(0), "a.ac3"); // named after the source, read from its staged copy
    // A staging failure shows as "Error: " followed by the stager's message.
    EXPECT_EQ(Status(1), "Error: the file cannot be read");
    EXPECT_EQ(StateOf(1), JobState::Failed);
    EXPECT_EQ(Status(2), "c.ac3");
    EXPECT_TRUE(model_.Item(0)->staged);
    EXPECT_TRUE(QFileInfo::exists(model_.Item(0)->stagedFile));
    EXPECT_EQ(started_, 1);
    EXPECT_EQ(ended_, 1);
    // Only the two sources that were staged are counted for conversion.
    EXPECT_EQ(progressStatus_, "Converting 2 file(s) to AC3...");

    EXPECT_EQ(planned_.size(), 2); // a job planned for each run

    // A batch whose jobs all end at their start still ends the command once.
    planned_.clear();
    // With the dry run on, the jobs are planned and then end at their start.
    controller_->SetDryRun(true);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(1030)));
    // 3 + 1 = 4 texts: a and c are still staged, so only the unreadable source is loaded again.
    EXPECT_EQ(frontEnd_.busyTexts.size(), 4); // only the unreadable one was tried again
    EXPECT_EQ(planned_.size(), 2);
    // The dry-run batch still starts and ends the command once.
    EXPECT_EQ(started_, 2);
    EXPECT_EQ(ended_, 2);
}

TEST_F(ConversionControllerTest, CancelWhileStagingAbandonsTheCommand) {
    for (const QString name : {"a.mp4", "b.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    for (int row = 0; row < 2; ++row)
        model_.Item(row)->needsStaging = true;
    controller_->SetStager(CopyStager);
    // Cancel as the second source starts loading.
    frontEnd_.onBusy = [&] {
        // The second loading text means b has just started staging.
        if (frontEnd_.busyTexts.size() == 2)
            controller_->Cancel();
    };
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(1030)));

    // Row 0 keeps its loading result, since no conversion started.
    EXPECT_EQ(Status(0), "Loading OK");
    EXPECT_EQ(Status(1), "Cancelled");
    EXPECT_EQ(StateOf(1), JobState::Cancelled);
    EXPECT_FALSE(model_.Item(1)->staged);
    EXPECT_FALSE(QFileInfo::exists(Path("b.mp4.staged.mp4"))); // the partial copy is gone
    EXPECT_TRUE(QFileInfo::exists(Path("a.mp4.staged.mp4")));  // kept for the next command
    // Loading was cancelled before any batch started, yet the command still ends once.
    EXPECT_EQ(started_, 0);
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(summary_.cancelled);
    EXPECT_TRUE(frontEnd_.mainWindowEnabled);
    EXPECT_TRUE(FilesMatching("*.ac3").isEmpty());
}

// A DVD title's joined copy is as large as the title: it goes when the command
// that made it ends, however it ends, and the next command joins the title anew.
// Other staged sources keep theirs for the next command.
TEST_F(ConversionControllerTest, ADvdTitlesCopyGoesWhenItsCommandEnds) {
    for (const QString name : {"a.mp4", "b.mp4", "c.mp4"})
        ASSERT_NO_FATAL_FAILURE(AddClip(name));
    for (int row = 0; row < 3; ++row)
        model_.Item(row)->needsStaging = true;
    for (int row = 0; row < 2; ++row) {
        SourceItem& title = *model_.Item(row);
        // Rows 0 and 1 become DVD titles numbered 1 and 2. Row 2 stays a staged ordinary source.
        title.kind = KindDvdTitle;
        title.titleNumber = row + 1;
        title.dvdFolder = dir_.path() + '/';
    }
    controller_->SetStager(CopyStager);
    const QStringList copies{Path("a.mp4.staged.mp4"), Path("b.mp4.staged.mp4")};
    bool cancelAtStart = false;
    // Cancel is posted with a zero timer, so it runs after the job start has been handled.
    QObject::connect(controller_.get(), &ConversionController::JobStarted, [&] {
        if (cancelAtStart)
            QTimer::singleShot(0, controller_.get(), &ConversionController::Cancel);
    });
    const struct {
        const char* way;
        bool cancelWhileLoading;
        bool cancelWhileRunning;
        QString firstStatus;
    } ways[] = {
        {"the batch ends", false, false, "DVD_Title_1.ac3"},
        {"cancelled while running", false, true, "Cancelled"},
        {"cancelled while loading the second title", true, false, "Loading OK"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // busyTexts keeps growing across the ways, so loads marks where this round starts. loads +
        // 2 is this round's second title.
        const qsizetype loads = frontEnd_.busyTexts.size();
        frontEnd_.onBusy = [&] {
            if (way.cancelWhileLoading && frontEnd_.busyTexts.size() == loads + 2)
                controller_->Cancel();
        };
        cancelAtStart = way.cancelWhileRunning;
        ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(1030))); // AC3
        EXPECT_EQ(frontEnd_.busyTexts.value(loads), "Loading DVD Title 1...");
        // The way the batch ends decides the first row's status, for example the title-based name
        // DVD_Title_1.ac3 when it finishes.
        EXPECT_EQ(Status(0), way.firstStatus);
        for (int row = 0; row < 2; ++row) {
            EXPECT_FALSE(model_.Item(row)->staged) << row;
            EXPECT_TRUE(model_.Item(row)->stagedFile.isEmpty()) << row;
            EXPECT_FALSE(QFileInfo::exists(copies[row])) << row;
        }
        // The ordinary staged source keeps its copy after every way.
        EXPECT_TRUE(model_.Item(2)->staged);
        EXPECT_TRUE(QFileInfo::exists(model_.Item(2)->stagedFile));
    }
}

TEST(FormatRunPositionTest, MinutesBelowAnHourAndHoursFromThen) {
    EXPECT_EQ(FormatRunPosition(0), "[00:00.000]");
    // 65004 ms is 1 min, 5 s and 4 ms.
    EXPECT_EQ(FormatRunPosition(65004), "[01:05.004]");
    // 3599999 ms is the last value shown without hours.
    EXPECT_EQ(FormatRunPosition(3599999), "[59:59.999]");
    // 3725004 ms is 1 h, 2 min and 5.004 s.
    EXPECT_EQ(FormatRunPosition(3725004), "[01:02:05.004]");
    // 100 h shows that the hours are not limited to two digits.
    EXPECT_EQ(FormatRunPosition(360000000), "[100:00:00.000]");
}

} // namespace
