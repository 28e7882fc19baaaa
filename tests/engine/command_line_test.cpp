/*
 * Tests how CommandLine builds an engine command from pieces. Append adds raw text that the line
 * later splits at spaces, while AppendQuoted and AppendValue keep their value as one argument
 * whatever it holds. The same line is read back three ways: text() for display, arguments() as the
 * argument list, and shellText() as a line a shell splits back into exactly those arguments.
 * ForcedInputFormat is checked on its own, mapping raw-stream extensions to engine input options.
 */
#include "engine/command_line.h"
#include "engine/source_media.h"
#include "support/qstring_printer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, KeepsQuotedAndValueArgumentsWholeWhateverTheyHold) {
    CommandLine line;
    line.AppendQuoted("/opt/q/mervane")
        .Append(" -f mulaw -ar 8k -ac 1")
        .Append(" -i ")
        .AppendQuoted("/in/it's a \"clip\" -y.mp4")
        .Append(" -dn -sn -aspect ")
        .AppendValue("16:9 -y /etc/passwd")
        .Append(" -vf ")
        .AppendQuoted("scale=640:360,pad=640:480:0:60")
        .Append(" -y ")
        .AppendQuoted("/out/clip_%03d.jpg");

    // text() puts double quotes only around AppendQuoted pieces and does not escape inner quotes,
    // and AppendValue's text stays bare. So text() is only for showing, and the real words are
    // those from arguments().
    EXPECT_EQ(line.text(), "\"/opt/q/mervane\" -f mulaw -ar 8k -ac 1 -i \"/in/it's a \"clip\" "
                           "-y.mp4\" -dn -sn -aspect 16:9 -y /etc/passwd -vf "
                           "\"scale=640:360,pad=640:480:0:60\" -y \"/out/clip_%03d.jpg\"");
    EXPECT_EQ(
        line.arguments(),
        (QStringList{"/opt/q/mervane", "-f", "mulaw", "-ar", "8k", "-ac", "1", "-i",
                     "/in/it's a \"clip\" -y.mp4", "-dn", "-sn", "-aspect", "16:9 -y /etc/passwd",
                     "-vf", "scale=640:360,pad=640:480:0:60", "-y", "/out/clip_%03d.jpg"}));
}

TEST(CommandLineTest, EmptyQuotedValueIsStillAnArgumentAndTouchingPiecesJoin) {
    CommandLine line;
    line.AppendQuoted("prog").Append(" --x ").AppendQuoted("").Append(" -b:v ");
    // No space separates the value from "k", so the two pieces join into the one word "1536k", and
    // the trailing space adds no empty argument.
    line.AppendValue("1536").Append("k ");
    EXPECT_EQ(line.text(), "\"prog\" --x \"\" -b:v 1536k ");
    EXPECT_EQ(line.arguments(), (QStringList{"prog", "--x", "", "-b:v", "1536k"}));
}

// The words a shell makes of a line: the line run as printf's arguments, each
// ended by a NUL.
QStringList SplitByShell(const QString& shell, const QString& line) {
    QProcess process;
    // printf repeats its format for each argument, so every word ends in a NUL. That keeps words
    // holding newlines or spaces apart.
    process.start(shell, {"-c", "printf '%s\\0' " + line});
    // On failure it returns one entry naming the error, so the comparison fails and shows why.
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {shell + " failed: " + QString::fromUtf8(process.readAllStandardError())};
    QStringList words = QString::fromUtf8(process.readAllStandardOutput()).split(QChar(0));
    // split leaves one empty string after the final NUL.
    words.removeLast(); // after the last NUL
    return words;
}

TEST(CommandLineTest, ShellTextIsSplitBackIntoTheArgumentsAndRunsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The second case's words try to create this file; it exists afterwards only if some word ran
    // as a command.
    const QString marker = dir.filePath("PWNED");
    const struct {
        QStringList arguments;
        QString shellText;
    } cases[] = {
        {{"/opt/q/mervane", "-i", "/in/clip.mp4", "-vf", "scale=640:360", "-y", "/o/c_%03d.jpg"},
         "/opt/q/mervane -i /in/clip.mp4 -vf 'scale=640:360' -y /o/c_%03d.jpg"},
        {{"$(touch " + marker + ").mp4", "`touch " + marker + "`", "a;touch " + marker},
         "'$(touch " + marker + ").mp4' '`touch " + marker + "`' 'a;touch " + marker + "'"},
        {{"it's", "'", "", "a b", "\\", "\"q\"", "*", "~", "#x", "x=1", "$HOME", "é"},
         R"('it'\''s' ''\''' '' 'a b' '\' '"q"' '*' '~' '#x' 'x=1' '$HOME' 'é')"},
        // Control characters stay on the line and out of the terminal.
        {{"new\nline", "tab\t'", "\x1b[31mred", QString(QChar(0x85)) + "\\"},
         R"($'new\x0aline' $'tab\x09\'' $'\x1b[31mred' $'\xc2\x85\\')"},
    };
    for (const auto& c : cases) {
        CommandLine line;
        for (const QString& argument : c.arguments)
            line.AppendQuoted(argument).Append(" ");
        // Each word is single-quoted with ' written as '\'', for example "it's" becomes 'it'\''s'.
        // Words with control characters use $'...' with hex escapes instead.
        EXPECT_EQ(line.shellText(), c.shellText);
        EXPECT_EQ(SplitByShell("bash", line.shellText()), c.arguments);
        // dash knows no $'...'; every other word is plain POSIX.
        if (!line.shellText().contains("$'")) {
            EXPECT_EQ(SplitByShell("sh", line.shellText()), c.arguments);
        }
    }
    EXPECT_FALSE(QFile::exists(marker));
}

TEST(ForcedInputFormatTest, NamesRawStreamsOnly) {
    EXPECT_EQ(ForcedInputFormat("h264"), "h264");
    EXPECT_EQ(ForcedInputFormat("265"), "hevc");
    // Raw telephone codecs also get a fixed 8 kHz rate and one channel.
    EXPECT_EQ(ForcedInputFormat("ulaw"), "mulaw -ar 8k -ac 1");
    EXPECT_EQ(ForcedInputFormat("723_1"), "g723_1 -ar 8k -ac 1");
    EXPECT_EQ(ForcedInputFormat("mp4"), "");
    EXPECT_EQ(ForcedInputFormat("H264"), ""); // extensions arrive lower-cased
    EXPECT_EQ(ForcedInputFormat(""), "");
}

} // namespace
