// The adding batch on real files: probes on a pool of threads, rows in the
// order of the paths.
#include "engine/tool_paths.h"
#include "media/add_source_batch.h"
#include "media/search_folder.h"
#include "media/source_list_model.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"
#include "support/shell_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Each test gets its own temporary folder holding tone.wav, a one-second sine at 22050 Hz made by
// MakeClip, and an empty list. The probe is chosen from the tools found.
class AddSourceBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The asserts here stop the test when the folder or the clip cannot be made, before any
        // test body runs on them.
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(MakeClip(dir_.path(), "tone.wav",
                             {"-f", "lavfi", "-i", "sine=sample_rate=22050", "-t", "1"}, &error))
            << error.toStdString();
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    // count names: the prefix, a number of three digits, the extension.
    static QStringList Numbered(const QString& prefix, int count, const QString& extension) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(prefix + QStringLiteral("%1.").arg(i, 3, 10, QChar('0')) + extension);
        return names;
    }
    // Copies of the clip under the names; their paths.
    QStringList Copies(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            // EXPECT rather than ASSERT: a failed copy is reported, and the remaining names are
            // still copied and returned.
            EXPECT_TRUE(QFile::copy(Path("tone.wav"), Path(name)));
            paths.append(Path(name));
        }
        return paths;
    }
    // Unreadable files under the names; their paths.
    QStringList Unreadable(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            EXPECT_TRUE(WriteFile(Path(name), "not a medium\n"));
            paths.append(Path(name));
        }
        return paths;
    }
    // Starts the batch and runs an event loop until Finished arrives. A batch that never finishes
    // leaves the test hanging here.
    void Run(AddSourceBatch& batch, const QStringList& paths) {
        QEventLoop loop;
        QObject::connect(&batch, &AddSourceBatch::Finished, &loop, &QEventLoop::quit);
        batch.Start(paths);
        loop.exec();
        EXPECT_FALSE(batch.IsRunning());
    }
    // The paths of the list's rows, from the first row down.
    QStringList RowPaths() const {
        QStringList paths;
        for (int row = 0; row < list_.rowCount(); ++row)
            paths.append(list_.Item(row)->path);
        return paths;
    }

    QTemporaryDir dir_;
    ToolPaths tools_ = ToolPaths::Locate();
    MediaProbe probe_ = MediaProbe::Choose(tools_);
    SourceListModel list_;
};

TEST_F(AddSourceBatchTest, AppendsRowsInTheOrderOfThePathsWhateverThePoolFinishesFirst) {
    const QStringList good = Copies({"c.wav", "a.wav", "Track01.wav", "b.wav", "A.wav"});
    const QStringList bad = Unreadable({"bad.mp4"});
    ASSERT_EQ(QProcess::execute("mkfifo", {Path("pipe.wav")}), 0);
    // Each case runs with one probing thread and with four. With four, probes may end out of
    // order, so rows in path order show the batch itself keeps that order.
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        // Rows are cleared so that each thread count starts from an empty list.
        list_.RemoveAllRows();
        AddSourceBatch first(list_, probe_, 1);
        first.SetThreadCount(threads);
        // c.wav and a.wav become rows first, so that the next batch can name one of them again.
        Run(first, {good[0], good[1]});

        // Duplicates of rows already there, and within the batch, are refused
        // silently; failures are counted; a pipe does not hold the batch up.
        const QStringList paths = {
            good[2], bad[0], good[0], Path("pipe.wav"), good[3], good[2], Path("./sub/../b.wav"),
            good[4]};
        AddSourceBatch batch(list_, probe_, 1);
        batch.SetThreadCount(threads);
        QSignalSpy progress(&batch, &AddSourceBatch::Progress);
        QSignalSpy finished(&batch, &AddSourceBatch::Finished);
        Run(batch, paths);

        EXPECT_EQ(RowPaths(), (QStringList{good[0], good[1], good[2], good[3], good[4]}));
        // One Progress for every path, repeats included, numbered 1 to 8 out of 8. The pipe is the
        // fourth.
        ASSERT_EQ(progress.size(), paths.size());
        for (int i = 0; i < progress.size(); ++i) {
            EXPECT_EQ(progress[i][0].toInt(), i + 1);
            EXPECT_EQ(progress[i][1].toInt(), paths.size());
        }
        EXPECT_EQ(progress[3][2].toString(), "[4/8] Adding file pipe.wav...");
        EXPECT_EQ(finished.size(), 1);
        EXPECT_FALSE(batch.WasCancelled());
        // Only bad.mp4 and the pipe count as failures; the three repeats do not.
        ASSERT_EQ(batch.FailedCount(), 2);
        EXPECT_EQ(batch.FailedFiles()[0].path, bad[0]);
        EXPECT_EQ(batch.FailedFiles()[1].path, Path("pipe.wav"));
        EXPECT_TRUE(batch.FailedFiles()[1].reason.contains("not a regular file"));

        // A batch with nothing to probe still ends.
        AddSourceBatch again(list_, probe_, 1);
        // Both paths are already rows, so nothing is probed; Finished must still come or Run never
        // returns.
        Run(again, {good[0], good[0]});
        EXPECT_EQ(list_.rowCount(), 5);
        EXPECT_EQ(again.FailedCount(), 0);
    }
}

