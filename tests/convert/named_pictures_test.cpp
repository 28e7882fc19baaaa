// Pictures that take their names after the run, with the real engine on clips
// made at test time: names by the frames' own times, numbers that fit the real
// count, and names other files hold already.
#include "controller_fixture.h"
#include "convert/picture_names.h"
#include "engine/picture_picks.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

class NamedPicturesTest : public ConversionControllerTest {
protected:
    void SetUp() override {
        ConversionControllerTest::SetUp();
        settings_.BrowseOutputFolder = false;
        // The pictures are told apart by their bytes, which the engine's alone are.
        settings_.KeepID3Tag = false;
    }

    // Each file's bytes, by name.
    QHash<QString, QByteArray> Pictures(const QString& folder, const QString& pattern) const {
        QHash<QString, QByteArray> pictures;
        for (const QString& name : QDir(folder).entryList({pattern}, QDir::Files))
            pictures.insert(name, Contents(folder + u'/' + name));
        return pictures;
    }

    OutputFormat* Png() { return catalog_.FindById(755); }
};

// The milliseconds a time name ("v_00-00-02.533.png") tells; -1 for another name.
qint64 TimeOf(const QString& name) {
    static const QRegularExpression time(
        QStringLiteral("_(\\d+)-(\\d\\d)-(\\d\\d)\\.(\\d\\d\\d)(_\\d+)?\\.png$"));
    const QRegularExpressionMatch parts = time.match(name);
    if (!parts.hasMatch())
        return -1;
    return ((parts.captured(1).toLongLong() * 60 + parts.captured(2).toLongLong()) * 60 +
            parts.captured(3).toLongLong()) *
               1000 +
           parts.captured(4).toLongLong();
}

// A variable-rate clip (30 frames a second for 2 s, then 15): each picture
// named by time is found among all the clip's frames, read back by the engine
// alone, and its name is that frame's own time: for every frame, a selection,
// a trimmed start and keyframes.
TEST_F(NamedPicturesTest, TimeNamesAreTheFramesOwnTimes) {
    ASSERT_NO_FATAL_FAILURE(AddMade("v.mp4", VariableRateVideo()));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("all"));
    ASSERT_EQ(QProcess::execute(TestEnginePath(),
                                {"-nostdin", "-v", "error", "-i", Path("v.mp4"), "-fps_mode",
                                 "passthrough", "-c:v", "png", Path("all/%02d.png")}),
              0);
    QHash<QByteArray, qint64> frameTimes; // each frame's picture: its time
    for (int k = 0; k < 90; ++k) {
        const QByteArray picture = Contents(Path(QString::asprintf("all/%02d.png", k + 1)));
        frameTimes.insert(picture, (k < 60 ? k : 60 + 2 * (k - 60)) * 1000 / 30);
    }
    ASSERT_EQ(frameTimes.size(), 90);
    settings_.PictureNames = PictureNaming::Times;

    const struct {
        const char* what;
        std::function<void(ConvertSettings&)> choose;
        int pictures;
    } cases[] = {
        {"every frame", [](ConvertSettings&) {}, 90},
        {"every 7th frame",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::EveryNthFrame;
             s.PictureEvery = 7;
         },
         13},
        {"one every 0.5 s from 1.5 s on",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 0.5;
             s.EnableSkipLength = true;
             s.SkipLength = 1500;
         },
         5},
        {"keyframes", [](ConvertSettings& s) { s.PictureSelection = FrameSelection::Keyframes; },
         8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        settings_.PictureSelection = FrameSelection::EveryFrame;
        settings_.EnableSkipLength = false;
        c.choose(settings_);
        ASSERT_NO_FATAL_FAILURE(Run(Png()));
        EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
        const QHash<QString, QByteArray> named = Pictures(dir_.path(), "v_*.png");
        EXPECT_EQ(named.size(), c.pictures);
        qint64 first = -1;
        for (auto picture = named.begin(); picture != named.end(); ++picture) {
            const qint64 time = TimeOf(picture.key());
            ASSERT_TRUE(frameTimes.contains(picture.value())) << picture.key().toStdString();
            EXPECT_NEAR(time, frameTimes.value(picture.value()), 1) << picture.key().toStdString();
            if (first < 0 || time < first)
                first = time;
            QFile::remove(Path(picture.key()));
        }
        EXPECT_EQ(OutputOf(0), Path("v_" + TimeName(first) + ".png"));
        EXPECT_EQ(Status(0), WrittenStatus(c.pictures));
    }
}

