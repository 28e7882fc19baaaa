#pragma once

#include "engine/capture_tags.h"

#include <QByteArrayView>
#include <optional>

// Takes one tag of a source's report ("creation_time", "location",
// "com.apple.quicktime.make", ...) into the tags, when it is one of those that
// tell when, where and with what the source was recorded and its value is
// sound; any other tag, and a damaged value, leaves them as they are. Matroska's
// DATE_RECORDED wins over a creation_time, which is often the time of muxing.
void TakeCaptureTag(QByteArrayView key, QByteArrayView value, CaptureTags& tags);

// "2026-05-01T10:20:30.250000Z", "2026-05-01 12:20:30+02:00": a date and time
// from the year 1900 to 9999, with its offset from UTC when it states one;
// none for anything else (a bare year, a year 0, a 31st of April).
struct TagTime {
    QDateTime time; // wall clock in the stated offset; without one, held as UTC
    bool offsetStated = false;
};
std::optional<TagTime> ReadTagTime(QByteArrayView text);

// An ISO 6709 point as phones write it, "+48.8577+002.2950+035.000/": latitude,
// longitude and an optional altitude, each in degrees (or degrees and minutes,
// or degrees, minutes and seconds, as the standard allows); none when a part
// is malformed or beyond the earth.
std::optional<GeoPlace> ReadIso6709(QByteArrayView text);
