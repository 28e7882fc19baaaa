// quillmore-cli as a person runs it: a separate process with its own home, the
// real engine and files made at test time.
#include "cli/cli_fixture.h"
#include "support/make_clip.h"
#include "support/processes.h"
#include "support/qstring_printer.h"
#include "support/small_file_system.h"
#include "support/source_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

TEST_F(CliTest, DryRunPrintsTheCommandsOfTheWorkedExamples) {
    // The paths of the tests hold no character a shell would have quoted.
    const QString engine = QCoreApplication::applicationDirPath() + "/mervane";
    const QString out = Path("out");
    const struct {
        QStringList arguments;
        QString command;
    } cases[] = {
        {{"--format", "710", Clip("clip.mp4")},
         engine + " -i " + Clip("clip.mp4") +
             " -dn -sn -f image2 -c:v mjpeg -vf 'showinfo@pick0=checksum=0' -aspect 1280:720 "
             "-q:v 2 -fps_mode passthrough -an -y " +
             out + "/clip_%03d.jpg"},
        {{"--format", "80", Clip("trip.avi")},
         engine + " -i " + Clip("trip.avi") +
             " -dn -sn -movflags faststart -c:v libx264 -preset medium -s 640x480 -aspect "
             "640:480 -crf 26 -r 30000/1001 -c:a aac -strict -2 -cutoff 21000 -ar 44100 -ac 2 -b:a "
             "128000 -y " +
             out + "/trip.mp4"},
        {{"--format", "1160", Clip("song.wav")},
         engine + " -i " + Clip("song.wav") +
             " -dn -sn -c:v mjpeg -q:v 2 -c:a libmp3lame -id3v2_version 3 -ar 48000 -ac 2 -b:a "
             "192000 -y " +
             out + "/song.mp3"},
    };
    for (const auto& c : cases) {
        const Result result = Run(QStringList{"convert", "--dry-run"} + IntoOut() + c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, c.command + "\n");
    }

    // Joined from the sources themselves: the list file is a fresh temporary name.
    const Result joined =
        Run(QStringList{"convert", "--dry-run", "--format", "40", "--set", "NormalizeFile=0",
                        "--to-one", Path("joined.avi"), Clip("trip.avi"), Clip("trip.avi")} +
            IntoOut());
    EXPECT_EQ(joined.exitCode, 0) << joined.err.toStdString();
    const QRegularExpression expected(
        "^" + QRegularExpression::escape(engine + " -f concat -safe 0 -i ") + "[^ ]+\\.txt" +
        QRegularExpression::escape(" -dn -sn -c:v msmpeg4v2 -s 640x480 -aspect 640:480 -q:v 5 "
                                   "-r 30000/1001 -c:a libmp3lame -ar 44100 -ac 2 -b:a 128000 -y " +
                                   Path("joined.avi") + "\n") +
        "$");
    EXPECT_TRUE(expected.match(joined.out).hasMatch()) << joined.out.toStdString();
    // Nothing was started, nothing written.
    EXPECT_FALSE(QFile::exists(Path("joined.avi")));
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());

    // A source that gets no command is told as a run would end it; its output
    // there already, it counts as done.
    ASSERT_TRUE(QDir().mkpath(out));
    QFile taken(out + "/song.mp3");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const Result skipped =
        Run(QStringList{"convert", "--dry-run", "--format", "1160", "--set", "TargetExistsOpt=33",
                        Clip("song.wav"), Clip("trip.avi")} +
            IntoOut());
    EXPECT_EQ(skipped.exitCode, 0) << skipped.err.toStdString();
    const QStringList lines = skipped.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << skipped.out.toStdString();
    EXPECT_TRUE(lines[0].endsWith("/trip.mp3")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "Target exists and skipped\t" + Clip("song.wav"));
}

// Sources that start with their video at a constant rate and are not turned get
// the commands they always got.
TEST_F(CliTest, DryRunKeepsTheCommandsOfOrdinarySources) {
    const QString engine = QCoreApplication::applicationDirPath() + "/mervane";
    const QString out = Path("out");
    const struct {
        const char* clip;
        QStringList options;
        const char* command; // between the input and the output
        const char* output;
    } cases[] = {
        {"clip.mp4",
         {"--format", "755"},
         "-f image2 -c:v png -vf 'showinfo@pick0=checksum=0' -aspect 1280:720 -fps_mode "
         "passthrough -an",
         "clip_%03d.png"},
        {"trip.avi",
         {"--format", "710"},
         "-f image2 -c:v mjpeg -vf 'showinfo@pick0=checksum=0' -aspect 640:480 -q:v 2 "
         "-fps_mode passthrough -an",
         "trip_%02d.jpg"},
        {"trip.avi",
         {"--format", "40"},
         "-c:v msmpeg4v2 -s 640x480 -aspect 640:480 -q:v 5 -r 30000/1001 -c:a libmp3lame -ar 44100 "
         "-ac 2 -b:a 128000",
         "trip.avi"},
        {"small.mp4",
         {"--format", "710", "--set", "RotateFlip=1"},
         "-f image2 -c:v mjpeg -vf 'transpose=1,showinfo@pick0=checksum=0' -aspect 120:160 -q:v 2 "
         "-fps_mode passthrough -an",
         "small_%02d.jpg"},
        {"small.mp4",
         {"--format", "710", "--set", "CropPictures=1", "--set", "CropLeft=8"},
         "-f image2 -c:v mjpeg -vf 'crop=in_w-16:in_h-0:8:0,showinfo@pick0=checksum=0' -aspect "
         "144:120 -q:v 2 "
         "-fps_mode passthrough -an",
         "small_%02d.jpg"},
        {"small.mp4",
         {"--format", "710", "--set", "JPGVideoFrameRate=10"},
         "-f image2 -c:v mjpeg -vf 'fps=fps=10.000,showinfo@pick0=checksum=0' -aspect 160:120 "
         "-q:v 2 -fps_mode passthrough -an",
         "small_%02d.jpg"},
        {"wide.mkv",
         {"--format", "755"},
         "-f image2 -c:v png -vf 'scale=214:120,setsar=1,showinfo@pick0=checksum=0' "
         "-fps_mode passthrough -an",
         "wide_%02d.png"},
        {"wide.mkv",
         {"--format", "80"},
         "-movflags faststart -c:v libx264 -preset medium -s 214x120 -aspect 214:120 -crf 26 "
         "-r 24 -an",
         "wide.mp4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.clip, c.options.join(u' ')).toStdString());
        const Result result = Run(QStringList{"convert", "--dry-run"} + IntoOut() + c.options +
                                  QStringList{Clip(c.clip)});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out, QStringLiteral("%1 -i %2 -dn -sn %3 -y %4/%5\n")
                                  .arg(engine, Clip(c.clip), c.command, out, c.output));
    }
}

