// The tags phones and cameras write: read where sound, and left out, never
// guessed, where damaged or absurd.
#include "media/capture_tag_reader.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Checks two tag readers against tables of input text, and each row is traced by its text when it
// fails. ReadTagTime must give the wall-clock time to the millisecond, the offset from UTC in
// seconds, and whether the text stated an offset at all. It must give nothing for a day, hour or
// offset that cannot exist, for a year before cameras, for a year alone, or for words. ReadIso6709
// must give latitude, longitude and an optional altitude from three notations of degrees. It must
// give nothing for points off the earth, minutes over 59, malformed numbers or other notations.
TEST(CaptureTagReaderTest, ReadsTimesWithTheirOffsetsAndRefusesDamagedOnes) {
    const struct {
        const char* text;
        const char* wallClock; // "" when refused
        int offsetSeconds;
        // A text without a zone, such as "2026-05-01 10:20:30", reads as offset 0 with this false,
        // so a stated Z and no zone at all give the same offset but differ here.
        bool offsetStated;
    } cases[] = {
        {"2026-05-01T10:20:30.000000Z", "2026-05-01 10:20:30.000", 0, true},
        {"2026-05-01T10:20:30.25Z", "2026-05-01 10:20:30.250", 0, true},
        {"2026-05-01T12:20:30+0200", "2026-05-01 12:20:30.000", 7200, true},
        {"2026-05-01 07:20:30-03:00", "2026-05-01 07:20:30.000", -10800, true},
        {"2026-05-01 10:20:30", "2026-05-01 10:20:30.000", 0, false},
        {"0000-01-01T00:00:00Z", "", 0, false},     // year 0
        {"1899-12-31T23:59:59Z", "", 0, false},     // before any camera
        {"2026-04-31T10:20:30Z", "", 0, false},     // no such day
        {"2026-05-01T24:00:00Z", "", 0, false},     // no such hour
        {"2026-05-01T10:20:30+1500", "", 0, false}, // no such offset
        {"2026", "", 0, false},                     // a year alone is no moment
        {"yesterday", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<TagTime> time = ReadTagTime(c.text);
        // Only the first character is tested: an empty wallClock marks a refused row, whose other
        // fields are never read.
        if (!*c.wallClock) {
            EXPECT_FALSE(time.has_value());
            continue;
        }
        ASSERT_TRUE(time.has_value());
        // Fractions are kept to the millisecond, so ".25" shows as .250 and ".000000" as .000.
        EXPECT_EQ(time->time.toString("yyyy-MM-dd HH:mm:ss.zzz"), c.wallClock);
        // Offsets are read with or without a colon: +0200 is 2 × 3600 = 7200 seconds and -03:00 is
        // -3 × 3600 = -10800.
        EXPECT_EQ(time->time.offsetFromUtc(), c.offsetSeconds);
        EXPECT_EQ(time->offsetStated, c.offsetStated);
    }
}

// Minutes and seconds are turned into decimal degrees. For example, +4851.462 is 48 + 51.462 / 60
// = 48.8577 and +00217.700 is 2 + 17.7 / 60 = 2.295. With seconds, +485127.72 is 48 + 51 / 60 +
// 27.72 / 3600 ≈ 48.8577 and +0021742.0 is 2 + 17 / 60 + 42 / 3600 = 2.295. A trailing CRS name is
// allowed after the numbers.
TEST(CaptureTagReaderTest, ReadsIso6709PointsAndRefusesOnesBeyondTheEarth) {
    const struct {
        const char* text;
        bool read;
        double latitude;
        double longitude;
        // nullopt where the text has no third number, so the test checks that presence matches
        // before it compares the value.
        std::optional<double> altitude;
    } cases[] = {
        {"+48.8577+002.2950+035.000/", true, 48.8577, 2.2950, 35.0},
        {"-33.8568+151.2153/", true, -33.8568, 151.2153, std::nullopt},
        {"+37.4220-122.0841-010.5/", true, 37.4220, -122.0841, -10.5},
        {"+4851.462+00217.700/", true, 48.8577, 2.295, std::nullopt},  // degrees, minutes
        {"+485127.72+0021742.0/", true, 48.8577, 2.295, std::nullopt}, // and seconds
        {"+48.8577+002.2950CRSWGS_84/", true, 48.8577, 2.2950, std::nullopt},
        {"+200.0000+002.2950/", false, 0, 0, std::nullopt},        // latitude 200
        {"+48.8577+190.0000/", false, 0, 0, std::nullopt},         // longitude 190
        {"+4875.000+00217.700/", false, 0, 0, std::nullopt},       // 75 minutes
        {"+48.8577+002.2950+99999.0/", false, 0, 0, std::nullopt}, // 100 km up
        {"+48.85.77+002.2950/", false, 0, 0, std::nullopt},
        {"48.8577,2.2950", false, 0, 0, std::nullopt},
        {"", false, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<GeoPlace> place = ReadIso6709(c.text);
        // ASSERT ends the whole test at the first row read wrongly, since the fields below would
        // come from an empty optional.
        ASSERT_EQ(place.has_value(), c.read);
        if (!c.read)
            continue;
        // A tolerance of 1e-4 degrees covers the table's rounded values for the minutes and
        // seconds rows.
        EXPECT_NEAR(place->latitude, c.latitude, 1e-4);
        EXPECT_NEAR(place->longitude, c.longitude, 1e-4);
        ASSERT_EQ(place->altitude.has_value(), c.altitude.has_value());
        if (c.altitude) {
            // The altitudes need no unit change, so they are compared almost exactly.
            EXPECT_DOUBLE_EQ(*place->altitude, *c.altitude);
        }
    }
}

} // namespace