// The nearest keyframe of each pick, sought by as many runs as the machine
// gives the job: each picture is the clip's keyframe of the time its name
// tells, the one nearest its pick. 6 picks over 40 s lie at 3.333 s, 10 s,
// 16.667 s, ... with keyframes every 2 s.
TEST_F(NamedPicturesTest, NearestKeyframesAreTheKeyframesOfTheirNamedTimes) {
    ASSERT_NO_FATAL_FAILURE(AddMade("k.mp4", KeyframeEveryTwoSeconds(40)));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("keyframes"));
    ASSERT_EQ(
        QProcess::execute(TestEnginePath(),
                          {"-nostdin", "-v", "error", "-skip_frame", "nokey", "-i", Path("k.mp4"),
                           "-fps_mode", "passthrough", "-c:v", "png", Path("keyframes/%02d.png")}),
        0);
    QHash<qint64, QByteArray> keyframes; // by time
    for (int k = 0; k < 20; ++k)
        keyframes.insert(k * 2000, Contents(Path(QString::asprintf("keyframes/%02d.png", k + 1))));
    settings_.PictureNames = PictureNaming::Times;
    settings_.PictureSelection = FrameSelection::InAll;
    settings_.PictureCount = 6;
    settings_.KeyframeSeek = true;
    ASSERT_NO_FATAL_FAILURE(Run(Png()));
    EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();

    const QHash<QString, QByteArray> named = Pictures(dir_.path(), "k_*.png");
    QList<qint64> times;
    for (auto picture = named.begin(); picture != named.end(); ++picture) {
        const qint64 time = TimeOf(picture.key());
        EXPECT_TRUE(picture.value() == keyframes.value(time)) << picture.key().toStdString();
        times << time;
    }
    std::sort(times.begin(), times.end());
    EXPECT_EQ(times, (QList<qint64>{4000, 10000, 16000, 24000, 30000, 36000}));
    // One command a run, each in the log.
    const int runs = std::min(settings_.ConversionThreads, RunRoom::MachineCores());
    EXPECT_EQ(controller_->LastRunOf(0)->commandText.count(u'\n') + 1, runs);
}

// Keyframes and scene changes are counted by the run alone: their pictures
// are numbered 1, 2, 3, ... afterwards, as wide as their real count.
TEST_F(NamedPicturesTest, KeyframesAndScenesAreNumberedToTheRealCount) {
    const struct {
        FrameSelection selection;
        const char* clip;
        QStringList args;
        QStringList pictures;
    } cases[] = {
        {FrameSelection::Keyframes,
         "k.mp4",
         KeyframeEachSecond(),
         {"k_1.png", "k_2.png", "k_3.png", "k_4.png"}}, // 100 frames planned as k_001.png on
        {FrameSelection::SceneChanges, "s.mp4", ThreeScenes(), {"s_1.png", "s_2.png", "s_3.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        model_.RemoveRow(0);
        ASSERT_NO_FATAL_FAILURE(AddMade(c.clip, c.args));
        settings_.PictureSelection = c.selection;
        ASSERT_NO_FATAL_FAILURE(Run(Png()));
        EXPECT_EQ(StateOf(0), JobState::Succeeded) << Status(0).toStdString();
        EXPECT_EQ(Status(0), WrittenStatus(c.pictures.size()));
        EXPECT_EQ(OutputOf(0), Path(c.pictures.first()));
        EXPECT_EQ(FilesMatching(QString(c.clip).chopped(4) + "_*.png"), c.pictures);
    }
}

// An earlier sequence named by time holds names the pictures could take: it
// is a sequence on disk as a numbered one is. Rename keeps it and names the
// new one apart, Skip leaves the job before its run, and Overwrite replaces
// it as a whole, also the pictures the new times do not reach.
TEST_F(NamedPicturesTest, AnEarlierSequenceNamedByTimeIsKeptOrReplacedAsAWhole) {
    ASSERT_NO_FATAL_FAILURE(AddMade("s.mp4", ThreeScenes()));
    settings_.PictureNames = PictureNaming::Times;
    settings_.PictureSelection = FrameSelection::SceneChanges;
    const QStringList earlier{"s_00-00-00.500.png", "s_00-00-01.000.png"};
    const QStringList ours{"s_00-00-00.000.png", "s_00-00-01.000.png", "s_00-00-02.000.png"};
    const struct {
        IfTargetExists policy;
        JobState state;
        QString status;
        QStringList files; // afterwards
        bool earlierKept;
    } cases[] = {
        {IfTargetExists::Rename, JobState::Succeeded, WrittenStatus(3),
         earlier +
             QStringList{"s_1_00-00-00.000.png", "s_1_00-00-01.000.png", "s_1_00-00-02.000.png"},
         true},
        {IfTargetExists::Skip, JobState::Skipped, "Target exists and skipped", earlier, true},
        {IfTargetExists::Overwrite, JobState::Succeeded, WrittenStatus(3), ours, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.policy));
        for (const QString& name : FilesMatching("*.png"))
            QFile::remove(Path(name));
        for (const QString& name : earlier) {
            QFile mine(Path(name));
            ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
        }
        settings_.TargetExistsOpt = c.policy;
        ASSERT_NO_FATAL_FAILURE(Run(Png()));
        EXPECT_EQ(StateOf(0), c.state);
        EXPECT_EQ(Status(0), c.status);
        QStringList files = FilesMatching("*.png");
        std::sort(files.begin(), files.end());
        QStringList expected = c.files;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files, expected);
        for (const QString& name : earlier) {
            if (QFile::exists(Path(name))) {
                EXPECT_EQ(Contents(Path(name)) == "mine", c.earlierKept) << name.toStdString();
            }
        }
        EXPECT_EQ(QDir(dir_.path())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  files.size() + 1)
            << "nothing is left aside";
    }
}

} // namespace