TEST_F(CliTest, ConvertReportsEachSourceAndExitsByTheWorstOutcome) {
    QFile::copy(Clip("small.mp4"), Path("a.mp4"));
    QFile bad(Path("bad.mp4"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a video");
    bad.close();

    const QStringList beside = {"--set", "DestOutputFolderOpt=199"};
    const Result good = Run(QStringList{"convert", "--format", "110", Path("a.mp4")} + beside);
    EXPECT_EQ(good.exitCode, 0) << good.err.toStdString();
    EXPECT_TRUE(good.out.endsWith("a_1.mp4\t" + Path("a.mp4") + "\t" + Path("a_1.mp4") + "\n"))
        << good.out.toStdString();
    EXPECT_TRUE(good.err.contains("a.mp4: Initialize...")); // plain lines: not a terminal
    EXPECT_TRUE(QFile::exists(Path("a_1.mp4")));

    // Skip with the output there already: refused for that source.
    const Result skipped = Run(QStringList{"convert", "--format", "110", "--set",
                                           "TargetExistsOpt=33", Path("a.mp4"), Path("bad.mp4")} +
                               beside);
    EXPECT_EQ(skipped.exitCode, 1);
    EXPECT_TRUE(skipped.err.contains("cannot load \"" + Path("bad.mp4") + "\": "));
    EXPECT_TRUE(skipped.err.contains(Path("bad.mp4") +
                                     " could not be loaded: it is not a video or audio file.\n"))
        << skipped.err.toStdString();
    EXPECT_TRUE(skipped.out.endsWith("Target exists and skipped\t" + Path("a.mp4") + "\n"))
        << skipped.out.toStdString();

    // The whole folder, searched as the main window does: a file in it that is
    // no media is counted, not a failure.
    const Result folder = Run({"probe", dir_.path()});
    EXPECT_EQ(folder.exitCode, 0) << folder.err.toStdString();
    EXPECT_EQ(folder.out.count('\n'), 2); // a.mp4 and a_1.mp4
    EXPECT_EQ(folder.err, "1 file that is not video or audio was left out.\n");
    EXPECT_TRUE(folder.out.contains("a.mp4\t00:01\t160\t120\t25.00\t"));
}

// A partial download converts as far as it goes: not a success, and what it
// converted is kept and named.
TEST_F(CliTest, ASourceCutShortExitsOneAndNamesWhatItKept) {
    QString error;
    ASSERT_TRUE(MakeClip(dir_.path(), "whole.mp4", SilentSixSecondsIndexFirst(), &error))
        << error.toStdString();
    ASSERT_TRUE(MakeCutCopy(Path("whole.mp4"), Path("cut.mp4")));

    const Result result =
        Run({"convert", "--format", "110", "--set", "DestOutputFolderOpt=199", Path("cut.mp4")});
    EXPECT_EQ(result.exitCode, 1) << result.err.toStdString();
    static const QRegularExpression finalLine(
        R"(^Incomplete: converted 00:00:0\d of 00:00:06 \(the source ends early\)\t(.*)\t(.*)\n$)");
    const QRegularExpressionMatch line = finalLine.match(result.out);
    ASSERT_TRUE(line.hasMatch()) << result.out.toStdString();
    EXPECT_EQ(line.captured(1), Path("cut.mp4"));
    EXPECT_EQ(line.captured(2), Path("cut_1.mp4"));
    EXPECT_GT(QFileInfo(Path("cut_1.mp4")).size(), 1000);
}

// The engine runs in the program folder; a relative output folder typed for the
// companion still means one below the folder it was started in.
TEST_F(CliTest, RelativeOutputFolderIsTheOneBelowTheCurrentFolder) {
    ASSERT_TRUE(QDir().mkpath(Path("work")));
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Path("work")));
    const Result result = Run({"convert", "--format", "110", "--set", "DestOutputFolderOpt=399",
                               "--set", "DestSpecifiedFolder=rel/out", Clip("small.mp4")});
    QDir::setCurrent(started);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_GT(QFileInfo(Path("work/rel/out/small.mp4")).size(), 0);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(Program()).path() + "/rel"));
}

TEST_F(CliTest, ProbeTakesDvdFoldersCdTracksAndDwvwFiles) {
    QString error;
    ASSERT_TRUE(MakeDvdFolder(dir_.path(), {1.5, 0.3, 1.5}, &error)) << error.toStdString();
    ASSERT_TRUE(QDir(dir_.path()).mkdir("cd"));
    ASSERT_TRUE(MakeCdImage(Path("cd"), {DistinctPcm(75 * 4, 1)}, &error)) << error.toStdString();
    // libsndfile writes DWVW of one channel only.
    ASSERT_TRUE(MakeClip(dir_.path(), "mono.wav",
                         {"-f", "lavfi", "-i", "sine=sample_rate=48000", "-t", "1"}, &error))
        << error.toStdString();
    ASSERT_TRUE(RunTool("sndfile-convert", {"-dwvw16", Path("mono.wav"), Path("song.aifc")},
                        Path("song.aifc"), &error))
        << error.toStdString();

    const Result probe = Run({"probe", Path("dvd"), Path("cd/Track01.cda"), Path("song.aifc")});
    EXPECT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    const QStringList rows = probe.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 4) << probe.out.toStdString();
    // The title set under 1 MiB between them is a menu, not a title.
    EXPECT_TRUE(rows[0].startsWith("DVD Title 1\t00:01\t352\t240\t29.97\t"));
    EXPECT_TRUE(rows[1].startsWith("DVD Title 2\t00:01\t352\t240\t"));
    EXPECT_EQ(rows[2], "Track01.cda\t00:04\t\t\t\t\t44100 Hz\t1411 kbps\tStereo\t");
    EXPECT_TRUE(rows[3].startsWith("song.aifc\t00:01\t\t\t\t\t48000 Hz\t"));
    EXPECT_TRUE(rows[3].endsWith("\tMono\t"));

    // From inside the DVD's video folder the same titles, once.
    const Result again = Run({"probe", Path("dvd"), Path("dvd/VIDEO_TS")});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.out.count('\n'), 2);
}

// A DVD title is planned as a file of its length and shape would be: its
// pictures numbered as wide as its frames need, its picture in the 4:3 the
// disc states (dvdauthor's stream says 16:9).
TEST_F(CliTest, ADvdTitleIsPlannedByTheLengthAndShapeTheDiscStates) {
    QString error;
    ASSERT_TRUE(MakeDvdFolder(dir_.path(), {1.5}, &error)) << error.toStdString();
    const Result plan = Run(QStringList{"convert", "--dry-run", "--format", "710"} + IntoOut() +
                            QStringList{Path("dvd")});
    EXPECT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    EXPECT_TRUE(plan.out.contains(" -vf 'scale=320:240,setsar=1,showinfo@pick0=checksum=0' "))
        << plan.out.toStdString();
    EXPECT_TRUE(plan.out.endsWith("/out/DVD_Title_1_%02d.jpg\n")) << plan.out.toStdString();
}

