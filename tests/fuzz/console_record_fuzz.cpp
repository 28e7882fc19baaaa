#include "engine/console_record.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <vector>

// A run's console lines as the record keeps them, checked against the whole
// console: its start in whole lines, one line counting the bytes between, and
// its end. The record keeps a megabyte, far more than an input holds, so the
// input is blown up: the first byte says up to how many 16 KiB its lines are
// appended over and over (up to 4 MiB), the second how often each line repeats
// itself (lines longer than what is kept of the end are cut inside).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr qsizetype kHalf = ConsoleRecord::kLimit / 2;
    if (size < 2)
        return 0;
    const qsizetype total = qsizetype(data[0]) * 16 * 1024;
    const int widen = 1 << (data[1] % 12);
    // No '[' in the lines: the first one in the text then starts the record's own
    // line.
    QByteArray bytes(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    bytes.replace('[', '{');
    std::vector<QByteArray> lines;
    for (const QByteArray& line : bytes.split('\n'))
        lines.push_back(line.repeated(widen));

    ConsoleRecord record;
    QByteArray console;
    do {
        for (const QByteArray& line : lines) {
            record.AppendLine(line);
            console.append(line).append('\n');
        }
    } while (console.size() < total);

    const QByteArray text = record.Text();
    const qsizetype marker = text.indexOf('[');
    if (marker < 0) {
        if (text != console || console.size() > ConsoleRecord::kLimit)
            __builtin_trap();
        return 0;
    }
    const qsizetype markerEnd = text.indexOf('\n', marker) + 1;
    const qsizetype kept = text.size() - markerEnd;
    const qsizetype endStart = console.size() - kept;
    if (marker > kHalf || (marker > 0 && text[marker - 1] != '\n') ||
        text.left(marker) != console.left(marker) || kept <= 0 || kept > kHalf ||
        endStart <= marker || text.right(kept) != console.right(kept) ||
        text.mid(marker, markerEnd - marker) !=
            "[... " + QByteArray::number(endStart - marker) + " bytes left out ...]\n")
        __builtin_trap();
    // The end starts with a line, unless no line starts in the last half limit.
    if (console[endStart - 1] != '\n' &&
        (kept != kHalf || console.indexOf('\n', endStart) != console.size() - 1))
        __builtin_trap();
    return 0;
}