TEST_F(AddSourceBatchTest, TheFailureMessageListsThirtyPathsAndTheHintThatFits) {
    // Forty failures, and only the first thirty are named before "<more files>...".
    const QStringList bad = Unreadable(Numbered("bad", 40, "mp4"));
    // One plain sentence a file, and no hint where there is nothing to do.
    const QString notMedia = " could not be loaded: it is not a video or audio file.\n";
    QString listed;
    for (int i = 0; i < 30; ++i)
        listed += bad[i] + notMedia;
    {
        AddSourceBatch batch(list_, probe_, 1);
        Run(batch, bad);
        EXPECT_EQ(batch.FailureMessage(), listed + "<more files>...");
    }
    // A copy of the wave file under a .cda name, with no disc image in its folder, so the CD hint
    // is added.
    const QStringList tracks = Copies({"Track01.cda"});
    const QString noTrack =
        " could not be loaded: no CD drive or image in its folder holds this track.\n";
    {
        AddSourceBatch batch(list_, probe_, 1);
        Run(batch, {bad[0], tracks[0]});
        EXPECT_EQ(batch.FailureMessage(),
                  bad[0] + notMedia + tracks[0] + noTrack +
                      "\nIMPORTANT: please DO NOT add CDA file from hard drive, but from CD "
                      "drive directly.");
    }
    {
        // The engine path points into a folder that does not exist, and the probe is forced to the
        // engine method.
        ToolPaths missing = tools_;
        missing.enginePath = Path("no-engine/mervane");
        AddSourceBatch batch(list_, MediaProbe(missing, MediaProbe::Method::Engine), 1);
        Run(batch, {tracks[0], Path("tone.wav")});
        // The track fails too, yet only the reinstall hint follows the list; the CD hint is not
        // given.
        EXPECT_EQ(batch.FailureMessage(), tracks[0] + noTrack + Path("tone.wav") +
                                              " could not be loaded: the engine is missing.\n" +
                                              "\nSome files of the program are missing or "
                                              "corrupted. Please reinstall the program.");
    }
    {
        AddSourceBatch batch(list_, probe_, 1);
        // With every file loaded, the message is empty; the failed batches above added no row, so
        // the one row is tone.wav.
        Run(batch, {Path("tone.wav")});
        EXPECT_EQ(batch.FailureMessage(), "");
        EXPECT_EQ(list_.rowCount(), 1);
    }
}