// Two names of one file are listed once, and the load report says why the
// second one is missing; a name given twice is simply listed once.
TEST_F(CliTest, OtherNamesOfAListedFileAreReportedAsTheSameFile) {
    const QString clip = Path("clip.mp4");
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), clip));
    ASSERT_TRUE(QFile::link(clip, Path("symbolic.mp4")));
    ASSERT_EQ(::link(QFile::encodeName(clip).constData(),
                     QFile::encodeName(Path("hard.mp4")).constData()),
              0);

    const Result probe =
        Run({"probe", clip, Path("symbolic.mp4"), Path("./hard.mp4"), clip, Path("hard.mp4")});
    EXPECT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    EXPECT_EQ(probe.out.count('\n'), 1) << probe.out.toStdString();
    const QStringList reported = probe.err.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(reported, (QStringList{"quillmore-cli: \"" + Path("symbolic.mp4") +
                                         "\" is listed once: same file as \"" + clip + "\"",
                                     "quillmore-cli: \"" + Path("./hard.mp4") +
                                         "\" is listed once: same file as \"" + clip + "\"",
                                     "quillmore-cli: \"" + Path("hard.mp4") +
                                         "\" is listed once: same file as \"" + clip + "\""}))
        << probe.err.toStdString();
}

TEST_F(CliTest, CustomGroupsAreChosenByTheirChooserIds) {
    {
        // The store as the main window leaves it: two groups, the second one chosen.
        QSettings store(home_.filePath(".config/Quillmore 3/Quillmore.conf"), QSettings::IniFormat);
        store.setValue("CustomOutFormats/COF1Name", "Stills");
        store.setValue("CustomOutFormats/COF1FIDs", "755,");
        store.setValue("CustomOutFormats/COF2Name", "Sound");
        store.setValue("CustomOutFormats/COF2FIDs", "1160,");
        store.setValue("Options/OutputFormat", 21002);
    }
    const QStringList dryRun = QStringList{"convert", "--dry-run"} + IntoOut();
    const Result stored = Run(dryRun + QStringList{Clip("song.wav")});
    EXPECT_EQ(stored.exitCode, 0) << stored.err.toStdString();
    EXPECT_TRUE(stored.out.endsWith("/song.mp3\n")) << stored.out.toStdString();

    const Result first = Run(dryRun + QStringList{"--format", "21001", Clip("small.mp4")});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.endsWith("/small_%02d.png\n")) << first.out.toStdString();

    EXPECT_EQ(Run(dryRun + QStringList{"--format", "21000", Clip("small.mp4")}).exitCode, 2);
    EXPECT_EQ(Run(dryRun + QStringList{"--format", "21003", Clip("small.mp4")}).exitCode, 2);
}

