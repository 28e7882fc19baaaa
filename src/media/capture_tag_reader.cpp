/*
 * Turns the metadata tags a media report gives for a source into capture facts: when it was
 * recorded, where, and the camera's make and model. TakeCaptureTag sends each key to a parser:
 * ReadTagTime for times, ReadIso6709 for places and CameraName for names. It writes into the
 * caller's CaptureTags only when the parser accepts the value, so a bad tag never clears an
 * earlier good one. Tags are taken one at a time, and their order matters only for times: a
 * creation_time fills an empty start time, while DATE_RECORDED replaces it whenever it parses.
 */
#include "media/capture_tag_reader.h"

#include <QRegularExpression>
#include <QString>
#include <cmath>

namespace {

// Case-insensitive, so "Make", "make" and "MAKE" are the same key.
bool KeyIs(QByteArrayView key, const char* name) {
    return key.compare(name, Qt::CaseInsensitive) == 0;
}

// A name as a camera states it: trimmed, with no control character in it.
QString CameraName(QByteArrayView value) {
    // One control character rejects the whole name rather than being stripped, so the caller keeps
    // whatever name it already had.
    const QString name = QString::fromUtf8(value).trimmed();
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return {};
    }
    return name;
}

// One coordinate of an ISO 6709 point: a sign, then degrees as degreeDigits
// digits, or degrees and minutes (two more), or degrees, minutes and seconds
// (four more), the last of them perhaps with a fraction. NaN when malformed.
double Coordinate(const QString& text, int degreeDigits) {
    // The count of digits before the point, less the sign, picks the form. For a latitude
    // (degreeDigits 2), "+4851.5" has four, so it is degrees and minutes: degrees = floor(4851.5 /
    // 100) = 48, minutes = 51.5, giving 48.8583.
    const qsizetype point = text.indexOf(u'.');
    const qsizetype whole = (point < 0 ? text.size() : point) - 1; // digits before the fraction
    const double sign = text.startsWith(u'-') ? -1.0 : 1.0;
    const double number = text.mid(1).toDouble();
    if (whole == degreeDigits)
        return sign * number;
    // Divides away the minute (and second) digits: with four extra digits the divisor is 100^2. A
    // longitude "+0021742" gives degrees 2, minutes 17 and seconds 42.
    const double degrees = std::floor(number / std::pow(100.0, double(whole - degreeDigits) / 2));
    if (whole == degreeDigits + 2) {
        const double minutes = number - degrees * 100;
        return minutes < 60 ? sign * (degrees + minutes / 60) : NAN;
    }
    if (whole == degreeDigits + 4) {
        const double minutes = std::floor(number / 100) - degrees * 100;
        const double seconds = number - std::floor(number / 100) * 100;
        return minutes < 60 && seconds < 60 ? sign * (degrees + minutes / 60 + seconds / 3600)
                                            : NAN;
    }
    // Fewer digits than degreeDigits, or an odd count of extra digits, fits none of the forms.
    return NAN;
}

// Deeper than the deepest sea, higher than a plane flies: no camera was there.
constexpr double kLowestAltitude = -11000.0;
constexpr double kHighestAltitude = 20000.0;

} // namespace

