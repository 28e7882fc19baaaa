#include "convert/time_left.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeLeftTest, RunPaceFollowsPositionElapsedAndLength) {
    const struct {
        qint64 position;
        qint64 elapsed;
        qint64 length;
        const char* shown;
    } kCases[] = {
        {10000, 1999, 60000, ""},                     // too early to tell
        {10000, 2000, 60000, "5.0x 00:00:10 left"},   // 50 s to go at 5x
        {63120, 27443, 150000, "2.3x 00:00:38 left"}, // 86.88 s at 2.3x: 37.77 s, shown rounded up
        {0, 5000, 60000, ""},                         // nothing done yet
        {-400, 5000, 60000, ""},                      // a position before the start
        {1000, 5000, 0, "0.2x"},                      // length unknown: the speed alone
        {70000, 10000, 60000, "7.0x 00:00:00 left"},  // past the length: nothing left, never less
        {60000, 4000, 60000, "15x 00:00:00 left"},    // fast runs in whole times
        {1, 3600000, 3600000, "0.0x"},                // a left of a thousand hours is not shown
        {5000, -3000, 60000, ""},                     // a clock that went back
        {7200000, 2500, 7300000, "2880x 00:00:01 left"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(RunPaceText(c.position, c.length, c.elapsed), QString(c.shown))
            << c.position << " ms in " << c.elapsed << " ms of " << c.length << " ms";
    }
}

TEST(TimeLeftTest, BatchEstimateIsTheRestAtThePaceSoFar) {
    EXPECT_EQ(EstimateTimeLeft(25, 100, 60000), 180000);
    EXPECT_EQ(EstimateTimeLeft(25, 100, 1000), -1);
    EXPECT_EQ(EstimateTimeLeft(0, 100, 60000), -1);
    EXPECT_EQ(EstimateTimeLeft(100, 100, 60000), 0);
    EXPECT_EQ(TimeLeftText(180000), "00:03:00 left");
    EXPECT_EQ(TimeLeftText(3600000LL * 42 + 1), "42:00:01 left");
    EXPECT_EQ(TimeLeftText(-1), "");
}

} // namespace