// A choice given by name plans what its stored number plans, and each differs
// from the plan without it, so the name was not simply ignored. The pictures
// carry no details here: telling their times for those would plan the run of
// pictures named by time alike.
TEST_F(CliTest, SetTakesAChoiceByNameAsByItsNumber) {
    ASSERT_TRUE(QDir().mkpath(Path("out")));
    QFile taken(Path("out/small.mp4"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const struct {
        const char* format;
        const char* byName;
        const char* byNumber;
    } cases[] = {
        {"80", "TargetExistsOpt=overwrite", "TargetExistsOpt=22"},
        {"80", "TargetExistsOpt=skip", "TargetExistsOpt=33"},
        {"80", "DestOutputFolderOpt=source", "DestOutputFolderOpt=199"},
        {"710", "RotateFlip=ccw-vflip", "RotateFlip=4"},
        {"710", "PictureSelection=keyframes", "PictureSelection=4"},
        {"710", "PictureNames=times", "PictureNames=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byName);
        const QStringList plan =
            QStringList{"convert", "--dry-run", "--format", c.format, "--set", "KeepID3Tag=0"} +
            IntoOut();
        const Result byName = Run(plan + QStringList{"--set", c.byName, Clip("small.mp4")});
        const Result byNumber = Run(plan + QStringList{"--set", c.byNumber, Clip("small.mp4")});
        const Result unset = Run(plan + QStringList{Clip("small.mp4")});
        EXPECT_EQ(byName.exitCode, 0) << byName.err.toStdString();
        EXPECT_EQ(byName.out, byNumber.out);
        EXPECT_NE(byName.out, unset.out);
    }

    const Result unknown = Run(
        QStringList{"convert", "--dry-run", "--set", "TargetExistsOpt=replace", Clip("small.mp4")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.out.isEmpty());
    EXPECT_TRUE(unknown.err.contains(
        "\"replace\" is not a choice of TargetExistsOpt; it takes one of: rename, overwrite, "
        "skip."))
        << unknown.err.toStdString();
    // The help lists the names a person may type.
    EXPECT_TRUE(
        Run({"--help"})
            .out.contains(QRegularExpression("\n  TargetExistsOpt +rename, overwrite, skip\n")));
}

// A switch hand-edited to what it cannot be (2, -1, 99) reads as its default,
// as the window reads it: the command is the default's, and the run says so.
// Given by --set, such a value is refused.
TEST_F(CliTest, ASwitchHeldToWhatItCannotBeReadsAsItsDefault) {
    const QStringList plan = QStringList{"convert", "--dry-run", "--format", "80"} + IntoOut();
    const Result byDefault = Run(plan + QStringList{Clip("small.mp4")});
    ASSERT_EQ(byDefault.exitCode, 0) << byDefault.err.toStdString();
    for (const char* stored : {"2", "-1", "99"}) {
        SCOPED_TRACE(stored);
        QFile preset(Path(QStringLiteral("preset %1.conf").arg(stored)));
        ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
        preset.write(QByteArray("[Options]\nH264VideoEnable=") + stored + "\n");
        preset.close();
        const Result edited =
            Run(plan + QStringList{"--settings", preset.fileName(), Clip("small.mp4")});
        EXPECT_EQ(edited.exitCode, 0) << edited.err.toStdString();
        EXPECT_EQ(edited.out, byDefault.out);
        EXPECT_EQ(edited.err.count("The settings file holds H264VideoEnable="), 1)
            << edited.err.toStdString();

        const Result given =
            Run(plan + QStringList{"--set", QStringLiteral("H264VideoEnable=%1").arg(stored),
                                   Clip("small.mp4")});
        EXPECT_EQ(given.exitCode, 2);
        EXPECT_TRUE(given.out.isEmpty());
    }
}

TEST_F(CliTest, UsageErrorsAndTheFormatList) {
    const Result formats = Run({"formats"});
    EXPECT_EQ(formats.exitCode, 0);
    const QStringList lines = formats.out.split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), 80);
    EXPECT_EQ(lines.value(0), "10\t1\t3g2\t to 3G2\t3g2");

    const QStringList usage[] = {
        {},
        {"transmogrify"},
        {"convert"},
        {"convert", "--bogus", Clip("small.mp4")},
        {"convert", "--set", "NoSuchSetting=1", Clip("small.mp4")},
        {"convert", "--set", "ConversionThreads=many", Clip("small.mp4")},
        {"convert", "--format", "12345", Clip("small.mp4")},
        {"convert", "--format", "-1", Clip("small.mp4")},
        {"convert", "--format"},
        {"convert", "--to-one", "", Clip("small.mp4")},
        {"convert", "--"},
        {"probe"},
    };
    for (const QStringList& arguments : usage) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Result result = Run(arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_FALSE(result.err.isEmpty());
    }
    const Result help = Run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--dry-run"));
}

TEST_F(CliTest, InterruptCancelsLikeTheCancelButton) {
    QFile::copy(Clip("clip.mp4"), Path("long.mp4"));
    QFile::copy(Clip("clip.mp4"), Path("long2.mp4"));
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    cli.setProcessEnvironment(environment);
    // 250 pictures of 1280x720: the first run is still writing them when the
    // interrupt comes, once its first picture is there.
    cli.start(Program(), {"convert", "--format", "710", "--set", "ConversionThreads=1", "--set",
                          "DestOutputFolderOpt=199", Path("long.mp4"), Path("long2.mp4")});
    ASSERT_TRUE(cli.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    // The run writes in its work place until its output is whole.
    while (!QFile::exists(Path(".long.jpg.qmwork/long_002.jpg")) && waited.elapsed() < 30000)
        QThread::msleep(2);
    ASSERT_TRUE(QFile::exists(Path(".long.jpg.qmwork/long_002.jpg")));
    QProcess::execute("kill", {"-INT", QString::number(cli.processId())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QByteArray seen = cli.readAllStandardOutput();
    EXPECT_EQ(cli.exitCode(), 130);
    EXPECT_TRUE(seen.contains("Cancelled\t" + Path("long.mp4").toUtf8())) << seen.toStdString();
    EXPECT_TRUE(seen.endsWith("\t" + Path("long2.mp4").toUtf8() + "\n"));
    // Every picture of the cancelled run is gone, not only its first.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"long.mp4", "long2.mp4"}));
}

// Names are shown, never obeyed: control characters come out escaped, so a
// name cannot move the terminal nor break a column, and after "--" a name that
// looks like an option is a name.
TEST_F(CliTest, HostileNamesAreShownEscapedAndDashDashEndsTheOptions) {
    const QString odd = Path("-tab\there\x1b[31mred\nline.mp4");
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), odd));
    const Result probe = Run({"probe", "--", odd});
    EXPECT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    const QString shown = Path("-tab\\there\\x1b[31mred\\nline.mp4");
    EXPECT_TRUE(probe.out.startsWith(QFileInfo(shown).fileName() + "\t"))
        << probe.out.toStdString();
    EXPECT_EQ(probe.out.count('\n'), 1);
    EXPECT_EQ(probe.out.count('\t'), 9); // ten columns
    EXPECT_FALSE(probe.out.contains(QChar(0x1b)));

    const Result converted =
        Run(QStringList{"convert", "--format", "110"} + IntoOut() + QStringList{"--", odd});
    EXPECT_EQ(converted.exitCode, 0) << converted.err.toStdString();
    EXPECT_TRUE(
        converted.out.endsWith(shown + "\t" + Path("out/") + QFileInfo(shown).fileName() + "\n"))
        << converted.out.toStdString();
    EXPECT_FALSE(converted.out.contains(QChar(0x1b)));

    // A dry run prints the command on one line, the name in a shell's escapes.
    const Result planned = Run(QStringList{"convert", "--dry-run", "--format", "110"} + IntoOut() +
                               QStringList{"--", odd});
    EXPECT_EQ(planned.exitCode, 0) << planned.err.toStdString();
    EXPECT_EQ(planned.out.count('\n'), 1) << planned.out.toStdString();
    EXPECT_TRUE(planned.out.contains(" -i $'" + Path("-tab\\x09here\\x1b[31mred\\x0aline.mp4'")))
        << planned.out.toStdString();
    EXPECT_FALSE(planned.out.contains(QChar(0x1b)));
}

// A file in a searched folder whose name is not valid UTF-8 cannot be opened, and
// is named (escaped) among the files that failed to load.
TEST_F(CliTest, AFolderTellsOfFilesWhoseNamesAreNotUtf8) {
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("ok.mp4")));
    const QByteArray unnamable = QFile::encodeName(Path("caf")) + "\xE9.mp4";
    ASSERT_EQ(std::rename(QFile::encodeName(Path("ok.mp4")).constData(), unnamable.constData()), 0);
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("ok.mp4")));

    const Result probe = Run({"probe", dir_.path()});
    std::remove(unnamable.constData());
    EXPECT_EQ(probe.exitCode, 1);
    EXPECT_TRUE(probe.out.startsWith("ok.mp4\t")) << probe.out.toStdString();
    EXPECT_EQ(probe.out.count('\n'), 1);
    EXPECT_TRUE(probe.err.contains("cannot load \"" + Path("caf") +
                                   "\\xE9.mp4\": its name is not valid UTF-8\n"))
        << probe.err.toStdString();
    EXPECT_TRUE(probe.err.contains("please rename those files")) << probe.err.toStdString();
}

