// A person's folder is not the program's: a run replaces only what the program
// wrote, and however it is stopped, a kill included, it leaves nothing that
// passes for finished work. quillmore-cli runs as a separate process on files
// the engine makes at test time.
#include "cli/cli_fixture.h"
#include "support/processes.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class OwnFilesTest : public CliTest {
protected:
    // Every name in the folder, hidden ones too, sorted.
    static QStringList Everything(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The pictures name_001.jpg ... name_<count>.jpg in the test's folder.
    QStringList Numbered(const QString& stem, int count, int width) const {
        QStringList names;
        for (int n = 1; n <= count; ++n)
            names << QStringLiteral("%1_%2.jpg").arg(stem).arg(n, width, 10, QLatin1Char('0'));
        return names;
    }

    // Starts quillmore-cli and returns once its run has written workFile, a
    // picture in its work place; its engine's process id then.
    qint64 StartUntil(QProcess& cli, const QStringList& arguments, const QString& workFile) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.remove("XDG_CONFIG_HOME");
        cli.setProcessEnvironment(environment);
        cli.start(Program(), arguments);
        EXPECT_TRUE(cli.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(workFile) && waited.elapsed() < 60000)
            QThread::msleep(2);
        EXPECT_TRUE(QFile::exists(workFile)) << workFile.toStdString();
        const std::vector<qint64> engines = ChildrenOf(cli.processId());
        return engines.empty() ? 0 : engines.front();
    }

    // Waits for a killed companion's engine to end with it.
    static void WaitForEnd(qint64 engine) {
        QElapsedTimer waited;
        waited.start();
        while (engine > 0 && !ProcessEnded(engine) && waited.elapsed() < 10000)
            QThread::msleep(5);
        EXPECT_TRUE(engine == 0 || ProcessEnded(engine));
    }

    const QStringList overwrite_ = {"--set", "DestOutputFolderOpt=199", "--set",
                                    "TargetExistsOpt=22"};
};

// Photos that share the source's name are a person's own, never an earlier
// sequence of the program's, though one of them holds a name the new
// sequence needs: they stay, and the pictures go beside them.
TEST_F(OwnFilesTest, OverwriteKeepsPhotosThatOnlyShareTheSourcesName) {
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("trip.mp4"))); // 25 pictures
    const QStringList photos = {"trip_15.jpg", "trip_2019.jpg", "trip_7.jpg"};
    for (const QString& photo : photos)
        ASSERT_NO_FATAL_FAILURE(Write(Path(photo), "photo " + photo.toUtf8()));

    const Result result =
        Run(QStringList{"convert", "--format", "710"} + overwrite_ + QStringList{Path("trip.mp4")});
    EXPECT_EQ(result.exitCode, 0) << (result.out + result.err).toStdString();
    for (const QString& photo : photos)
        EXPECT_EQ(Contents(Path(photo)), "photo " + photo.toUtf8());
    EXPECT_TRUE(result.out.contains("trip_1_01.jpg (another file has the name "
                                    "trip_15.jpg"))
        << result.out.toStdString();
    QStringList expected = photos + Numbered("trip_1", 25, 2) + QStringList{"trip.mp4"};
    expected.sort();
    EXPECT_EQ(Everything(dir_.path()), expected);
}

// A source that now ends early gives fewer pictures than a whole earlier run
// of it: the earlier sequence stays whole, the new one goes beside it.
TEST_F(OwnFilesTest, AnOutputCutShortNeverReplacesAWholeEarlierOne) {
    QString error;
    ASSERT_TRUE(MakeClip(dir_.path(), "whole.mp4", SilentSixSecondsIndexFirst(), &error))
        << error.toStdString();
    ASSERT_TRUE(QFile::rename(Path("whole.mp4"), Path("s.mp4")));
    const QStringList arguments =
        QStringList{"convert", "--format", "710"} + overwrite_ + QStringList{Path("s.mp4")};
    ASSERT_EQ(Run(arguments).exitCode, 0);
    const QStringList earlier = Numbered("s", 150, 3);
    for (const QString& picture : earlier)
        ASSERT_NO_FATAL_FAILURE(Write(Path(picture), "earlier " + picture.toUtf8()));

    ASSERT_TRUE(QFile::rename(Path("s.mp4"), Path("whole.mp4")));
    ASSERT_TRUE(MakeCutCopy(Path("whole.mp4"), Path("s.mp4")));
    const Result cut = Run(arguments);
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_TRUE(cut.out.contains("Incomplete: converted")) << cut.out.toStdString();
    EXPECT_TRUE(cut.out.contains("saved as s_1_001.jpg; the earlier s_001.jpg was kept"))
        << cut.out.toStdString();
    for (const QString& picture : earlier)
        EXPECT_EQ(Contents(Path(picture)), "earlier " + picture.toUtf8());
    EXPECT_TRUE(QFile::exists(Path("s_1_001.jpg")));
    EXPECT_FALSE(QFile::exists(Path("s_1_150.jpg")));
}

