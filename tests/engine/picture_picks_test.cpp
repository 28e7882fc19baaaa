#include "engine/picture_picks.h"

#include "support/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// A constant-rate clip of 25 frames a second.
SourceMedia Clip(double seconds, qint64 frames = 0) {
    SourceMedia clip;
    clip.videoStream = "0:0";
    clip.width = 1920;
    clip.height = 1080;
    clip.frameRate = clip.realFrameRate = 25.0;
    clip.durationMilliseconds = qint64(seconds * 1000);
    clip.duration = unsigned(seconds);
    clip.frameCount = frames;
    return clip;
}

ConvertSettings Choosing(FrameSelection selection, double every = 10, int count = 20) {
    ConvertSettings settings;
    settings.PictureSelection = selection;
    settings.PictureEvery = every;
    settings.PictureCount = count;
    return settings;
}

PicturePicks Planned(const SourceMedia& source, const ConvertSettings& settings) {
    return PlanPicturePicks(source, RangeOf(source, settings), settings);
}

qint64 Counted(const SourceMedia& source, const FormatParameters& format,
               const ConvertSettings& settings, bool* exact = nullptr) {
    bool certain = false;
    return CountPictures(source, format, settings, Planned(source, settings),
                         exact ? exact : &certain);
}

TEST(PicturePicksTest, TheRangeIsWhatTheTrimmingSettingsLeave) {
    ConvertSettings settings;
    EXPECT_EQ(RangeOf(Clip(60), settings).lengthMs, 60000);
    settings.EnableSkipLength = true;
    settings.SkipLength = 10500;
    settings.EnableIgnoreTheLast = true;
    settings.IgnoreLength = 5000;
    EXPECT_EQ(RangeOf(Clip(60), settings).startMs, 10500);
    EXPECT_EQ(RangeOf(Clip(60), settings).lengthMs, 44500);
    settings.EnableConvertLength = true; // wins over what the end leaves out
    settings.ConvertLength = 90000;
    EXPECT_EQ(RangeOf(Clip(60), settings).lengthMs, 49500);
    EXPECT_EQ(RangeOf(Clip(0), settings).lengthMs, 90000);
}

