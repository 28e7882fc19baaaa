// quillmore-cli as a script runs it: results alone on standard output, the
// progress and messages on standard error. A separate process on files the
// engine makes at test time.
#include "cli/cli_fixture.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using CliScriptingTest = CliTest;

// Every line of a run's standard output is a result: a status and a source,
// then an output when one was written; the status lines a person watches go to
// standard error.
TEST_F(CliScriptingTest, StandardOutputHoldsOnlyResultLines) {
    ASSERT_TRUE(QDir().mkpath(Path("out")));
    QFile taken(Path("out/song.mp3"));
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.close();
    struct Case {
        const char* what;
        QStringList arguments;
        QString result; // how the one line of standard output ends
    };
    const Case cases[] = {
        {"converted",
         {"--format", "110", Clip("small.mp4")},
         "\t" + Clip("small.mp4") + "\t" + Path("out/small.mp4")},
        {"skipped, its output there already",
         {"--format", "1160", "--set", "TargetExistsOpt=skip", Clip("song.wav")},
         "Target exists and skipped\t" + Clip("song.wav")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result result = Run(QStringList{"convert"} + c.arguments + IntoOut());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(result.out.count('\n'), 1) << result.out.toStdString();
        EXPECT_TRUE(result.out.endsWith(c.result + '\n')) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(
            QRegularExpression("^\\[ *\\d+%\\] ", QRegularExpression::MultilineOption)))
            << result.err.toStdString();
        EXPECT_FALSE(result.err.contains(QChar(0x1b)))
            << result.err.toStdString(); // not a terminal: plain lines
    }
}

} // namespace