// A name with a line break is a name like any other: every picture of the
// sequence is listed, and a cancelled Overwrite run leaves the earlier one
// whole and nothing of its own.
TEST_F(OwnFilesTest, ANameWithALineBreakIsListedAndCancelledWhole) {
    const QString name = "new\nline";
    ASSERT_TRUE(QFile::copy(Clip("clip.mp4"), Path(name + ".mp4"))); // 250 pictures
    const QStringList arguments = QStringList{"convert", "--format", "710", "--json"} + overwrite_ +
                                  QStringList{"--set", "ConversionThreads=1", Path(name + ".mp4")};
    const Result first = Run(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    const QStringList pictures = Numbered(name, 250, 3);
    int listed = -1;
    for (const QString& line : first.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
        if (event["event"] == "ended")
            listed = int(event["outputs"].toArray().size());
    }
    EXPECT_EQ(listed, 250);
    for (const QString& picture : pictures)
        ASSERT_NO_FATAL_FAILURE(Write(Path(picture), "earlier " + picture.toUtf8()));

    QProcess cli;
    StartUntil(cli, arguments, Path("." + name + ".jpg.qmwork/" + name + "_002.jpg"));
    QProcess::execute("kill", {"-INT", QString::number(cli.processId())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 130);
    for (const QString& picture : pictures)
        EXPECT_EQ(Contents(Path(picture)), "earlier " + picture.toUtf8());
    QStringList expected = pictures + QStringList{name + ".mp4"};
    expected.sort();
    EXPECT_EQ(Everything(dir_.path()), expected);
}

// A kill leaves no picture under a final name, and a rerun with Skip converts
// again, tells what it cleaned up and leaves nothing hidden behind.
TEST_F(OwnFilesTest, AKilledPictureRunIsRedoneByTheNextRun) {
    ASSERT_TRUE(QFile::copy(Clip("clip.mp4"), Path("long.mp4")));
    const QStringList arguments = {"convert",
                                   "--format",
                                   "710",
                                   "--set",
                                   "TargetExistsOpt=33",
                                   "--set",
                                   "DestOutputFolderOpt=199",
                                   Path("long.mp4")};
    QProcess cli;
    const qint64 engine = StartUntil(cli, arguments, Path(".long.jpg.qmwork/long_002.jpg"));
    QProcess::execute("kill", {"-KILL", QString::number(cli.processId())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    WaitForEnd(engine);
    EXPECT_EQ(Everything(dir_.path()), (QStringList{".long.jpg.qmwork", "long.mp4"}));

    const Result rerun = Run(arguments);
    EXPECT_EQ(rerun.exitCode, 0) << (rerun.out + rerun.err).toStdString();
    EXPECT_TRUE(rerun.out.contains("250 pictures in " + dir_.path() +
                                   " (in its folder: the unfinished output of 1 "
                                   "interrupted run(s) removed)"))
        << rerun.out.toStdString();
    QStringList expected = Numbered("long", 250, 3) + QStringList{"long.mp4"};
    expected.sort();
    EXPECT_EQ(Everything(dir_.path()), expected);
}

// Killed while its parts are normalised, Convert to One leaves neither an
// intermediate nor a joined file in sight; the next run clears what it left.
TEST_F(OwnFilesTest, AKilledJoinLeavesNoIntermediateOrJoinedFile) {
    ASSERT_TRUE(QFile::copy(Clip("clip.mp4"), Path("long.mp4")));
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("short.mp4")));
    const QStringList arguments = QStringList{"convert",
                                              "--format",
                                              "40",
                                              "--set",
                                              "NormalizeFile=1",
                                              "--set",
                                              "ConversionThreads=1",
                                              "--to-one",
                                              Path("joined.avi"),
                                              Path("long.mp4"),
                                              Path("short.mp4")} +
                                  IntoOut();
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    cli.setProcessEnvironment(environment);
    cli.start(Program(), arguments);
    ASSERT_TRUE(cli.waitForStarted());
    // The first intermediate is being written in its work place.
    const auto writing = [&] {
        const QDir out(Path("out"));
        for (const QString& place : out.entryList({".*.qmwork"}, QDir::Dirs | QDir::Hidden)) {
            if (!QDir(out.filePath(place)).entryList({"*.ts"}, QDir::Files).isEmpty())
                return true;
        }
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (!writing() && waited.elapsed() < 60000)
        QThread::msleep(2);
    ASSERT_TRUE(writing());
    const std::vector<qint64> engines = ChildrenOf(cli.processId());
    QProcess::execute("kill", {"-KILL", QString::number(cli.processId())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    WaitForEnd(engines.empty() ? 0 : engines.front());
    EXPECT_TRUE(QDir(Path("out")).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(QFile::exists(Path("joined.avi")));

    const Result rerun = Run(arguments);
    EXPECT_EQ(rerun.exitCode, 0) << (rerun.out + rerun.err).toStdString();
    EXPECT_GT(QFileInfo(Path("joined.avi")).size(), 1000);
    EXPECT_TRUE(Everything(Path("out")).isEmpty())
        << Everything(Path("out")).join(' ').toStdString();
    EXPECT_FALSE(Everything(dir_.path()).join(' ').contains(".qmwork"));
}

// A link planted at a picture's name while the run writes is never written
// through: what it points at stays as it was, the link stays a link, and the
// pictures go beside it.
TEST_F(OwnFilesTest, ALinkPlantedDuringTheRunIsNeverWrittenThrough) {
    ASSERT_TRUE(QFile::copy(Clip("clip.mp4"), Path("long.mp4")));
    ASSERT_NO_FATAL_FAILURE(Write(Path("precious.txt"), "precious"));
    QProcess cli;
    StartUntil(cli,
               {"convert", "--format", "710", "--set", "DestOutputFolderOpt=199", Path("long.mp4")},
               Path(".long.jpg.qmwork/long_002.jpg"));
    ASSERT_TRUE(QFile::link(Path("precious.txt"), Path("long_100.jpg")));
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString out = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 0) << out.toStdString();
    EXPECT_EQ(Contents(Path("precious.txt")), "precious");
    EXPECT_EQ(QFileInfo(Path("long_100.jpg")).symLinkTarget(), Path("precious.txt"));
    EXPECT_TRUE(out.contains("long_1_001.jpg (another file has the name long_100.jpg)"))
        << out.toStdString();
    EXPECT_GT(QFileInfo(Path("long_1_250.jpg")).size(), 100);
}

} // namespace