// What a run converts of a 10 s source: the measure of its progress.
TEST(ConvertedRangeTest, IsWhatTheCuttingSettingsLeaveOfTheSource) {
    const struct {
        const char* what;
        unsigned duration;
        int skip, convert, ignore; // 0: that setting is off
        qint64 converted;
    } cases[] = {
        {"the whole", 10, 0, 0, 0, 10000},
        {"from 1.5 s on", 10, 1500, 0, 0, 8500},
        {"2 s of it", 10, 0, 2000, 0, 2000},
        {"more than is left after the start", 10, 9000, 2000, 0, 1000},
        {"all but the last 2 s from 1.5 s on", 10, 1500, 0, 2000, 6500},
        {"a start past its end", 10, 12000, 0, 0, 0},
        {"an unknown length", 0, 0, 0, 0, 0},
        {"2 s of an unknown length", 0, 0, 2000, 0, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SourceMedia source;
        source.duration = c.duration;
        ConvertSettings settings;
        settings.EnableSkipLength = c.skip > 0;
        settings.SkipLength = c.skip;
        settings.EnableConvertLength = c.convert > 0;
        settings.ConvertLength = c.convert;
        settings.EnableIgnoreTheLast = c.ignore > 0;
        settings.IgnoreLength = c.ignore;
        EXPECT_EQ(RangeOf(source, settings).lengthMs, c.converted);
    }
}

// The starts of count stretches of a length, the first from offset.
std::vector<double> Starts(double offset, double length, int count) {
    std::vector<double> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back(offset + double(i) * length);
    return starts;
}

// Sparse picks seek, dense ones take one pass; the filter and the seeks keep the
// first frame of the same stretches, which either way has.
TEST(PicturePicksTest, EachChoiceTakesItsWay) {
    const struct {
        ConvertSettings settings;
        double seconds;
        PicturePicks::Way way;
        const char* filter;
        std::vector<double> starts;
        qint64 most;
    } kCases[] = {
        {Choosing(FrameSelection::EveryFrame), 60, PicturePicks::Way::EveryFrame, "", {}, 1500},
        {Choosing(FrameSelection::EveryNthFrame, 7),
         60,
         PicturePicks::Way::OnePass,
         "select='not(mod(n,7))'",
         {},
         215},
        {Choosing(FrameSelection::EverySeconds, 1.5), 60, PicturePicks::Way::OnePass,
         "select='gte(floor((t-0)/1.5+0.000001),0)*lt(floor((t-0)/1.5+0.000001),40)*lt(t,60)*"
         "(isnan(prev_t)+gt(floor((t-0)/1.5+0.000001),floor((prev_t-0)/1.5+0.000001)))'",
         Starts(0, 1.5, 40), 40},
        {Choosing(FrameSelection::EverySeconds, 150),
         600,
         PicturePicks::Way::Seeks,
         nullptr,
         {0, 150, 300, 450},
         4},
        {Choosing(FrameSelection::InAll, 10, 20), 600, PicturePicks::Way::Seeks, nullptr,
         Starts(15, 30, 20), 20},
        {Choosing(FrameSelection::InAll, 10, 200), 600, PicturePicks::Way::OnePass, nullptr,
         Starts(1.5, 3, 200), 200},
        {Choosing(FrameSelection::InAll, 10, 3),
         0,
         PicturePicks::Way::OnePass,
         "select='lt(n,3)'",
         {},
         3},
        // Fewer frames than asked for: each of them.
        {Choosing(FrameSelection::InAll, 10, 20),
         0.5,
         PicturePicks::Way::OnePass,
         "select='lt(n,20)'",
         {},
         20},
        {Choosing(FrameSelection::Keyframes),
         60,
         PicturePicks::Way::Keyframes,
         "select=key",
         {},
         0},
    };
    for (const auto& c : kCases) {
        const PicturePicks picks = Planned(Clip(c.seconds), c.settings);
        EXPECT_EQ(picks.way, c.way) << int(c.settings.PictureSelection) << " " << c.seconds;
        if (c.filter) {
            EXPECT_EQ(picks.selectFilter, c.filter);
        }
        EXPECT_EQ(picks.stretchStarts, c.starts) << int(c.settings.PictureSelection);
        EXPECT_EQ(picks.mostPictures, c.most) << int(c.settings.PictureSelection);
    }
    ConvertSettings scenes = Choosing(FrameSelection::SceneChanges);
    scenes.SceneThreshold = 0.25;
    EXPECT_EQ(Planned(Clip(60), scenes).selectFilter, "select='eq(n,0)+gt(scene,0.25)'");

    // Sources and settings a seek would take other frames of: one pass.
    ConvertSettings deinterlaced = Choosing(FrameSelection::InAll, 10, 20);
    deinterlaced.VideoDeinterlace = true;
    EXPECT_EQ(Planned(Clip(600), deinterlaced).way, PicturePicks::Way::OnePass);
    for (const int kind : {int(KindJoinedList), int(KindDvdTitle)}) {
        SourceMedia source = Clip(600);
        source.kind = kind;
        EXPECT_EQ(Planned(source, Choosing(FrameSelection::InAll, 10, 20)).way,
                  PicturePicks::Way::OnePass)
            << kind;
    }

    // A video that begins 10 s into its file, and one that also ends 20 s later
    // while its sound goes on: the picks spread over the video, from where it
    // begins (or the range's start when that is later) to where it ends.
    const struct {
        qint64 skipMs;
        double videoSeconds; // 0: as long as the file
        FrameSelection selection;
        std::vector<double> starts; // on the range's clock
    } kLate[] = {
        {0, 0, FrameSelection::InAll, Starts(15, 10, 5)},
        {4000, 0, FrameSelection::InAll, Starts(11, 10, 5)},
        {20000, 0, FrameSelection::InAll, Starts(4, 8, 5)},
        {0, 20, FrameSelection::InAll, Starts(12, 4, 5)},
        {20000, 20, FrameSelection::InAll, Starts(1, 2, 5)},
        {0, 20, FrameSelection::EverySeconds, Starts(0, 10, 3)},
    };
    for (const auto& c : kLate) {
        SourceMedia late = Clip(60);
        late.videoStartDelay = 10;
        late.videoSeconds = c.videoSeconds;
        ConvertSettings settings = Choosing(c.selection, 10, 5);
        settings.EnableSkipLength = c.skipMs > 0;
        settings.SkipLength = c.skipMs;
        const PicturePicks picks = Planned(late, settings);
        ASSERT_EQ(picks.stretchStarts.size(), c.starts.size()) << c.skipMs;
        for (size_t i = 0; i < c.starts.size(); ++i)
            EXPECT_NEAR(picks.stretchStarts[i], c.starts[i], 1e-9) << c.skipMs << " " << i;
    }

    // The last stretch ends with the range.
    const PicturePicks picks = Planned(Clip(400), Choosing(FrameSelection::EverySeconds, 150));
    EXPECT_DOUBLE_EQ(picks.StretchLength(0), 150);
    EXPECT_DOUBLE_EQ(picks.StretchLength(2), 100);
}

// The rule on a 10-minute source, one run or two on two cores.
TEST(PicturePicksTest, SeekingPaysForThinPicksWithinTheMemoryItHolds) {
    const RunRoom one{1, 2};
    const RunRoom two{2, 2};
    const struct {
        const char* what;
        qint64 picks;
        SeekedSource source;
        bool nearestKeyframes;
        RunRoom room;
        bool pays;
    } cases[] = {
        {"thin picks", 20, {600, 25, 0, 1920, 1080}, false, one, true},
        {"dense: one pass", 200, {600, 25, 0, 1920, 1080}, false, one, false},
        {"close keyframes, small pictures", 100, {600, 25, 1, 320, 240}, false, one, true},
        {"each seek's decoder holds too much", 20, {600, 25, 0, 7680, 4320}, false, one, false},
        {"no length to spread over", 20, {0, 25, 0, 1920, 1080}, false, one, false},
        {"the file opened too often in one run", 1000, {36000, 25, 1, 320, 240}, false, one, false},
        {"30 s decoded for each pick", 20, {600, 25, 60, 1920, 1080}, false, one, false},
        {"keyframes 10 s apart, in one run", 80, {600, 25, 10, 1280, 720}, false, one, false},
        {"the same split over two", 80, {600, 25, 10, 1280, 720}, false, two, true},
        {"the nearest keyframe alone decoded", 40, {600, 25, 60, 1280, 720}, true, one, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeekingPays(c.picks, c.source, c.nearestKeyframes, c.room), c.pays) << c.what;

    // The plan reads the keyframes' distance from the probe.
    SourceMedia sparseKeyframes = Clip(600);
    sparseKeyframes.keyframeSeconds = 60;
    EXPECT_EQ(Planned(sparseKeyframes, Choosing(FrameSelection::InAll, 10, 20)).way,
              PicturePicks::Way::OnePass);
    ConvertSettings nearest = Choosing(FrameSelection::InAll, 10, 20);
    nearest.KeyframeSeek = true;
    const PicturePicks keyframes = Planned(sparseKeyframes, nearest);
    EXPECT_EQ(keyframes.way, PicturePicks::Way::Seeks);
    EXPECT_TRUE(keyframes.nearestKeyframes);
}

// Each run takes a contiguous share, the first ones one more where the picks
// do not divide evenly; never more runs than the room, the cores or the picks.
TEST(PicturePicksTest, SeeksAreSplitIntoSharesOverTheRunsTheRoomAllows) {
    const SeekedSource camera{600, 25, 2, 1280, 720};
    const struct {
        qint64 picks;
        RunRoom room;
        std::vector<PickShare> shares;
    } cases[] = {
        {20, {1, 2}, {{0, 20}}},
        {20, {2, 2}, {{0, 10}, {10, 10}}},
        {5, {4, 2}, {{0, 3}, {3, 2}}},
        {3, {4, 8}, {{0, 2}, {2, 1}}}, // work for two engines, not three
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeekShares(c.picks, camera, false, c.room), c.shares) << c.picks;
    // Each of three far from their keyframes is worth an engine of its own;
    // one nearest keyframe is not worth a second.
    EXPECT_EQ(SeekShares(3, {600, 25, 10, 1280, 720}, false, {4, 8}).size(), 3u);
    EXPECT_EQ(SeekShares(2, camera, true, {2, 2}).size(), 1u);

    const ConvertSettings twenty = Choosing(FrameSelection::InAll, 10, 20);
    const PicturePicks split =
        PlanPicturePicks(Clip(600), RangeOf(Clip(600), twenty), twenty, {2, 2});
    EXPECT_EQ(split.shares, (std::vector<PickShare>{{0, 10}, {10, 10}}));
    ConvertSettings deinterlaced = twenty;
    deinterlaced.VideoDeinterlace = true;
    EXPECT_TRUE(PlanPicturePicks(Clip(600), RangeOf(Clip(600), deinterlaced), deinterlaced, {2, 2})
                    .shares.empty());
}

TEST(PicturePicksTest, TheWindowIsToldHowManyPicturesASourceGives) {
    const struct {
        ConvertSettings settings;
        SourceMedia source;
        qint64 count;
        bool exact;
    } kCases[] = {
        {Choosing(FrameSelection::EveryFrame), Clip(60, 1499), 1499, true},
        {Choosing(FrameSelection::EveryFrame), Clip(60), 1500, false},
        {Choosing(FrameSelection::EveryNthFrame, 10), Clip(60, 1499), 150, true},
        {Choosing(FrameSelection::EverySeconds, 7), Clip(60), 9, false},
        {Choosing(FrameSelection::InAll, 10, 20), Clip(60), 20, true},
        {Choosing(FrameSelection::InAll, 10, 5000), Clip(60), 1500, false}, // at most one a frame
        {Choosing(FrameSelection::InAll, 10, 5000), Clip(60, 1499), 1499, true}, // each one
        {Choosing(FrameSelection::SceneChanges), Clip(60), 0, false}, // only the run can tell
    };
    for (const auto& c : kCases) {
        bool exact = !c.exact;
        EXPECT_EQ(Counted(c.source, FormatParameters(), c.settings, &exact), c.count)
            << int(c.settings.PictureSelection);
        EXPECT_EQ(exact, c.exact) << int(c.settings.PictureSelection);
    }
    // A rate of the format's own makes its pictures at that rate.
    FormatParameters tenPerSecond;
    tenPerSecond.VideoFrameRate = 10;
    EXPECT_EQ(Counted(Clip(60, 1499), tenPerSecond, Choosing(FrameSelection::EveryFrame)), 600);
}

} // namespace