std::optional<TagTime> ReadTagTime(QByteArrayView text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)[T ](\\d\\d):(\\d\\d):(\\d\\d)(?:\\.(\\d+))?"
                       " ?(Z|[+-]\\d\\d:?\\d\\d)?$"));
    const QRegularExpressionMatch parts = form.match(QString::fromLatin1(text).trimmed());
    if (!parts.hasMatch())
        return std::nullopt;
    const QDate date(parts.captured(1).toInt(), parts.captured(2).toInt(),
                     parts.captured(3).toInt());
    // The fraction is padded and cut to three digits: ".25" gives 250 ms, ".250000" gives 250 and
    // ".5" gives 500.
    const int milliseconds = (parts.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime clock(parts.captured(4).toInt(), parts.captured(5).toInt(),
                      parts.captured(6).toInt(), milliseconds);
    // QDate and QTime reject impossible values such as a 31st of April or an hour of 25, which the
    // pattern alone lets through.
    if (!date.isValid() || !clock.isValid() || date.year() < 1900 || date.year() > 9999)
        return std::nullopt;
    const QString zone = parts.captured(8);
    if (zone.isEmpty())
        return TagTime{QDateTime(date, clock, Qt::UTC), false};
    int offsetSeconds = 0;
    if (zone != u'Z') {
        // The colon is optional, so "+0530" and "+05:30" both give 5 h 30 min, that is 19800
        // seconds east.
        const QString digits = QString(zone).remove(u':');
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.mid(3, 2).toInt();
        if (hours > 14 || minutes > 59)
            return std::nullopt;
        offsetSeconds = (zone.startsWith(u'-') ? -1 : 1) * (hours * 3600 + minutes * 60);
    }
    return TagTime{QDateTime(date, clock, Qt::OffsetFromUTC, offsetSeconds), true};
}

std::optional<GeoPlace> ReadIso6709(QByteArrayView text) {
    static const QRegularExpression form(
        QStringLiteral("^([+-][\\d.]+)([+-][\\d.]+)([+-][\\d.]+)?(?:CRS[A-Za-z0-9_:]*)?/?$"));
    const QRegularExpressionMatch parts = form.match(QString::fromLatin1(text).trimmed());
    if (!parts.hasMatch())
        return std::nullopt;
    const auto number = [](const QString& part) {
        // One point at most, with a digit on each side of it.
        return !part.contains(QStringLiteral("..")) && part.count(u'.') <= 1 &&
               !part.endsWith(u'.') && part.at(1) != u'.';
    };
    if (!number(parts.captured(1)) || !number(parts.captured(2)))
        return std::nullopt;
    GeoPlace place;
    place.latitude = Coordinate(parts.captured(1), 2);
    place.longitude = Coordinate(parts.captured(2), 3);
    // Written as !(x <= limit) so that a NaN from Coordinate fails the test too.
    if (!(std::abs(place.latitude) <= 90.0) || !(std::abs(place.longitude) <= 180.0))
        return std::nullopt;
    // The altitude is read as plain metres, not through Coordinate, and must lie within the two
    // limits above.
    if (const QString altitude = parts.captured(3); !altitude.isEmpty()) {
        bool read = false;
        const double metres = altitude.toDouble(&read);
        if (!read || !number(altitude) || !(metres >= kLowestAltitude) ||
            !(metres <= kHighestAltitude))
            return std::nullopt;
        place.altitude = metres;
    }
    return place;
}

void TakeCaptureTag(QByteArrayView key, QByteArrayView value, CaptureTags& tags) {
    const bool recorded = KeyIs(key, "DATE_RECORDED");
    if (recorded || (KeyIs(key, "creation_time") && !tags.startedAt)) {
        if (const std::optional<TagTime> time = ReadTagTime(value)) {
            tags.startedAt = time->time;
            tags.offsetStated = time->offsetStated;
        }
    } else if (KeyIs(key, "location") || key.startsWith("location-") ||
               KeyIs(key, "com.apple.quicktime.location.ISO6709")) {
        if (const std::optional<GeoPlace> place = ReadIso6709(value))
            tags.place = place;
    } else if (KeyIs(key, "make") || KeyIs(key, "com.apple.quicktime.make") ||
               KeyIs(key, "com.android.manufacturer")) {
        if (const QString name = CameraName(value); !name.isEmpty())
            tags.make = name;
    } else if (KeyIs(key, "model") || KeyIs(key, "com.apple.quicktime.model") ||
               KeyIs(key, "com.android.model")) {
        if (const QString name = CameraName(value); !name.isEmpty())
            tags.model = name;
    }
}
