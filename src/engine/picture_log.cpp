#include "engine/picture_log.h"

#include "app/text_numbers.h"

#include <cmath>

namespace {

// "[showinfo@pick3 @ 0x55d0c1a2b3c0] ...": the filter's own name is its output.
constexpr QByteArrayView kReportPrefix = "[showinfo@pick";

} // namespace

QString PictureReportFilter(int output) {
    return QStringLiteral("showinfo@pick%1").arg(output);
}

bool PictureLog::Take(QByteArrayView line, const Picture** picture) {
    if (picture)
        *picture = nullptr;
    if (!line.startsWith(kReportPrefix))
        return false;
    const int output = LeadingInt(line.sliced(kReportPrefix.size()));
    const qsizetype close = line.indexOf("] ");
    if (close < 0)
        return true;
    const QByteArrayView text = line.sliced(close + 2);
    // "config in time_base: 1/12800, frame_rate: 25/1", once, before its pictures.
    static constexpr QByteArrayView kTimeBase = "config in time_base: ";
    if (text.startsWith(kTimeBase)) {
        const QByteArrayView fraction = text.sliced(kTimeBase.size());
        const qint64 numerator = LeadingInt64(fraction);
        const qsizetype slash = fraction.indexOf('/');
        const qint64 denominator = slash < 0 ? 0 : LeadingInt64(fraction.sliced(slash + 1));
        if (numerator > 0 && denominator > 0)
            timeBases_.insert(output, {numerator, denominator});
        return true;
    }
    // "n:   0 pts:  51712 pts_time:4.04    pos: ...": one line per picture.
    static constexpr QByteArrayView kPts = " pts:";
    const qsizetype pts = text.indexOf(kPts);
    const auto base = timeBases_.constFind(output);
    if (!text.startsWith("n:") || pts < 0 || base == timeBases_.constEnd())
        return true;
    const double seconds = double(LeadingInt64(text.sliced(pts + kPts.size()))) *
                           double(base->first) / double(base->second);
    pictures_.push_back({output, std::llround(seconds * 1000.0)});
    if (picture)
        *picture = &pictures_.back();
    return true;
}

std::vector<qint64> PictureLog::TimesOf(int output) const {
    std::vector<qint64> times;
    for (const Picture& picture : pictures_) {
        if (picture.output == output)
            times.push_back(picture.milliseconds);
    }
    return times;
}