// Without the engine beside it, the companion says which file is missing.
TEST_F(CliTest, AMissingEngineIsNamed) {
    const QString alone = Path("quillmore-cli");
    ASSERT_TRUE(QFile::copy(Program(), alone));
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    cli.setProcessEnvironment(environment);
    cli.start(alone, {"probe", Clip("small.mp4")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString err = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_TRUE(err.contains("the engine \"" + Path("mervane") + "\" is missing"))
        << err.toStdString();
}

// A joined file named on the command line follows the collision setting, and an
// existing one is never lost to a join that does not happen.
TEST_F(CliTest, ToOneTargetFollowsTheCollisionSetting) {
    QFile old(Path("joined.avi"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QStringList join = {"convert",
                              "--format",
                              "40",
                              "--set",
                              "NormalizeFile=0",
                              "--to-one",
                              Path("joined.avi"),
                              Clip("trip.avi"),
                              Clip("trip.avi")};

    const Result skipped = Run(join + QStringList{"--set", "TargetExistsOpt=33"});
    EXPECT_EQ(skipped.exitCode, 1);
    EXPECT_TRUE(skipped.err.contains("Target exists and skipped")) << skipped.err.toStdString();
    // Normalised first, its final line still leads to the joined file.
    const Result renamed =
        Run(join + QStringList{"--set", "TargetExistsOpt=11", "--set", "NormalizeFile=1"});
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err.toStdString();
    EXPECT_GT(QFileInfo(Path("joined_1.avi")).size(), 1000);
    EXPECT_TRUE(renamed.out.endsWith("joined_1.avi\t" + Clip("trip.avi") + "\t" +
                                     Path("joined_1.avi") + "\n"))
        << renamed.out.toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old");
    old.close();

    const Result replaced = Run(join + QStringList{"--set", "TargetExistsOpt=22"});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err.toStdString();
    EXPECT_GT(QFileInfo(Path("joined.avi")).size(), 1000);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"joined.avi", "joined_1.avi"}));
}

// A full disk: the engine says the output could not be completed yet exits with
// status 0. Every run into it fails, leaves nothing there, and the file that
// Overwrite was to replace is kept.
TEST_F(CliTest, FullDiskFailsTheRunAndKeepsTheReplacedFile) {
    SmallFileSystem full(16 * 1024);
    const QString joined = full.path() + "/joined.avi";
    const struct Case {
        const char* what;
        QStringList arguments;
        QString kept;
    } cases[] = {
        {"the engine", {"--format", "110", Clip("trip.avi")}, full.path() + "/trip.mp4"},
        {"the Theora tool", {"--format", "135", Clip("trip.avi")}, full.path() + "/trip.ogg"},
        {"a picture sequence", {"--format", "710", Clip("trip.avi")}, full.path() + "/trip_01.jpg"},
        {"a join",
         {"--format", "40", "--set", "NormalizeFile=0", "--to-one", joined, Clip("trip.avi"),
          Clip("trip.avi")},
         joined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile old(c.kept);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        const Result result = Run(QStringList{"convert", "--set", "TargetExistsOpt=22", "--set",
                                              "DestOutputFolderOpt=399", "--set",
                                              "DestSpecifiedFolder=" + full.path()} +
                                      c.arguments,
                                  &full);
        EXPECT_EQ(result.exitCode, 1) << result.out.toStdString();
        EXPECT_TRUE(result.out.startsWith("Conversion failure (")) << result.out.toStdString();
        if (full.mounted()) {
            EXPECT_TRUE(result.out.contains("No space left on device")) << result.out.toStdString();
        }
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old");
        old.close();
        EXPECT_EQ(
            QDir(full.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(c.kept).fileName()});
        QFile::remove(c.kept);
    }
}

// Two runs into one folder at once: each claims a name of its own, and both
// outputs are whole.
TEST_F(CliTest, TwoProcessesIntoOneFolderNeverShareAnOutput) {
    QProcess first, second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    const QStringList arguments =
        QStringList{"convert", "--format", "110", Clip("small.mp4")} + IntoOut();
    for (QProcess* cli : {&first, &second}) {
        cli->setProcessEnvironment(environment);
        cli->start(Program(), arguments);
    }
    for (QProcess* cli : {&first, &second}) {
        ASSERT_TRUE(cli->waitForFinished(60000));
        EXPECT_EQ(cli->exitCode(), 0) << cli->readAllStandardError().toStdString();
    }
    EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"small.mp4", "small_1.mp4"}));
    for (const QString name : {"small.mp4", "small_1.mp4"})
        EXPECT_GT(QFileInfo(Path("out/" + name)).size(), 1000) << name.toStdString();
}

// A killed engine leaves a plausible, truncated file: the run is a failure all the
// same, its reason says how the engine ended, and no output is named.
TEST_F(CliTest, KilledEngineFailsTheRunAndNamesTheSignal) {
    QFile::copy(Clip("clip.mp4"), Path("long.mp4"));
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    cli.setProcessEnvironment(environment);
    cli.start(Program(),
              {"convert", "--format", "710", "--set", "DestOutputFolderOpt=199", Path("long.mp4")});
    ASSERT_TRUE(cli.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(Path(".long.jpg.qmwork/long_002.jpg")) && waited.elapsed() < 30000)
        QThread::msleep(2);
    const std::vector<qint64> engines = ChildrenOf(cli.processId());
    ASSERT_EQ(engines.size(), 1u);
    QProcess::execute("kill", {"-KILL", QString::number(engines.front())});
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QString seen = QString::fromUtf8(cli.readAllStandardOutput());
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(seen.endsWith("Conversion failure (the engine was killed by signal 9)\t" +
                              Path("long.mp4") + "\n"))
        << seen.toStdString();
    EXPECT_FALSE(seen.contains("long_001.jpg"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"long.mp4"});
}

// However the companion is asked to end, or killed outright, its engine ends
// with it; asked politely, it cancels in order and leaves no temporary file.
TEST_F(CliTest, EndRequestsCancelCleanlyAndNoEngineOutlivesTheProgram) {
    QFile::copy(Clip("clip.mp4"), Path("long.mp4"));
    QFile::copy(Clip("clip.mp4"), Path("long2.mp4"));
    const struct {
        const char* signal;
        int exitCode; // -1: killed, no exit code of its own
    } cases[] = {{"-TERM", 143}, {"-HUP", 129}, {"-KILL", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        const QString temporary = Path(QStringLiteral("tmp%1").arg(c.signal));
        ASSERT_TRUE(QDir().mkpath(temporary));
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home_.path());
        environment.insert("TMPDIR", temporary);
        cli.setProcessEnvironment(environment);
        // Normalised first: intermediate files and a list file are on disk.
        cli.start(Program(),
                  QStringList{"convert", "--format", "40", "--set", "NormalizeFile=1", "--to-one",
                              Path("joined.avi"), Path("long.mp4"), Path("long2.mp4")} +
                      IntoOut());
        ASSERT_TRUE(cli.waitForStarted());
        QElapsedTimer waited;
        waited.start();
        std::vector<qint64> engines;
        // Each intermediate is written in a work place of its own.
        const auto intermediateWritten = [&] {
            const QDir out(Path("out"));
            const QStringList places = out.entryList({".*.ts.qmwork"}, QDir::Dirs | QDir::Hidden);
            return std::any_of(places.begin(), places.end(), [&out](const QString& place) {
                return !QDir(out.filePath(place)).entryList({"*.ts"}, QDir::Files).isEmpty();
            });
        };
        while ((engines.empty() || !intermediateWritten()) && waited.elapsed() < 30000) {
            QThread::msleep(5);
            engines = ChildrenOf(cli.processId());
        }
        ASSERT_FALSE(engines.empty());
        QProcess::execute("kill", {c.signal, QString::number(cli.processId())});
        ASSERT_TRUE(cli.waitForFinished(30000));
        waited.restart();
        while (!ProcessEnded(engines.front()) && waited.elapsed() < 10000)
            QThread::msleep(5);
        EXPECT_TRUE(ProcessEnded(engines.front()));
        if (c.exitCode < 0) {
            EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit);
            continue;
        }
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), c.exitCode);
        EXPECT_TRUE(
            QDir(Path("out"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty());
        EXPECT_TRUE(QDir(temporary).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_FALSE(QFile::exists(Path("joined.avi")));
    }
}

// Whether the process catches SIGINT yet: its handler is in place.
bool CatchesInterrupt(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return line.mid(7).trimmed().toULongLong(nullptr, 16) & 0x2;
    }
    return false;
}

