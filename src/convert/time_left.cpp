/*
 * Estimates what is left of a run at its pace so far and builds its running Status.
 * RunningStatusText puts the percent before FormatRunPosition's position and appends RunPaceText,
 * which adds the speed and the time left from EstimateTimeLeft and TimeLeftText.
 */
#include "convert/time_left.h"

#include "convert/run_outcome.h"

#include <QCoreApplication>

namespace {

// The pace over less time than this says more of the program's start than of
// the work.
constexpr qint64 kFirstEstimateMs = 2000;
constexpr qint64 kLongestEstimateMs = 100LL * 3600 * 1000;

} // namespace

qint64 EstimateTimeLeft(qint64 done, qint64 total, qint64 elapsedMs) {
    if (elapsedMs < kFirstEstimateMs || done <= 0 || total <= 0)
        return -1;
    if (done >= total)
        return 0;
    // Extrapolates the pace in a straight line: 30000 done of 90000 in 10000 ms leaves 10000 ×
    // 60000 / 30000 = 20000 ms.
    const double left = double(elapsedMs) * double(total - done) / double(done);
    return left > double(kLongestEstimateMs) ? -1 : qint64(left);
}

QString TimeLeftText(qint64 leftMs) {
    if (leftMs < 0)
        return {};
    // Whole seconds, rounded up: "00:00:00" only once nothing is left.
    const qint64 seconds = (leftMs + 999) / 1000;
    return QCoreApplication::translate("TimeLeft", "%1 left")
        .arg(QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                               seconds % 60));
}

QString RunPaceText(qint64 positionMs, qint64 lengthMs, qint64 elapsedMs) {
    if (elapsedMs < kFirstEstimateMs || positionMs <= 0)
        return {};
    // The speed is source milliseconds per elapsed millisecond. It shows one decimal below 10
    // ("2.3x") and none from 10 on ("12x").
    const double speed = double(positionMs) / double(elapsedMs);
    QString text =
        speed < 10 ? QString::asprintf("%.1fx", speed) : QString::asprintf("%.0fx", speed);
    // An unknown length (0) gives an estimate of -1, so only the speed shows.
    const QString left = TimeLeftText(EstimateTimeLeft(positionMs, lengthMs, elapsedMs));
    if (!left.isEmpty())
        text += u' ' + left;
    return text;
}

QString RunningStatusText(int percent, qint64 positionMs, qint64 lengthMs, qint64 elapsedMs) {
    QString status = FormatRunPosition(positionMs);
    // A percent of -1 is left out; 42 gives "42% [00:01:03.120]".
    if (percent >= 0)
        status = QStringLiteral("%1% %2").arg(percent).arg(status);
    const QString pace = RunPaceText(positionMs, lengthMs, elapsedMs);
    if (!pace.isEmpty())
        status += u' ' + pace;
    return status;
}