// What a folder search finds that is no media file (notes, pictures of a
// document) is counted in one line, not reported as a file that failed; a
// damaged medium it finds still is, and so is any file named one by one.
TEST_F(AddSourceBatchTest, FilesASearchFoundThatAreNoMediaAreOnlyCounted) {
    const QStringList notes = Unreadable({"notes.txt", "readme.md", "todo.mp4"});
    QFile clip(Path("tone.wav"));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    // The first 60 bytes of the clip: a medium cut short, reported as damaged even though a search
    // found it.
    ASSERT_TRUE(WriteFile(Path("cut.wav"), clip.read(60)));
    const QStringList found = notes + QStringList{Path("cut.wav"), Path("tone.wav")};
    const QSet<QString> searched(found.begin(), found.end());

    AddSourceBatch batch(list_, probe_, 1);
    QEventLoop loop;
    QObject::connect(&batch, &AddSourceBatch::Finished, &loop, &QEventLoop::quit);
    ASSERT_TRUE(WriteFile(Path("named.txt"), "chosen by hand\n"));
    // named.txt is absent from the searched set, so it counts as named one by one and is reported
    // as failed.
    batch.Start(found + QStringList{Path("named.txt")}, {}, searched);
    loop.exec();
    EXPECT_EQ(RowPaths(), QStringList{Path("tone.wav")});
    EXPECT_EQ(batch.LeftOutCount(), 3);
    ASSERT_EQ(batch.FailedCount(), 2);
    EXPECT_EQ(batch.FailedFiles()[0].path, Path("cut.wav"));
    EXPECT_TRUE(batch.FailedFiles()[0].reason.startsWith("it is damaged or incomplete"))
        << batch.FailedFiles()[0].reason.toStdString();
    EXPECT_EQ(batch.FailedFiles()[1].reason, "it is not a video or audio file");
    EXPECT_TRUE(batch.FailureMessage().endsWith(
        "audio file.\n\n3 files that are not video or audio were left out."))
        << batch.FailureMessage().toStdString();

    AddSourceBatch alone(list_, probe_, 1);
    QObject::connect(&alone, &AddSourceBatch::Finished, &loop, &QEventLoop::quit);
    // A single file left out gets the singular wording, and with no failure the message is that
    // line alone. The same loop is reused with a second connection.
    alone.Start({notes[0]}, {}, {notes[0]});
    loop.exec();
    EXPECT_EQ(alone.FailureMessage(), "1 file that is not video or audio was left out.");
}

// The folder the test below adds, when it runs as another user.
constexpr char kFolderToAdd[] = "QUILLMORE_TEST_FOLDER_TO_ADD";