TEST_F(CliTest, InterruptWhileAddingStopsTheBatch) {
    // Enough sources that the adding still runs when the interrupt comes.
    constexpr int kSources = 400;
    for (int i = 0; i < kSources; ++i)
        ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path(QStringLiteral("%1.mp4").arg(i))));

    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home_.path());
    cli.setProcessEnvironment(environment);
    cli.start(Program(), {"convert", "--format", "710", dir_.path()});
    ASSERT_TRUE(cli.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!CatchesInterrupt(cli.processId()) && waited.elapsed() < 30000)
        QThread::msleep(1);
    QProcess::execute("kill", {"-INT", QString::number(cli.processId())});
    ASSERT_TRUE(cli.waitForFinished(30000));

    EXPECT_EQ(cli.exitCode(), 130);
    // Nothing was converted, nothing failed to load.
    EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(cli.readAllStandardError().isEmpty());
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), kSources);
}

// The sources a dry run would convert, named below root.
QStringList DryRunSources(const QString& commands, const QString& root) {
    QStringList sources;
    static const QRegularExpression input(" -i ([^ ]+)");
    for (auto match = input.globalMatch(commands); match.hasNext();)
        sources.append(match.next().captured(1).remove(root + "/"));
    sources.sort();
    return sources;
}

// Every source in exactly one shard, and each shard the same on two machines
// that hold the tree in different places and spell its folder differently.
TEST_F(CliTest, ShardsShareTheBatchOutOnceOnEveryMachine) {
    for (const QString machine : {"one", "two"}) {
        ASSERT_TRUE(QDir().mkpath(Path(machine + "/clips/sub")));
        for (int i = 1; i <= 6; ++i) {
            ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path(machine + "/clips/c%1.mp4").arg(i)));
            ASSERT_TRUE(
                QFile::copy(Clip("small.mp4"), Path(machine + "/clips/sub/s%1.mp4").arg(i)));
        }
    }
    const QString started = QDir::currentPath();
    const auto dryRun = [&](const QString& machine, const QStringList& arguments) {
        EXPECT_TRUE(QDir::setCurrent(Path(machine)));
        const Result result =
            Run(QStringList{"convert", "--dry-run", "--format", "110"} + IntoOut() + arguments);
        QDir::setCurrent(started);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return DryRunSources(result.out, Path(machine));
    };

    const QStringList batch = dryRun("one", {"clips"});
    ASSERT_EQ(batch.size(), 12);
    QStringList shared;
    for (int k = 1; k <= 4; ++k) {
        const QString shard = QStringLiteral("%1/4").arg(k);
        const QStringList share = dryRun("one", {"--shard", shard, "clips"});
        EXPECT_EQ(dryRun("two", {"--shard", shard, "./clips/"}), share) << k;
        shared += share;
    }
    shared.sort();
    EXPECT_EQ(shared, batch); // no source twice, none left out
}

TEST_F(CliTest, ShardRefusalsAndASharedOutShardThatHasNothingLeft) {
    const struct {
        QStringList arguments;
        int exitCode;
        QString err;
    } cases[] = {
        {{"--shard", "0/4"}, 2, "quillmore-cli: --shard takes K/N with 1 <= K <= N, not \"0/4\""},
        {{"--shard", "4"}, 2, "quillmore-cli: --shard takes K/N with 1 <= K <= N, not \"4\""},
        {{"--shard", "1/2", "--to-one", Path("all.mp4")},
         2,
         "quillmore-cli: --shard cannot be used with --to-one: a join needs every source in one "
         "run"},
    };
    for (const auto& c : cases) {
        const Result result = Run(QStringList{"convert", "--format", "110"} + c.arguments +
                                  QStringList{Clip("small.mp4")});
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.startsWith(c.err + "\n")) << result.err.toStdString();
    }

    // One source among three shards: one converts it, the others have done
    // their part without it.
    int converted = 0;
    for (const QString shard : {"1/3", "2/3", "3/3"}) {
        const Result result = Run(QStringList{"convert", "--format", "110", "--shard", shard} +
                                  IntoOut() + QStringList{Clip("small.mp4")});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        if (result.out.endsWith("\t" + Path("out/small.mp4") + "\n"))
            ++converted;
        else
            EXPECT_EQ(result.err,
                      "quillmore-cli: none of the 1 sources falls in shard " + shard + "\n");
    }
    EXPECT_EQ(converted, 1);
    EXPECT_GT(QFileInfo(Path("out/small.mp4")).size(), 0);
}

// Every file below folder, by its path there, with its bytes.
std::map<QString, QByteArray> FilesBelow(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(folder).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

std::vector<QJsonObject> JsonLines(const QString& text) {
    std::vector<QJsonObject> lines;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
        lines.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
    return lines;
}

// A printed command pasted into a shell is the command the run starts, and
// nothing else: a name that would be shell syntax stays a name.
TEST_F(CliTest, DryRunLinesAreSafeToPasteIntoAShell) {
    const QString hostile = Path("$(touch PWNED).mp4");
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), hostile));
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("it's `touch PWNED2` \"a\" $HOME.mp4")));
    const QStringList options = QStringList{"--format", "710"} + IntoOut();
    const QStringList sources = {hostile, Path("it's `touch PWNED2` \"a\" $HOME.mp4")};
    const Result printed = Run(QStringList{"convert", "--dry-run"} + options + sources);
    ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
    const Result json = Run(QStringList{"convert", "--dry-run", "--json"} + options + sources);
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    std::vector<QJsonObject> planned;
    for (const QJsonObject& event : JsonLines(json.out)) {
        if (event["event"] == "planned")
            planned.push_back(event);
    }
    const QStringList lines = printed.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << printed.out.toStdString();
    ASSERT_EQ(planned.size(), 2u) << json.out.toStdString();
    for (size_t i = 0; i < planned.size(); ++i) {
        EXPECT_EQ(planned[i]["command"].toString(), lines[i]);
        // Pasted as the arguments of printf, in the folder the names would act on.
        QProcess bash;
        bash.setWorkingDirectory(dir_.path());
        bash.start("bash", {"-c", "printf '%s\\0' " + lines[i]});
        ASSERT_TRUE(bash.waitForFinished(10000));
        QStringList words = QString::fromUtf8(bash.readAllStandardOutput()).split(QChar(0));
        words.removeLast();
        EXPECT_EQ(words,
                  QVariant(planned[i]["arguments"].toArray().toVariantList()).toStringList());
    }
    EXPECT_FALSE(QFile::exists(Path("PWNED")));
    EXPECT_FALSE(QFile::exists(Path("PWNED2")));
}

