// quillmore-cli as a script runs it: results alone on standard output, the
// progress and messages on standard error. A separate process on files the
// engine makes at test time.
#include "cli/cli_fixture.h"
#include "support/qstring_printer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using CliScriptingTest = CliTest;

// Every line of a run's standard output is a result: a status and a source,
// then an output when one was written; the status lines a person watches go to
// standard error, none with --quiet, and the engine's commands with --verbose.
TEST_F(CliScriptingTest, StandardOutputHoldsOnlyResultLines) {
    ASSERT_TRUE(QDir().mkpath(Path("out")));
    QFile taken(Path("out/song.mp3"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QString engine = QCoreApplication::applicationDirPath() + "/mervane";
    const QStringList converts = {"--format", "110", Clip("small.mp4")};
    const QString converted = "\t" + Clip("small.mp4") + "\t" + Path("out/small.mp4");
    const QStringList skips = {"--format", "1160", "--set", "TargetExistsOpt=skip",
                               Clip("song.wav")};
    const QString skipped = "Target exists and skipped\t" + Clip("song.wav");
    struct Case {
        const char* what;
        QStringList arguments;
        QString result; // how the one line of standard output ends
        bool progress;  // status lines on standard error
        bool commands;  // the engine's command on standard error
    };
    const Case cases[] = {
        {"converted", converts, converted, true, false},
        {"converted, -q", converts + QStringList{"-q"}, converted, false, false},
        {"converted, --quiet", converts + QStringList{"--quiet"}, converted, false, false},
        {"converted, -v", converts + QStringList{"-v"}, converted, true, true},
        {"converted, --verbose", converts + QStringList{"--verbose"}, converted, true, true},
        {"skipped, its output there already", skips, skipped, true, false},
        {"skipped, -q", skips + QStringList{"-q"}, skipped, false, false},
    };
    static const QRegularExpression statusLine("^\\[ *\\d+%\\] ",
                                               QRegularExpression::MultilineOption);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Path("out/small.mp4"));
        const Result result = Run(QStringList{"convert"} + c.arguments + IntoOut());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.count('\n'), 1) << result.out.toStdString();
        EXPECT_TRUE(result.out.endsWith(c.result + '\n')) << result.out.toStdString();
        EXPECT_EQ(result.err.contains(statusLine), c.progress) << result.err.toStdString();
        EXPECT_EQ(result.err.contains("\n" + engine + " -i " + Clip("small.mp4") + " ") ||
                      result.err.startsWith(engine + " -i "),
                  c.commands)
            << result.err.toStdString();
        if (!c.progress && !c.commands) {
            EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        }
        EXPECT_FALSE(result.err.contains(QChar(0x1b))) << result.err.toStdString(); // plain lines
    }
}