// A folder the search may not read is reported as a file it may not read is:
// by its path and reason among the files that failed to load, in the place of
// its files. Root reads every folder, so there the adding runs again in a
// process of its own, as the user nobody.
TEST_F(AddSourceBatchTest, AFolderItMayNotReadIsReportedLikeAFile) {
    // When the variable is set, this run is the child started below, and the parent has already
    // built the tree.
    QString tree = qEnvironmentVariable(kFolderToAdd);
    if (tree.isEmpty()) {
        tree = Path("tree");
        ASSERT_TRUE(QDir().mkpath(tree + "/locked/deep"));
        ASSERT_TRUE(QDir().mkpath(tree + "/open"));
        for (const QString name : {"a.wav", "locked/b.wav", "locked/deep/c.wav", "open/d.wav"})
            ASSERT_TRUE(QFile::copy(Path("tone.wav"), tree + '/' + name));
        const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                              QFile::ExeOther;
        // Every folder on the way to tree/open is readable and searchable by others, so user 65534
        // can reach a.wav and d.wav.
        for (const QString& path : {dir_.path(), tree, tree + "/open"})
            ASSERT_TRUE(QFile::setPermissions(path, everyone));
        // locked gets no permissions, so b.wav and deep/c.wav behind it cannot be reached except
        // by root.
        ASSERT_TRUE(QFile::setPermissions(tree + "/locked", QFile::Permissions()));
        if (geteuid() == 0) {
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty())
                GTEST_SKIP() << "root reads every folder, and setpriv is missing";
            const ::testing::TestInfo* test =
                ::testing::UnitTest::GetInstance()->current_test_info();
            QProcess other;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(kFolderToAdd, tree);
            other.setProcessEnvironment(environment);
            other.setProcessChannelMode(QProcess::MergedChannels);
            // Reruns only this test, as user and group 65534 with no extra groups; the variable
            // carries the tree's path to the child.
            other.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                  QCoreApplication::applicationFilePath(),
                                  QStringLiteral("--gtest_filter=%1.%2")
                                      .arg(test->test_suite_name(), test->name())});
            ASSERT_TRUE(other.waitForFinished(120000));
            const QString output = QString::fromLocal8Bit(other.readAll());
            EXPECT_EQ(other.exitCode(), 0) << output.toStdString();
            // The exit code alone would be 0 also when the filter matched no test or the child
            // skipped, so the pass line is checked as well.
            EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
            ASSERT_TRUE(QFile::setPermissions(tree + "/locked", everyone));
            return;
        }
    }
    FoundFiles found;
    // The search stops at the folder it may not read and lists it in place of its files. The tree
    // gives a.wav, locked and open/d.wav.
    SearchFolder(found, tree, {});
    EXPECT_EQ(found.paths, (QStringList{tree + "/a.wav", tree + "/locked", tree + "/open/d.wav"}));

    AddSourceBatch batch(list_, probe_, 1);
    QEventLoop loop;
    QObject::connect(&batch, &AddSourceBatch::Finished, &loop, &QEventLoop::quit);
    // The batch turns the locked folder into a failure with a folder's reason, and probes only the
    // two files.
    batch.Start(found.paths, found.unnamable, found.searched);
    loop.exec();
    EXPECT_EQ(RowPaths(), (QStringList{tree + "/a.wav", tree + "/open/d.wav"}));
    ASSERT_EQ(batch.FailedCount(), 1);
    EXPECT_EQ(batch.FailedFiles()[0].path, tree + "/locked");
    EXPECT_EQ(batch.FailedFiles()[0].reason, "it is a folder you have no permission to read");
    EXPECT_TRUE(batch.FailureMessage().startsWith(
        tree + "/locked could not be loaded: it is a folder you have no permission to read."))
        << batch.FailureMessage().toStdString();
}

TEST_F(AddSourceBatchTest, CancelStopsAfterTheCurrentFile) {
    // Two hundred copies, 000.wav to 199.wav, so cancelling on the fifth leaves most of them
    // unprobed.
    const QStringList paths = Copies(Numbered("", 200, "wav"));

    AddSourceBatch batch(list_, probe_, 1);
    // The handler calls Cancel from the fifth Progress. Cancel lets the current file finish, so
    // exactly the first five become rows.
    QObject::connect(&batch, &AddSourceBatch::Progress, &batch, [&](int number) {
        if (number == 5)
            batch.Cancel();
    });
    QSignalSpy progress(&batch, &AddSourceBatch::Progress);
    Run(batch, paths);
    EXPECT_TRUE(batch.WasCancelled());
    EXPECT_EQ(RowPaths(), paths.first(5));
    // No Progress arrives after the cancel, and the files not probed are not failures.
    EXPECT_EQ(progress.size(), 5);
    EXPECT_EQ(batch.FailedCount(), 0);

    // A batch that goes away while its probes run drops them.
    SourceListModel other;
    auto abandoned = std::make_unique<AddSourceBatch>(other, probe_, 1);
    // The batch is destroyed right after Start, before any event loop runs; its probes' results
    // must not reach the other list.
    abandoned->Start(paths);
    abandoned.reset();
    EXPECT_EQ(other.rowCount(), 0);
}

} // namespace
