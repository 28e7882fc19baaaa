#include "engine/picture_log.h"

#include <gtest/gtest.h>

namespace {

// Lines as the engine (5.1) prints them for two outputs, with the lines of other
// filters and the reporting filter's own further lines between them.
TEST(PictureLogTest, TellsEachPictureOfEachOutputOnItsClock) {
    const char* const kLines[] = {
        "[showinfo@pick0 @ 0x55bc5c15e680] config in time_base: 1/12800, frame_rate: 25/1",
        "[showinfo@pick0 @ 0x55bc5c15e680] config out time_base: 0/0, frame_rate: 0/0",
        "[showinfo@pick1 @ 0x55bc5c270ac0] config in time_base: 1001/30000, frame_rate: 30000/1001",
        "[showinfo@pick0 @ 0x55bc5c15e680] n:   0 pts:      0 pts_time:0       pos:       48 "
        "fmt:yuv420p sar:1/1 s:160x120 i:P iskey:1 type:I checksum:C76EC",
        "[showinfo@pick0 @ 0x55bc5c15e680]   side data - User Data Unregistered:",
        "[showinfo@pick0 @ 0x55bc5c15e680] color_range:unknown color_space:unknown",
        "[showinfo@pick1 @ 0x55bc5c270ac0] n:   0 pts:  111889 pts_time:3733.36 pos: 9880",
        // An hour in: more exact than pts_time's six digits.
        "[showinfo@pick0 @ 0x55bc5c15e680] n:   1 pts:47665408 pts_time:3723.86 pos: 101",
        "[showinfo@pick0 @ 0x55bc5c15e680] n:   2 pts:   -512 pts_time:-0.04  pos: 1",
    };
    PictureLog log;
    std::vector<qint64> told;
    for (const char* line : kLines) {
        const PictureLog::Picture* picture = nullptr;
        EXPECT_TRUE(log.Take(line, &picture)) << line;
        if (picture)
            told.push_back(picture->milliseconds);
    }
    EXPECT_EQ(told, (std::vector<qint64>{0, 3733363, 3723860, -40}));
    EXPECT_EQ(log.TimesOf(0), (std::vector<qint64>{0, 3723860, -40}));
    EXPECT_EQ(log.TimesOf(1), (std::vector<qint64>{3733363}));
    EXPECT_EQ(log.TimesOf(2), (std::vector<qint64>{}));
}

// The read report runs on a clock of its own and tells no picture; how far
// the run has read is the furthest frame it told.
TEST(PictureLogTest, TellsHowFarTheRunHasReadApartFromItsPictures) {
    const char* const kLines[] = {
        "[showinfo@read @ 0x55c6ee2e0f80] config in time_base: 1/90000, frame_rate: 25/1",
        "[showinfo@pick0 @ 0x55c6ee2e3200] config in time_base: 1/12800, frame_rate: 25/1",
        "[showinfo@read @ 0x55c6ee2e0f80] n:   0 pts:      0 pts_time:0       pos:     4658 "
        "fmt:yuv420p sar:1/1 s:160x120 i:P iskey:1 type:I ",
        "[showinfo@pick0 @ 0x55c6ee2e3200] n:   0 pts:      0 pts_time:0       pos:     4658",
        "[showinfo@read @ 0x55c6ee2e0f80] color_range:unknown color_space:unknown",
        "[showinfo@read @ 0x55c6ee2e0f80] n:   1 pts: 252000 pts_time:2.8     pos:    40832",
        "[showinfo@read @ 0x55c6ee2e0f80] n:   2 pts: 225000 pts_time:2.5     pos:    40111",
    };
    PictureLog log;
    EXPECT_EQ(log.readMilliseconds(), -1);
    std::vector<qint64> read;
    for (const char* line : kLines) {
        EXPECT_TRUE(log.Take(line)) << line;
        read.push_back(log.readMilliseconds());
    }
    EXPECT_EQ(read, (std::vector<qint64>{-1, -1, 0, 0, 0, 2800, 2800}));
    EXPECT_EQ(log.pictures(), (std::vector<PictureLog::Picture>{{0, 0}}));
    // Another filter of the same kind is neither.
    EXPECT_FALSE(log.Take("[showinfo@reader @ 0x5] n:   3 pts: 900000 pts_time:10"));
    EXPECT_EQ(log.readMilliseconds(), 2800);
}

TEST(PictureLogTest, LeavesOtherLinesAndPicturesWithoutAClockAlone) {
    PictureLog log;
    for (const char* line : {"frame=   12 fps=0.0 q=2.0 size=N/A time=00:00:00.48 speed=3x",
                             "[Parsed_showinfo_1 @ 0x5] n:   0 pts:  0 pts_time:0",
                             "[image2 @ 0x55] Could not open file : /x/clip_001.jpg"})
        EXPECT_FALSE(log.Take(line)) << line;
    // A picture before its clock was told cannot be placed; the line is still
    // the filter's and not a reason for anything.
    EXPECT_TRUE(log.Take("[showinfo@pick0 @ 0x5] n:   0 pts:   512 pts_time:0.04"));
    EXPECT_TRUE(log.Take("[showinfo@pick0 @ 0x5] config in time_base: 0/0, frame_rate: 0/0"));
    EXPECT_TRUE(log.pictures().empty());
    EXPECT_EQ(PictureReportFilter(3), "showinfo@pick3=checksum=0");
}

} // namespace