// "COMMAND --help" and "COMMAND -h" print that command's synopsis and options
// alone; "-h" after "--" is a path; "-h" alone prints the whole help.
TEST_F(CliScriptingTest, EachCommandHasItsOwnHelp) {
    const Result whole = Run({"-h"});
    EXPECT_EQ(whole.exitCode, 0);
    for (const char* command : {"formats", "probe", "convert", "plan", "run", "completion"})
        EXPECT_TRUE(whole.out.contains(QStringLiteral("\n  quillmore-cli %1").arg(command)))
            << command;

    struct Case {
        QStringList arguments;
        const char* usage;  // the synopsis's start
        const char* option; // a line of its options, or ""
    };
    const Case cases[] = {
        {{"convert", "--help"}, "quillmore-cli convert [--format FORMAT]", "\n  -q, --quiet "},
        {{"convert", "Clip.mp4", "-h"},
         "quillmore-cli convert [--format FORMAT]",
         "\n  --dry-run "},
        {{"plan", "-h"}, "quillmore-cli plan [OPTION]...", ""},
        {{"run", "--help"}, "quillmore-cli run [--plan FILE]", "\n  --job ID "},
        {{"probe", "-h"}, "quillmore-cli probe PATH...", ""},
        {{"formats", "-h"}, "quillmore-cli formats [--json]\n", "\n  --json "},
        {{"completion", "--help"}, "quillmore-cli completion\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result result = Run(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
        EXPECT_TRUE(result.out.startsWith(QStringLiteral("Usage:\n  ") + c.usage))
            << result.out.toStdString();
        EXPECT_EQ(result.out.count("quillmore-cli "), 1)
            << result.out.toStdString(); // one synopsis
        EXPECT_TRUE(result.out.contains(c.option)) << result.out.toStdString();
    }

    const Result path = Run({"convert", "--", "-h"});
    EXPECT_EQ(path.exitCode, 1);
    EXPECT_FALSE(path.out.contains("Usage:"));
    EXPECT_TRUE(path.err.contains("cannot load \"-h\"")) << path.err.toStdString();
    // A script's log is no place to ask for the files to be sent in.
    EXPECT_FALSE(path.err.contains("upload") || path.err.contains("forward"))
        << path.err.toStdString();
}

// -o and --if-exists are shorthands: each plans the very command of the
// settings it stands for, and the three actions plan three different things.
TEST_F(CliScriptingTest, ShortOptionsPlanWhatTheirSettingsPlan) {
    ASSERT_TRUE(QDir().mkpath(Path("out")));
    QFile taken(Path("out/small.mp4"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    const QStringList intoOut = IntoOut();
    struct Case {
        QStringList shorthand;
        QStringList settings;
    };
    const Case cases[] = {
        {{"-o", Path("out")}, intoOut},
        {{"--output-dir", Path("out")}, intoOut},
        {{"--if-exists", "skip", "-o", Path("out")},
         QStringList{"--set", "TargetExistsOpt=skip"} + intoOut},
        {{"--if-exists", "overwrite", "-o", Path("out")},
         QStringList{"--set", "TargetExistsOpt=22"} + intoOut},
        {{"-o", Path("out"), "--if-exists", "rename"},
         QStringList{"--set", "TargetExistsOpt=rename"} + intoOut},
    };
    const QStringList dryRun = {"convert", "--dry-run", "--format", "110", Clip("small.mp4")};
    QStringList planned;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shorthand.join(' ').toStdString());
        const Result shorthand = Run(dryRun + c.shorthand);
        const Result settings = Run(dryRun + c.settings);
        EXPECT_EQ(shorthand.exitCode, 0) << shorthand.err.toStdString();
        EXPECT_FALSE(shorthand.out.isEmpty());
        EXPECT_EQ(shorthand.out, settings.out);
        EXPECT_EQ(shorthand.err, settings.err);
        if (c.shorthand.contains("--if-exists"))
            planned.append(shorthand.out);
    }
    EXPECT_EQ(QSet<QString>(planned.begin(), planned.end()).size(), 3)
        << planned.join("|").toStdString();

    const Result unknown = Run(dryRun + QStringList{"--if-exists", "22"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("--if-exists takes rename, overwrite, skip, not \"22\""))
        << unknown.err.toStdString();
}

// A format goes by its name as by its number: both plan the very same command.
TEST_F(CliScriptingTest, FormatNamesPlanWhatTheirNumbersPlan) {
    const std::pair<const char*, const char*> formats[] = {
        {"png", "755"}, {"mp4-h264", "80"}, {"contact-sheet", "1300"}, {"3gp", "20"}};
    for (const auto& [name, number] : formats) {
        SCOPED_TRACE(name);
        const QStringList dryRun = {"convert", "--dry-run", Clip("small.mp4")};
        const Result byName = Run(dryRun + QStringList{"--format", name});
        const Result byNumber = Run(dryRun + QStringList{"--format", number});
        EXPECT_EQ(byName.exitCode, 0) << byName.err.toStdString();
        EXPECT_EQ(byName.out.count('\n'), 1) << byName.out.toStdString();
        EXPECT_EQ(byName.out, byNumber.out);
    }
    // 3GP carries AAC where the engine has no AMR encoder.
    const Result threeGp = Run({"convert", "--dry-run", "--format", "3gp", Clip("trip.avi")});
    EXPECT_TRUE(threeGp.out.contains(" -c:a aac ")) << threeGp.out.toStdString();

    for (const char* unknown : {"PNG", "jpeg", ""}) {
        const Result result = Run({"convert", "--format", unknown, Clip("small.mp4")});
        EXPECT_EQ(result.exitCode, 2) << unknown;
        EXPECT_TRUE(result.out.isEmpty());
    }
}

// formats --json gives each format as one object a script can parse, the
// formats the engine cannot write with their reason; a conversion into one is
// refused with that reason before anything is written.
TEST_F(CliScriptingTest, FormatsTellWhetherTheEngineCanWriteThem) {
    const Result listing = Run({"formats"});
    const Result json = Run({"formats", "--json"});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QStringList lines = listing.out.split('\n', Qt::SkipEmptyParts);
    const QStringList objects = json.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), 80);
    ASSERT_EQ(lines.size(), objects.size());
    QJsonObject amr;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        QJsonParseError error;
        const QJsonObject format = QJsonDocument::fromJson(objects[i].toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << objects[i].toStdString();
        // The same format as the listing's line, by id and name.
        const QStringList columns = lines[i].split('\t');
        ASSERT_EQ(columns.size(), 5) << lines[i].toStdString();
        EXPECT_EQ(QString::number(format["id"].toInt()), columns[0]);
        EXPECT_EQ(format["name"].toString(), columns[4]);
        EXPECT_EQ(format["extension"].toString(), columns[2]);
        EXPECT_EQ(format["text"].toString(), columns[3].trimmed());
        EXPECT_FALSE(format["category"].toString().isEmpty());
        EXPECT_EQ(format.contains("reason"), !format["available"].toBool())
            << objects[i].toStdString();
        if (format["name"] == "amr")
            amr = format;
        else
            EXPECT_TRUE(format["available"].toBool()) << objects[i].toStdString();
    }
    // Debian's engine has no AMR encoder.
    EXPECT_FALSE(amr["available"].toBool());
    const QString reason = amr["reason"].toString();
    EXPECT_TRUE(reason.contains("libopencore_amrnb")) << reason.toStdString();

    for (const QString& format : {QString("amr"), QString("1060")}) {
        const Result refused =
            Run(QStringList{"convert", "--format", format, Clip("song.wav")} + IntoOut());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(reason)) << refused.err.toStdString();
        EXPECT_FALSE(QDir(Path("out")).exists());
    }
}

