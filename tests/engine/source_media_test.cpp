/*
 * Checks two values a SourceMedia derives: how many pictures a run makes from its stated frames,
 * exact length, whole seconds and rate, and whether its video starts late enough to count. Each
 * table row sets only the fields these methods read and traces one rule, such as 33320 ms at 30
 * frames a second giving 999, with the part of a frame at the end dropped.
 */
#include "engine/source_media.h"

#include <gtest/gtest.h>

namespace {

TEST(SourceMediaTest, CountsThePicturesOfARun) {
    const struct {
        const char* what;
        qint64 frameCount;
        qint64 milliseconds;
        unsigned seconds;
        double frameRate;
        double chosenRate;
        qint64 pictures;
        bool exact;
    } cases[] = {
        {"stated frames", 1017, 33900, 33, 30.0, 0, 1017, true},
        {"a chosen rate resamples the length", 1017, 33900, 33, 30.0, 10.0, 339, false},
        {"no stated frames: the length", 0, 33900, 33, 30.0, 0, 1017, false},
        {"a frame just short of the thousandth", 0, 33320, 33, 30.0, 0, 999, false},
        {"29.97 frames per second", 0, 33400, 33, 29.97, 0, 1000, false},
        {"whole seconds where no exact length is known", 0, 0, 10, 25.0, 0, 250, false},
        {"an unknown rate is taken as 30", 0, 2000, 2, -1.0, 0, 60, false},
        {"no length", 0, 0, 0, 25.0, 0, 0, false},
        {"a rate no picture has saturates", 0, 3600000, 3600, 25.0, 1e300, qint64(9.0e18), false},
    };
    for (const auto& c : cases) {
        SourceMedia media;
        media.frameCount = c.frameCount;
        media.durationMilliseconds = c.milliseconds;
        media.duration = c.seconds;
        media.frameRate = c.frameRate;
        // The flag starts as the opposite of the expected one, so the check fails unless
        // PictureCount writes it.
        bool exact = !c.exact;
        EXPECT_EQ(media.PictureCount(c.chosenRate, &exact), c.pictures) << c.what;
        EXPECT_EQ(exact, c.exact) << c.what;
    }
}

TEST(SourceMediaTest, AVideoStartsLateFromAFramesTimeOn) {
    const struct {
        double delay;
        double frameRate;
        bool late;
    } cases[] = {
        {0.0, 25.0, false}, {0.039, 25.0, false}, {0.04, 25.0, true},
        {3.0, 25.0, true},  {0.03, -1.0, false},  {0.034, -1.0, true},
    };
    // A start is late once it reaches one frame's time: 1/25 s is 0.04 s, and an unknown rate
    // counts as 30, so 0.034 s passes 1/30 s while 0.03 s does not.
    for (const auto& c : cases) {
        SourceMedia media;
        media.videoStartDelay = c.delay;
        media.frameRate = c.frameRate;
        EXPECT_EQ(media.LateVideoStart(), c.late) << c.delay << " s at " << c.frameRate;
    }
}

} // namespace
