/*
 * Table-driven tests of the free functions that read one console line at a time. They check how a
 * line is sorted into progress, ignored or text, and the position in milliseconds a progress line
 * gives. They also check how a position becomes a percent of a duration in seconds, how strongly a
 * line names a failure's cause along with the reason text shown for it, and which lines tell of a
 * damaged input. Each row feeds one input to one function and checks its result, so a new row
 * needs no other setup.
 */
#include "engine/output_line.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadOutputLineTest, ReadsPositionsFromEngineAndTheoraToolLines) {
    const struct {
        const char* line;
        OutputLineKind kind;
        qint64 position;
    } cases[] = {
        {"frame=   25 fps=0.0 q=-1.0 size=      44kB time=00:01:02.50 bitrate= 360.5kbits/s "
         "speed=28.7x",
         OutputLineKind::Progress, 62500},
        {"size=     188kB time=01:00:00.99 bitrate= 128.0kbits/s speed= 300x",
         OutputLineKind::Progress, 3600990},
        {"frame=   10 fps=0.0 q=0.0 size=0kB time=00:00:01.5 bitrate=N/A", OutputLineKind::Progress,
         1050},
        {"frame=    0 fps=0.0 q=0.0 size=       0kB time=N/A bitrate=N/A speed=N/A",
         OutputLineKind::Progress, 0},
        // A bit rate or speed after the field never adds to the time.
        {"frame=    1 time=00:00:03 bitrate=1.5kbits/s", OutputLineKind::Progress, 3000},
        {"{\"duration\": 10.0, \"position\": 12.5, \"audio_kbps\": 128}", OutputLineKind::Progress,
         12500},
        {"{\"position\":3.0004}", OutputLineKind::Progress, 3000},
        {"{\"position\": 1e400}", OutputLineKind::Progress, 9000000000000000000},
        // Progress and status lines without a position are passed over.
        {"frame=   25 fps=0.0 q=-1.0 Lsize=      44kB", OutputLineKind::Ignored, 0},
        {"size=N/A", OutputLineKind::Ignored, 0},
        {"{\"result\": \"ok\"}", OutputLineKind::Ignored, 0},
        {"", OutputLineKind::Ignored, 0},
        // Everything else is text, compared from the first character, case and all.
        {"  frame=   25 time=00:00:01.00", OutputLineKind::Text, 0},
        {"Frame=   25 time=00:00:01.00", OutputLineKind::Text, 0},
        {"{ \"position\": 4}", OutputLineKind::Text, 0},
        {"{", OutputLineKind::Text, 0},
        {"clip.mp4: No such file or directory", OutputLineKind::Text, 0},
    };
    for (const auto& c : cases) {
        // Starting at 0 means the expected 0 of the Ignored and Text rows holds whether the reader
        // leaves the position alone or writes 0.
        qint64 position = 0;
        EXPECT_EQ(ReadOutputLine(c.line, &position), c.kind) << c.line;
        EXPECT_EQ(position, c.position) << c.line;
    }
}

// The position is in milliseconds and the duration in seconds, so 62500 of 125 s is 50. The result
// is cut down, not rounded: 124999 gives 99. It is held to 0..100, so 900000 gives 100 and -20
// gives 0, while a zero duration gives -1 for an unknown percent.
TEST(ProgressPercentTest, IsAShareOfTheDurationWithinZeroToHundred) {
    const struct {
        qint64 position;
        unsigned duration;
        int percent;
    } cases[] = {
        {62500, 125, 50},   {0, 125, 0},    {124999, 125, 99}, {125000, 125, 100},
        {900000, 125, 100}, {62500, 0, -1}, {0, 0, -1},        {-20, 125, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgressPercent(c.position, c.duration), c.percent)
            << c.position << " ms of " << c.duration << " s";
}

// Lines as this system's engine prints them, from the runs that failed: the one
// naming the cause outweighs the summaries that follow it, and is shown without
// the engine's component tags.
TEST(ErrorLineTest, WeighsLinesByHowMuchTheyTellOfTheCause) {
    // Weight 2 marks a line naming a cause, 1 a failure without its cause, and 0 neither. The
    // reason drops leading "[name @ address]" tags, even two in a row, while "[q]" has no "@" and
    // stays.
    const struct {
        const char* line;
        int weight;
        const char* reason;
    } cases[] = {
        {"[scaler_out_0_0 @ 0x562c7f9c5240] [IMGUTILS @ 0x7ffd95dfe0a0] Picture size "
         "100000x75000 is invalid",
         2, "Picture size 100000x75000 is invalid"},
        {"Output file #0 does not contain any stream", 2,
         "Output file #0 does not contain any stream"},
        {"Could not write header for output file #0 (incorrect codec parameters ?): No space "
         "left on device",
         2,
         "Could not write header for output file #0 (incorrect codec parameters ?): No space "
         "left on device"},
        {"/tmp/x/nope.mp4: No such file or directory", 2,
         "/tmp/x/nope.mp4: No such file or directory"},
        {"[image2 @ 0x55d4c0a2b2c0] Could not open file : /ro/a_001.jpg: Permission denied", 2,
         "Could not open file : /ro/a_001.jpg: Permission denied"},
        {"corrupt.mp4: Invalid data found when processing input", 2,
         "corrupt.mp4: Invalid data found when processing input"},
        {"Error reinitializing filters!", 1, "Error reinitializing filters!"},
        {"Failed to inject frame into filter network: Invalid argument", 1,
         "Failed to inject frame into filter network: Invalid argument"},
        {"Conversion failed!", 1, "Conversion failed!"},
        {"[mpeg4 @ 0x55de9fc327c0] Error at MB: 57", 1, "Error at MB: 57"},
        // No cause and no failure: never a reason.
        {"video:122kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB muxing "
         "overhead: unknown",
         0, nullptr},
        {"[swscaler @ 0x55de9fcb3a40] deprecated pixel format used, make sure you did set range "
         "correctly",
         0, nullptr},
        {"  encoder         : Lavf59.27.100", 0, nullptr},
        // A tag that is no component's keeps its place in the text.
        {"[q] to stop, error", 1, "[q] to stop, error"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorLineWeight(QString::fromUtf8(c.line)), c.weight) << c.line;
        // Only rows with a reason check ReasonText, since weight-0 rows carry a null pointer
        // there.
        if (c.reason) {
            EXPECT_EQ(ReasonText(QString::fromUtf8(c.line)), QString::fromUtf8(c.reason)) << c.line;
        }
    }
}

// These are lines from different input formats, with or without a leading component tag, and each
// must count as damage.
TEST(InputDamageLineTest, KnowsTheEnginesWordsForAnInputCutShort) {
    for (const char* line : {
             "[matroska,webm @ 0x5644256338c0] File ended prematurely",
             "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x55de9fc15880] stream 0, offset 0x11c4d: partial file",
             "[avi @ 0x5628eff7a8c0] Packet corrupt (stream = 0, dts = 99).",
             "cut.mp4: corrupt input packet in stream 0",
         })
        EXPECT_TRUE(IsInputDamageLine(QString::fromUtf8(line))) << line;
    // Generic failure, warning and summary lines must not count as damage, even when they sit
    // beside it.
    for (const char* line : {
             "Conversion failed!",
             "[swscaler @ 0x55de9fcb3a40] deprecated pixel format used",
             "video:122kB audio:0kB subtitle:0kB other streams:0kB global headers:0kB",
         })
        EXPECT_FALSE(IsInputDamageLine(QString::fromUtf8(line))) << line;
}

} // namespace
