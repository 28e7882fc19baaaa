#include "engine/picture_log.h"

#include "app/text_numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// "[showinfo@pick3 @ 0x55d0c1a2b3c0] ...": the filter's own name is its
// output; "[showinfo@read @ 0x...] ..." is the read report's.
constexpr QByteArrayView kReportPrefix = "[showinfo@";
constexpr QByteArrayView kPictureReport = "pick";
constexpr QByteArrayView kReadReport = "read @ ";
constexpr int kReadOutput = -1; // the read report's clock among the outputs'

// How often the read report tells: well within the second a run may stop
// short of its range and still count as whole, a frame's spacing included.
constexpr QLatin1StringView kReadReportSeconds("0.25");

} // namespace

QString PictureReportFilter(int output) {
    // Without the checksums and statistics of every picture, which cost as
    // much as decoding it.
    return QStringLiteral("showinfo@pick%1=checksum=0").arg(output);
}

QString SelectTellingRead(const QString& select) {
    return QStringLiteral("split[keep][read];[read]select='isnan(prev_selected_t)+gte(t-prev_"
                          "selected_t,%1)',showinfo@read=checksum=0,nullsink;[keep]%2")
        .arg(kReadReportSeconds, select);
}

bool PictureLog::Take(QByteArrayView line, const Picture** picture) {
    if (picture)
        *picture = nullptr;
    if (!line.startsWith(kReportPrefix))
        return false;
    const QByteArrayView name = line.sliced(kReportPrefix.size());
    int output = kReadOutput;
    if (name.startsWith(kPictureReport))
        output = LeadingInt(name.sliced(kPictureReport.size()));
    else if (!name.startsWith(kReadReport))
        return false;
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
    const qint64 milliseconds = std::llround(seconds * 1000.0);
    if (output == kReadOutput) {
        read_ = std::max(read_, milliseconds);
        return true;
    }
    pictures_.push_back({output, milliseconds});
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

void PictureLog::Append(const PictureLog& later) {
    pictures_.insert(pictures_.end(), later.pictures_.begin(), later.pictures_.end());
    read_ = std::max(read_, later.read_);
}
