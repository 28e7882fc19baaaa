#include "ui/controls/screen_place.h"

#include <algorithm>

namespace {

// The start of a span of length placed at start, kept within [low, low + room).
int Clamp(int start, int length, int low, int room) {
    return std::max(low, std::min(start, low + room - length));
}

} // namespace

QRect PlaceOnScreen(const QRect& frame, const QRect& available) {
    return QRect(QPoint(Clamp(frame.x(), frame.width(), available.x(), available.width()),
                        Clamp(frame.y(), frame.height(), available.y(), available.height())),
                 frame.size());
}

qreal FittingScale(const QSize& size, const QSize& available) {
    if (size.isEmpty() || available.isEmpty())
        return 1.0;
    return std::min(
        {1.0, qreal(available.width()) / size.width(), qreal(available.height()) / size.height()});
}