// A scheduler's rerun of finished work with Skip succeeds: every job finds its
// whole output there, a file's and a picture sequence's alike.
TEST_F(CliTest, ARerunWhoseOutputsAreAllThereSucceeds) {
    // A stream written live states no length: its pictures are numbered to
    // the width of their count only after its run (live_01.jpg ... live_12.jpg).
    QString error;
    ASSERT_TRUE(QDir().mkpath(Path("clips")));
    ASSERT_TRUE(MakeClip(Path("clips"), "live.webm",
                         {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25", "-t", "0.48", "-c:v",
                          "libvpx", "-live", "1"},
                         &error))
        << error.toStdString();
    const QStringList batch = QStringList{"convert", "--set", "TargetExistsOpt=33"} + IntoOut();
    const QStringList sequence = {"--format", "710", Clip("small.mp4")};
    const QStringList file = {"--format", "110", Clip("trip.avi")};
    const QStringList live = {"--format", "710", Path("clips/live.webm")};
    for (const QStringList& job : {sequence, file, live})
        ASSERT_EQ(Run(batch + job).exitCode, 0);
    const auto written = FilesBelow(Path("out"));

    for (const QStringList& job : {sequence, file, live}) {
        const Result again = Run(batch + QStringList{"--json"} + job);
        EXPECT_EQ(again.exitCode, 0) << again.out.toStdString() << again.err.toStdString();
        const std::vector<QJsonObject> events = JsonLines(again.out);
        const auto ended = std::find_if(events.begin(), events.end(),
                                        [](const QJsonObject& e) { return e["event"] == "ended"; });
        ASSERT_NE(ended, events.end()) << again.out.toStdString();
        EXPECT_EQ((*ended)["state"], "skipped");
        EXPECT_EQ((*ended)["output_exists"], true);
    }
    EXPECT_TRUE(FilesBelow(Path("out")) == written); // nothing converted again
}

// An output folder that cannot be made fails the job: a script is never told
// "succeeded" for output written elsewhere, unless it asks for the window's
// fallback to the Documents folder, and then it is told where.
TEST_F(CliTest, AnUnusableOutputFolderFailsUnlessTheDocumentsFallbackIsAskedFor) {
    QFile blocker(Path("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString documents = home_.filePath("Documents");
    const QStringList options = {"--format",       "110",
                                 "--set",          "DestOutputFolderOpt=399",
                                 "--set",          "DestSpecifiedFolder=" + Path("file/out"),
                                 Clip("small.mp4")};

    const Result refused = Run(QStringList{"convert"} + options);
    EXPECT_EQ(refused.exitCode, 1) << refused.out.toStdString();
    EXPECT_TRUE(refused.out.endsWith("Failed to create folder \"" + Path("file/out") + "\"\t" +
                                     Clip("small.mp4") + "\n"))
        << refused.out.toStdString();
    EXPECT_FALSE(QFileInfo::exists(documents));

    const Result fallback =
        Run(QStringList{"convert", "--json", "--set", "OutputFiles2MyDocuments=1"} + options);
    EXPECT_EQ(fallback.exitCode, 0) << fallback.err.toStdString();
    EXPECT_GT(QFileInfo(documents + "/small.mp4").size(), 0);
    EXPECT_TRUE(fallback.err.contains("quillmore-cli: wrote \"small.mp4\" into the Documents "
                                      "folder \"" +
                                      documents + "\": Failed to create folder \"" +
                                      Path("file/out") + "\"\n"))
        << fallback.err.toStdString();
    const std::vector<QJsonObject> events = JsonLines(fallback.out);
    const auto ended = std::find_if(events.begin(), events.end(), [](const QJsonObject& event) {
        return event["event"] == "ended";
    });
    ASSERT_NE(ended, events.end()) << fallback.out.toStdString();
    EXPECT_EQ((*ended)["state"], "succeeded");
    EXPECT_EQ((*ended)["documents_folder"], documents);
}

// A plan's jobs, each run on its own, write what one batch of the same
// sources writes: the same names and the same bytes.
TEST_F(CliTest, JobsRunFromAPlanWriteWhatTheBatchWrites) {
    ASSERT_TRUE(QDir().mkpath(Path("src")));
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("src/a.mp4")));
    ASSERT_TRUE(QFile::copy(Clip("trip.avi"), Path("src/b.avi")));
    // A DVD title is staged into a temporary file by each run, planned or not.
    QString error;
    ASSERT_TRUE(MakeDvdFolder(dir_.path(), {1.5}, &error)) << error.toStdString();
    const auto into = [this](const QString& folder) {
        return QStringList{"--format", "755",
                           "--set",    "DestOutputFolderOpt=399",
                           "--set",    "DestSpecifiedFolder=" + Path(folder)};
    };

    const QStringList sources = {Path("src"), Path("dvd")};
    const Result plan = Run(QStringList{"plan"} + into("planned") + sources);
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    const std::vector<QJsonObject> jobs = JsonLines(plan.out);
    ASSERT_EQ(jobs.size(), 3u) << plan.out.toStdString();
    EXPECT_FALSE(QDir(Path("planned")).exists()); // nothing claimed yet
    QFile planFile(Path("plan.jsonl"));
    ASSERT_TRUE(planFile.open(QIODevice::WriteOnly));
    planFile.write(plan.out.toUtf8());
    planFile.close();

    QStringList planned;
    for (const QJsonObject& job : jobs) {
        planned.append(QFileInfo(job["source"].toString()).fileName() + ' ' +
                       QString::number(job["dvd_title"].toInt()));
        EXPECT_EQ(job["format"].toInt(), 755);
        EXPECT_TRUE(job["output"].toString().startsWith(Path("planned/")));
        EXPECT_EQ(job["settings"].toArray().size(), 2);
        const QJsonArray arguments = job["arguments"].toArray();
        EXPECT_EQ(arguments.contains(job["source"]), job["dvd_title"].toInt() == 0);
        const Result run =
            Run({"run", "--plan", Path("plan.jsonl"), "--job", QString::number(job["id"].toInt())});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(QFileInfo(job["output"].toString()).size() > 0) << run.out.toStdString();
    }
    planned.sort();
    EXPECT_EQ(planned, (QStringList{" 1", "a.mp4 0", "b.avi 0"})); // the title's folder ends in "/"

    const Result batch = Run(QStringList{"convert"} + into("batch") + sources);
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    const auto written = FilesBelow(Path("planned"));
    EXPECT_GT(written.size(), 60u);
    EXPECT_TRUE(written == FilesBelow(Path("batch")));

    // Run again, its planned name is taken: it claims the next one, as a batch would.
    const Result again = Run({"run", "--plan", Path("plan.jsonl"), "--job", "1", "--json"});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    const std::vector<QJsonObject> events = JsonLines(again.out);
    const auto ended = std::find_if(events.begin(), events.end(), [](const QJsonObject& event) {
        return event["event"] == "ended";
    });
    ASSERT_NE(ended, events.end()) << again.out.toStdString();
    EXPECT_EQ((*ended)["state"], "succeeded");
    const QJsonArray outputs = (*ended)["outputs"].toArray();
    EXPECT_FALSE(outputs.isEmpty());
    EXPECT_FALSE(outputs.contains(jobs[0]["output"])) << again.out.toStdString();
    EXPECT_EQ(events.back()["exit_code"], 0);
}