// The sources a dry run's JSON lines plan, in their order.
QStringList PlannedSources(const QString& lines) {
    QStringList sources;
    for (const QString& line : lines.split('\n', Qt::SkipEmptyParts)) {
        const QJsonObject event = QJsonDocument::fromJson(line.toUtf8()).object();
        if (event["event"] == "planned")
            sources.append(event["source"].toString());
    }
    return sources;
}

// --files-from takes the paths from a file or standard input, one a line, or
// with -0 each ended by a NUL, so a name may hold blanks and line ends.
TEST_F(CliScriptingTest, FilesFromAListTakeAnyName) {
    const QString spaced = Path("with  two spaces.mp4");
    const QString broken = Path("line\nend.mp4");
    for (const QString& copy : {spaced, broken})
        ASSERT_TRUE(QFile::copy(Clip("small.mp4"), copy));
    QFile list(Path("list.txt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(QFile::encodeName(spaced) + "\n\n" + QFile::encodeName(Clip("trip.avi")) + "\n");
    list.close();
    const QByteArray nulList = QFile::encodeName(broken) + '\0' + QFile::encodeName(spaced) + '\0';
    struct Case {
        const char* what;
        QStringList arguments;
        QByteArray input;
        QStringList sources;
    };
    const Case cases[] = {
        {"a file of lines", {"--files-from", Path("list.txt")}, {}, {spaced, Clip("trip.avi")}},
        {"lines on standard input",
         {"--files-from", "-"},
         "\n" + QFile::encodeName(spaced) + "\n",
         {spaced}},
        {"NUL-ended on standard input", {"--files-from", "-", "-0"}, nulList, {broken, spaced}},
        {"beside a path given",
         {Clip("song.wav"), "--null", "--files-from", "-"},
         nulList,
         {Clip("song.wav"), broken, spaced}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result =
            Run(QStringList{"convert", "--dry-run", "--json", "--format", "mp3"} + c.arguments,
                nullptr, c.input);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(PlannedSources(result.out), c.sources) << result.out.toStdString();
    }

    const std::pair<QStringList, const char*> refused[] = {
        {{"--files-from", Path("no list")}, "cannot read the list"},
        {{"-0", Clip("song.wav")}, "-0 needs --files-from"},
        {{"--files-from", "-"}, "convert needs at least one path"},
    };
    for (const auto& [arguments, message] : refused) {
        const Result result = Run(QStringList{"convert", "--format", "mp3"} + arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.err.contains(message)) << result.err.toStdString();
    }
}

// --settings reads a preset in the program's own format in the place of the
// stored settings, its custom groups too, and writes neither.
TEST_F(CliScriptingTest, APresetIsUsedForTheRunAndNeverWritten) {
    const QString stored = home_.filePath(".config/Quillmore 3/Quillmore.conf");
    {
        QSettings store(stored, QSettings::IniFormat);
        store.setValue("Options/DestOutputFolderOpt", 399);
        store.setValue("Options/DestSpecifiedFolder", Path("stored"));
        QSettings preset(Path("preset.conf"), QSettings::IniFormat);
        preset.setValue("Options/DestOutputFolderOpt", 399);
        preset.setValue("Options/DestSpecifiedFolder", Path("preset"));
        preset.setValue("Options/PNGVideoWidth", 80);
        preset.setValue("Options/PNGVideoHeight", 60);
        preset.setValue("CustomOutFormats/COF1Name", "Stills");
        preset.setValue("CustomOutFormats/COF1FIDs", "755");
    }
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray presetBefore = contents(Path("preset.conf"));
    const QByteArray storedBefore = contents(stored);
    const QDateTime presetTime = QFileInfo(Path("preset.conf")).lastModified();

    const QStringList convert = {"convert",  "--settings",     Path("preset.conf"),
                                 "--format", "21001",          "--every-frames",
                                 "25",       Clip("small.mp4")};
    const Result planned = Run(convert + QStringList{"--dry-run"});
    EXPECT_TRUE(planned.out.contains("scale=80:60")) << planned.out.toStdString();
    const Result result = Run(convert);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(result.out.endsWith("\t" + Path("preset/small_1.png") + "\n"))
        << result.out.toStdString();
    EXPECT_FALSE(QDir(Path("stored")).exists());
    EXPECT_EQ(contents(Path("preset.conf")), presetBefore);
    EXPECT_EQ(QFileInfo(Path("preset.conf")).lastModified(), presetTime);
    EXPECT_EQ(contents(stored), storedBefore);

    const Result missing = Run({"convert", "--settings", Path("none.conf"), Clip("small.mp4")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains("cannot read the settings")) << missing.err.toStdString();
}

} // namespace
