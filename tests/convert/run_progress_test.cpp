// How far a running job says it has got, with the real engine: selections
// that keep few frames, and seeks into a trimmed range.
#include "controller_fixture.h"
#include "support/qstring_printer.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

class RunProgressTest : public ConversionControllerTest {
protected:
    // Every (percent, position) the running job told, in order.
    std::vector<std::pair<int, qint64>> RunTelling(OutputFormat* format) {
        std::vector<std::pair<int, qint64>> told;
        const QMetaObject::Connection connection = QObject::connect(
            controller_.get(), &ConversionController::JobChanged, [&](const ConversionJob& job) {
                if (job.state == JobState::Running && job.position >= 0)
                    told.emplace_back(job.percent, job.position);
            });
        Run(format);
        QObject::disconnect(connection);
        return told;
    }
};

// A selection that keeps one frame of a long scene still moves on as it reads:
// its percent rises step by step, never back. One conversion at a time takes
// three picks of a short clip in one pass: two runs side by side would seek.
TEST_F(RunProgressTest, ASelectionOfFewFramesRisesAsItReads) {
    settings_.ConversionThreads = 1;
    ASSERT_NO_FATAL_FAILURE(
        AddMade("scene.mp4", {"-f", "lavfi", "-i", "color=c=gray:size=160x120:rate=25:duration=10",
                              "-c:v", "mpeg4"}));
    struct Case {
        const char* what;
        FrameSelection selection;
        double every;
    };
    for (const Case& c : {Case{"scene changes", FrameSelection::SceneChanges, 0},
                          Case{"every 200th frame", FrameSelection::EveryNthFrame, 200},
                          Case{"one every 4 s", FrameSelection::EverySeconds, 4}}) {
        SCOPED_TRACE(c.what);
        settings_.PictureSelection = c.selection;
        settings_.PictureEvery = c.every;
        const std::vector<std::pair<int, qint64>> told = RunTelling(catalog_.FindById(710));
        EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
        std::vector<int> percents;
        for (const auto& [percent, position] : told) {
            if (percents.empty() || percent != percents.back())
                percents.push_back(percent);
        }
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()))
            << ::testing::PrintToString(percents);
        EXPECT_GE(
            std::count_if(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 90; }),
            10)
            << ::testing::PrintToString(percents);
        ASSERT_FALSE(told.empty());
        EXPECT_GE(told.back().second, 9000);
    }
}

// Seeks keep the source's clock; their progress counts the trimmed range
// alone: from 10 s on, three picks over 20 s lie at about 3, 10 and 17 s of it.
TEST_F(RunProgressTest, SeeksIntoATrimmedRangeCountItsPart) {
    ASSERT_NO_FATAL_FAILURE(AddMade("long.mp4", DistinctFrames("160x120", 25, 30) +
                                                    QStringList{"-g", "25", "-c:v", "mpeg4"}));
    settings_.PictureSelection = FrameSelection::InAll;
    settings_.PictureCount = 3;
    settings_.EnableSkipLength = true;
    settings_.SkipLength = 10000;
    const std::vector<std::pair<int, qint64>> told = RunTelling(catalog_.FindById(710));
    ASSERT_TRUE(planned_.last().contains("-copyts")) << planned_.last().toStdString();
    EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
    EXPECT_EQ(FilesMatching("long_*.jpg").size(), 3);
    ASSERT_FALSE(told.empty());
    for (const auto& [percent, position] : told) {
        EXPECT_LE(position, 20000);
        EXPECT_EQ(percent, position / 200);
    }
    EXPECT_GE(told.back().second, 16000);
}

} // namespace