TEST_F(CliTest, PlansAndRunsRefuseWhatTheyCannotKeep) {
    const Result plan =
        Run(QStringList{"plan", "--format", "110"} + IntoOut() + QStringList{Clip("small.mp4")});
    ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
    QJsonObject job = JsonLines(plan.out).at(0);
    const auto writePlan = [this](const QString& name, const QByteArray& text) {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return Path(name);
    };
    QJsonArray arguments = job["arguments"].toArray();
    const QStringList planned = QVariant(arguments.toVariantList()).toStringList();
    arguments.replace(planned.indexOf("-q:v") + 1, "2"); // another machine's quality
    QJsonObject otherSettings = job;
    otherSettings["arguments"] = arguments;
    QJsonObject moved = job;
    moved["source"] = Path("gone.mp4");
    // Where the plan saw a file, another machine has a folder of them.
    ASSERT_TRUE(QDir().mkpath(Path("folder")));
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("folder/a.mp4")));
    ASSERT_TRUE(QFile::copy(Clip("small.mp4"), Path("folder/b.mp4")));
    QJsonObject folder = job;
    folder["source"] = Path("folder");
    // A plan edited to write elsewhere: by its settings, its output, its output's name.
    QJsonObject otherFolder = job;
    QJsonArray settings = job["settings"].toArray();
    ASSERT_TRUE(settings.last().toString().startsWith("DestSpecifiedFolder="));
    settings.replace(settings.size() - 1, "DestSpecifiedFolder=" + Path("elsewhere"));
    otherFolder["settings"] = settings;
    QJsonObject otherOutput = job;
    otherOutput["output"] = Path("elsewhere/small.mp4");
    QJsonObject otherName = job;
    arguments = job["arguments"].toArray();
    arguments.replace(arguments.size() - 1, Path("out/renamed.mp4"));
    otherName["arguments"] = arguments;
    const auto line = [](const QJsonObject& object) {
        return QJsonDocument(object).toJson(QJsonDocument::Compact);
    };
    // Cut short where its id is still to come ("arguments" comes first).
    const QByteArray truncated = plan.out.toUtf8().left(plan.out.indexOf("\"id\""));
    const QByteArray overLong =
        "{\"id\":1,\"source\":\"" + QByteArray(3 << 20, 'x') + "\"}\n" + plan.out.toUtf8();

    const struct {
        QStringList arguments;
        int exitCode;
        QString err;
    } cases[] = {
        {{"run", "--plan", Path("missing.jsonl"), "--job", "1"}, 2, "cannot read the plan"},
        {{"run", "--plan", writePlan("one.jsonl", plan.out.toUtf8()), "--job", "2"},
         2,
         "has no job 2"},
        {{"run", "--plan", Path("one.jsonl")}, 2, "run needs --plan FILE and --job ID"},
        {{"run", "--plan", Path("one.jsonl"), "--job", "x"}, 2, "--job takes a job's id"},
        {{"run", "--plan", writePlan("bad.jsonl", "{\"id\": 1, \"source\": 3}\n"), "--job", "1"},
         2,
         ":1: not a job of a plan"},
        {{"run", "--plan",
          writePlan("other.jsonl", QJsonDocument(otherSettings).toJson(QJsonDocument::Compact)),
          "--job", "1"},
         1,
         "would start another command here than the plan's"},
        {{"run", "--plan",
          writePlan("moved.jsonl", QJsonDocument(moved).toJson(QJsonDocument::Compact)), "--job",
          "1"},
         1,
         "cannot load \"" + Path("gone.mp4") + "\""},
        {{"run", "--plan",
          writePlan("folder.jsonl", QJsonDocument(folder).toJson(QJsonDocument::Compact)), "--job",
          "1"},
         1,
         "job 1 of the plan names 2 sources here, not one"},
        {{"run", "--plan", writePlan("folder2.jsonl", line(otherFolder)), "--job", "1"},
         1,
         "job 1 of the plan would write \"" + Path("elsewhere/small.mp4") + "\" here, not \"" +
             Path("out/small.mp4") + "\" as planned"},
        {{"run", "--plan", writePlan("output.jsonl", line(otherOutput)), "--job", "1"},
         1,
         "job 1 of the plan would write \"" + Path("out/small.mp4") + "\" here, not \"" +
             Path("elsewhere/small.mp4") + "\" as planned"},
        {{"run", "--plan", writePlan("name.jsonl", line(otherName)), "--job", "1"},
         1,
         "would start another command here than the plan's"},
        {{"run", "--plan", writePlan("cut.jsonl", truncated), "--job", "1"},
         2,
         "quillmore-cli: " + Path("cut.jsonl") + ":1: not valid JSON: "},
        {{"run", "--plan", writePlan("long.jsonl", overLong), "--job", "1"},
         2,
         "quillmore-cli: " + Path("long.jsonl") +
             ":1: the line is longer than 1048576 bytes: no job is\n"},
        {{"plan", "--to-one", Path("all.mp4"), Clip("small.mp4")},
         2,
         "plan does not take --to-one"},
        {{"plan", "--json", Clip("small.mp4")}, 2, "plan does not take --json"},
    };
    for (const auto& c : cases) {
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.left(2000).toStdString();
        EXPECT_LT(result.err.size(), 2000); // no line of the plan is shown
    }
    // A refused job claimed and wrote nothing.
    EXPECT_FALSE(QDir(Path("out")).exists());
    EXPECT_FALSE(QDir(Path("elsewhere")).exists());
}

} // namespace
