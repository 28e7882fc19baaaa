// Convert to One with the real engine: the sources normalised into one layout,
// joined, and the joined file's tracks checked against the sources' length.
#include "controller_fixture.h"
#include "support/qstring_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST_F(ConversionControllerTest, ConvertToOneJoinsWhatNormalisedAndRestoresTheSettings) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddCorrupt("bad.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddClip("b.mp4"));
    settings_.DestOutputFolderOpt = kOutputToSpecifiedFolder;
    settings_.DestSpecifiedFolder = Path("work");
    settings_.NormalizeFile = 1;
    settings_.RotateFlip = 1;
    settings_.CropPictures = 1;
    frontEnd_.joinedTarget = Path("joined.mp4");
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(110), true));

    EXPECT_EQ(Status(0), "joined.mp4");
    EXPECT_TRUE(Status(1).startsWith("Conversion failure")) << Status(1).toStdString();
    EXPECT_EQ(Status(2), "joined.mp4");
    EXPECT_EQ(OutputOf(0), Path("joined.mp4"));
    EXPECT_EQ(OutputOf(2), Path("joined.mp4"));
    EXPECT_TRUE(OutputOf(1).isEmpty());
    EXPECT_EQ(StateOf(1), JobState::Failed);
    EXPECT_EQ(StateOf(2), JobState::Succeeded);
    // Rotation and crop were off for the intermediates and are back for the join.
    EXPECT_EQ(settings_.RotateFlip, 1);
    EXPECT_EQ(settings_.CropPictures, 1);
    EXPECT_TRUE(QDir(Path("work")).entryList(QDir::Files).isEmpty()); // intermediates gone

    EXPECT_EQ(ProbedDuration("joined.mp4"), 2u);
}

TEST_F(ConversionControllerTest, ConvertToOneWithoutNormalisingListsTheSourcesThemselves) {
    ASSERT_NO_FATAL_FAILURE(AddClip("it's.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddClip("line\nbreak.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddClip("b.mp4"));
    settings_.NormalizeFile = 0;
    frontEnd_.joinedTarget = Path("joined.mkv");
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(90), true)); // MKV

    EXPECT_EQ(Status(0), "joined.mkv");
    EXPECT_TRUE(Status(1).startsWith("Left out")) << Status(1).toStdString();
    EXPECT_EQ(Status(2), "joined.mkv");
    EXPECT_TRUE(OutputOf(1).isEmpty());
    EXPECT_EQ(StateOf(1), JobState::Skipped);
    EXPECT_EQ(FilesMatching("*.mp4").size(), 3); // sources untouched

    EXPECT_EQ(ProbedDuration("joined.mkv"), 2u);
}

// A joined file replaces an existing one only once the join has succeeded.
TEST_F(ConversionControllerTest, AJoinThatFailsOrIsCancelledKeepsTheOldTarget) {
    ASSERT_NO_FATAL_FAILURE(AddClip("a.mp4"));
    ASSERT_NO_FATAL_FAILURE(AddClip("b.mp4"));
    settings_.NormalizeFile = 0;
    const QString target = Path("joined.mkv");
    frontEnd_.joinedTarget = target;
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    ToolPaths failing = tools_;
    failing.enginePath = FailingConverter();
    UseTools(failing);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(90), true));
    EXPECT_EQ(Status(0), "Conversion failure (exit status 1)");
    EXPECT_EQ(Contents(target), "old");

    UseTools(tools_);
    ASSERT_NO_FATAL_FAILURE(Run(catalog_.FindById(90), true, [&] { controller_->Cancel(); }));
    EXPECT_EQ(Status(0), "Cancelled");
    QElapsedTimer waited;
    waited.start();
    while (Contents(target) != "old" && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(Contents(target), "old");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Hidden | QDir::Files, QDir::Name),
              (QStringList{"a.mp4", "b.mp4", "joined.mkv", "stand-in.sh"}));
}

} // namespace
