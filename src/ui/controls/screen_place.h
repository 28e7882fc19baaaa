#pragma once

#include <QRect>
#include <QSize>

// Where a window of frame goes so that it lies on the screen's available area:
// moved, never resized, by as little as it takes. A frame larger than the area
// keeps its top left corner on it, so its title band and the buttons on it
// can be reached and the window moved.
QRect PlaceOnScreen(const QRect& frame, const QRect& available);

// The scale at which a window of size fits the available area: 1 where it fits
// as it is, else the largest that fits it both ways.
qreal FittingScale(const QSize& size, const QSize& available);
