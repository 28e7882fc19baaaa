#include "convert/picture_names.h"
#include "engine/line_splitter.h"
#include "engine/picture_log.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QSet>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Each picture is named as planned, in the planned folder: "clip.jpg" gives
// "clip_" and more, then ".jpg", whatever else the name holds. No two pictures
// share a name.
void CheckNames(const QString& plannedPath, const std::vector<qint64>& times, bool byTime) {
    const QStringList names = PictureNames(plannedPath, times, byTime);
    if (names.size() != qsizetype(times.size()) ||
        QSet<QString>(names.begin(), names.end()).size() != names.size())
        __builtin_trap();
    const QFileInfo planned(plannedPath);
    const QString plannedName = planned.fileName();
    const qsizetype dot = plannedName.lastIndexOf(u'.');
    const QString start = (dot < 0 ? plannedName : plannedName.left(dot)) + u'_';
    const QString end = dot < 0 ? QString() : plannedName.mid(dot);
    for (const QString& name : names) {
        const QFileInfo picture(name);
        if (picture.path() != planned.path() || !picture.fileName().startsWith(start) ||
            !picture.fileName().endsWith(end))
            __builtin_trap();
    }
    // Numbers as wide as the count needs sort as they count.
    if (!byTime && !std::is_sorted(names.begin(), names.end()))
        __builtin_trap();
}

} // namespace

// A run's console lines as the run takes them, then its pictures named from
// the times the log tells. The input is the planned path (any bytes a name may
// hold but NUL), a NUL, then the console.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype nul = input.indexOf('\0');
    if (nul <= 0)
        return 0;
    const QString plannedPath = QString::fromUtf8(input.first(nul));
    PictureLog log;
    LineSplitter().Feed(input.sliced(nul + 1), [&log](QByteArrayView line) {
        const std::size_t count = log.pictures().size();
        const qint64 read = log.readMilliseconds();
        const PictureLog::Picture* picture = nullptr;
        const bool taken = log.Take(line, &picture);
        // A picture told is the last one kept; nothing else adds one, and how far
        // the run read never goes back.
        if (picture
                ? !taken || log.pictures().size() != count + 1 || picture != &log.pictures().back()
                : log.pictures().size() != count)
            __builtin_trap();
        if (log.readMilliseconds() < read || (!taken && log.readMilliseconds() != read))
            __builtin_trap();
    });
    const std::vector<qint64> times = log.TimesOf(0);
    CheckNames(plannedPath, times, false);
    CheckNames(plannedPath, times, true);
    return 0;
}
