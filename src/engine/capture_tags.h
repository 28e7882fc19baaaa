#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A place on the earth as a recording's tags state it.
struct GeoPlace {
    double latitude = 0.0;          // degrees, north positive
    double longitude = 0.0;         // degrees, east positive
    std::optional<double> altitude; // metres above sea level

    bool operator==(const GeoPlace&) const = default;
};

// What a recording's tags tell of when, where and with what it was taken, as
// phones and cameras write them. Each is absent where the source states none,
// or states one no camera could have meant (a year 0, a latitude of 200).
struct CaptureTags {
    // When the recording started: the wall-clock time in the offset from UTC
    // it was stated in, or, where none was stated, held as UTC.
    std::optional<QDateTime> startedAt;
    bool offsetStated = false;
    std::optional<GeoPlace> place;
    QString make; // the camera's maker, "" when not stated
    QString model;

    bool operator==(const CaptureTags&) const = default;
};
