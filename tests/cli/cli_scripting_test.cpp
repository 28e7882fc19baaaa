// quillmore-cli as a script runs it: results alone on standard output, the
// progress and messages on standard error. A separate process on files the
// engine makes at test time.
#include "cli/cli_fixture.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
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
        {{"convert", "--help"}, "quillmore-cli convert [--format ID]", "\n  -q, --quiet "},
        {{"convert", "Clip.mp4", "-h"}, "quillmore-cli convert [--format ID]", "\n  --dry-run "},
        {{"plan", "-h"}, "quillmore-cli plan [OPTION]...", ""},
        {{"run", "--help"}, "quillmore-cli run [--plan FILE]", "\n  --job ID "},
        {{"probe", "-h"}, "quillmore-cli probe PATH...", ""},
        {{"formats", "-h"}, "quillmore-cli formats\n", ""},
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

} // namespace
