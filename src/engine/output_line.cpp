/*
 * Sorts the console output of the engine and the Theora tool one line at a time. ReadOutputLine
 * finds progress lines and takes the position from them in milliseconds, which ProgressPercent
 * turns into a share of the source's duration. Any other line is weighed by ErrorLineWeight,
 * stripped of component tags by ReasonText, and checked by IsInputDamageLine and
 * IsOutputWriteFailure for a damaged input or an incomplete output. None of the functions keeps
 * state, so they may be called in any order.
 */
#include "engine/output_line.h"

#include "app/text_numbers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Truncates toward zero, so 1.2345 s gives 1234 ms; a NaN from an unreadable number gives 0.
qint64 SecondsToMilliseconds(double seconds) {
    const double ms = std::trunc(seconds * 1000.0);
    if (std::isnan(ms))
        return 0;
    // Beyond any real position: kept in range instead of overflowing.
    return static_cast<qint64>(std::clamp(ms, -9.0e18, 9.0e18));
}

} // namespace

OutputLineKind ReadOutputLine(QByteArrayView line, qint64* position) {
    if (line.isEmpty())
        return OutputLineKind::Ignored;
    if (line.startsWith("frame=") || line.startsWith("size=")) {
        const qsizetype time = line.indexOf("time=");
        if (time < 0)
            return OutputLineKind::Ignored;
        // Adding 5 skips "time=", and the field ends at the next blank: "time=00:01:02.50
        // bitrate=..." leaves "00:01:02.50".
        QByteArrayView field = line.sliced(time + 5);
        const qsizetype blank = field.indexOf(' ');
        if (blank >= 0)
            field = field.first(blank);
        *position = ClockMilliseconds(field);
        return OutputLineKind::Progress;
    }
    // A JSON status line starts with '{"'; one that lacks "position": is ignored rather than kept
    // as a candidate reason.
    if (line.size() >= 2 && line[0] == '{' && line[1] == '"') {
        static constexpr QByteArrayView kPosition = "\"position\":";
        const qsizetype found = line.indexOf(kPosition);
        if (found < 0)
            return OutputLineKind::Ignored;
        *position = SecondsToMilliseconds(LeadingDouble(line.sliced(found + kPosition.size())));
        return OutputLineKind::Progress;
    }
    return OutputLineKind::Text;
}

int ProgressPercent(qint64 position, unsigned durationSeconds) {
    if (durationSeconds == 0)
        return -1;
    // Same as position*100/(durationSeconds*1000): 30000 ms of a 60 s source gives 30000/600 = 50.
    // The clamp bounds a position past the duration or below zero.
    const qint64 percent = position / (qint64(durationSeconds) * 10);
    return static_cast<int>(std::clamp<qint64>(percent, 0, 100));
}

int ErrorLineWeight(QStringView line) {
    static constexpr QStringView kCauses[] = {
        u"is invalid",         u"invalid data found", u"does not contain any stream",
        u"matches no streams", u"no such file",       u"permission denied",
        u"no space left",      u"disk quota",         u"read-only file system",
        u"name too long",      u"not found",          u"unknown encoder",
        u"unknown decoder",    u"not supported",      u"too large",
        u"out of memory",
    };
    // Not "unknown": the statistics line ends in "muxing overhead: unknown".
    static constexpr QStringView kFailures[] = {
        u"error",     u"invalid", u"failed",  u"denied",  u"cannot",
        u"could not", u"unable",  u"refused", u"corrupt",
    };
    const auto contains = [line](QStringView word) {
        return line.contains(word, Qt::CaseInsensitive);
    };
    // A named cause outranks a bare failure word, so a line matching both lists weighs 2.
    if (std::any_of(std::begin(kCauses), std::end(kCauses), contains))
        return 2;
    return std::any_of(std::begin(kFailures), std::end(kFailures), contains) ? 1 : 0;
}

QString ReasonText(QStringView line) {
    // "[mp4 @ 0x55d4c0a2b2c0] ": the component that spoke and its address.
    while (line.startsWith(u'[')) {
        const qsizetype close = line.indexOf(u"] ");
        // Only tags holding " @ 0x" are removed, one after another, so other bracketed text stays
        // in the reason.
        if (close < 0 || !line.first(close).contains(u" @ 0x"))
            break;
        line = line.sliced(close + 2);
    }
    return line.toString();
}

bool IsInputDamageLine(QStringView line) {
    static constexpr QStringView kWords[] = {
        u"ended prematurely", u"partial file", u"corrupt", u"truncat", u"invalid data found",
    };
    return std::any_of(std::begin(kWords), std::end(kWords), [line](QStringView word) {
        return line.contains(word, Qt::CaseInsensitive);
    });
}

// Matched case-sensitively at the line's start, unlike the word searches above.
bool IsOutputWriteFailure(QStringView line) {
    return line.startsWith(u"av_interleaved_write_frame(): ") ||
           line.startsWith(u"Error writing trailer of ") || line.startsWith(u"Error closing file ");
}
