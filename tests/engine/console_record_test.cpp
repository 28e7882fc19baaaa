/*
 * Tests ConsoleRecord, which keeps every appended line until its text reaches kLimit. After that
 * it keeps the beginning and the end, joined by one marker line that counts the bytes left out.
 */
#include "engine/console_record.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

TEST(ConsoleRecordTest, KeepsEveryLineUpToItsLimitThenItsStartAndItsEnd) {
    ConsoleRecord small;
    small.AppendLine("ffmpeg version 5.1");
    small.AppendLine("frame=    1 fps=0.0 q=2.0 size=N/A time=00:00:00.04");
    EXPECT_EQ(small.Text(),
              "ffmpeg version 5.1\nframe=    1 fps=0.0 q=2.0 size=N/A time=00:00:00.04\n");

    // 3 MiB of numbered lines: what it read first and why it stopped stay.
    ConsoleRecord large;
    const QByteArray filler(100, 'x');
    qint64 total = 0;
    int lines = 0;
    // Appends numbered lines until three times the limit has gone in, counting each line plus its
    // newline.
    for (; total < 3 * ConsoleRecord::kLimit; ++lines) {
        const QByteArray line = QByteArray::number(lines) + ' ' + filler;
        large.AppendLine(line);
        total += line.size() + 1;
    }
    large.AppendLine("Conversion failed!");
    // 18 characters plus the newline.
    total += 19;
    const QByteArray text = large.Text();
    EXPECT_LE(text.size(), ConsoleRecord::kLimit + 100);
    EXPECT_GT(text.size(), ConsoleRecord::kLimit - 300);
    EXPECT_TRUE(text.startsWith("0 " + filler + "\n1 " + filler + "\n"));
    EXPECT_TRUE(
        text.endsWith(QByteArray::number(lines - 1) + ' ' + filler + "\nConversion failed!\n"));

    // Whole lines on either side of the one line that counts what is left out.
    const qsizetype marker = text.indexOf("[... ");
    ASSERT_GT(marker, 0);
    EXPECT_EQ(text[marker - 1], '\n');
    const qsizetype afterMarker = text.indexOf('\n', marker) + 1;
    // The line after the marker starts with a positive number, so the cut falls between whole
    // numbered lines.
    EXPECT_TRUE(text.mid(afterMarker).split(' ').first().toInt() > 0);
    const qint64 leftOut = text.mid(marker + 5).split(' ').first().toLongLong();
    // The kept text minus the marker line, plus the marker's count, equals every appended byte, so
    // the count is in bytes.
    EXPECT_EQ(text.size() - (afterMarker - marker) + leftOut, total);
}

} // namespace
