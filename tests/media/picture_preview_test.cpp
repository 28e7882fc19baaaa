// The preview's pictures, taken by the engine from clips it makes at test time:
// which frames they are (by their own time stamps) for each way of choosing
// frames, and what they show.
#include "app/format_catalog.h"
#include "media/in_process_probe.h"
#include "media/picture_preview.h"
#include "support/make_clip.h"
#include "support/picture_selection_cases.h"
#include "support/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The fixture makes its clips once for the whole suite, in one temporary folder shared by every
// test. A clip that cannot be made is recorded in made_ instead of failing at once, so that every
// test fails in SetUp with the full list of errors.
class PicturePreviewTest : public ::testing::Test {
protected:
    // Runs once before the first test. A failing MakeClip appends "name: error" and a newline to
    // made_, and the loop carries on, so the remaining clips are still made and every failure is
    // reported together.
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        const std::pair<const char*, QStringList> clips[] = {
            {"counter.mp4", KeyframeEachSecond()},
            {"counter.webm", Vp9KeyframeEachSecond()},
            {"scenes.mp4", ThreeScenes()},
            {"variable.mkv", VariableRateVideo()},
            {"tall.mp4",
             {"-f", "lavfi", "-i", "testsrc=size=120x160:rate=25", "-t", "1", "-c:v", "mpeg4"}},
        };
        for (const auto& [name, args] : clips) {
            QString error;
            if (!MakeClip(dir_->path(), name, args, &error))
                made_ += QStringLiteral("%1: %2\n").arg(name, error);
        }
    }
    // Deleting the QTemporaryDir removes the folder together with every clip and the notes file
    // written by the last test. The pointer is then cleared so it cannot dangle.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }
    // Each test stops before its body if any clip failed, and prints all the collected errors.
    void SetUp() override { ASSERT_TRUE(made_.isEmpty()) << made_.toStdString(); }

    // Points a fresh SourceMedia at a clip in the shared folder and fills it by probing in
    // process. A failed probe is only a non-fatal failure naming the clip, so the partly filled
    // media is still returned and the caller's decode reports its own failure.
    static SourceMedia Probed(const QString& name) {
        SourceMedia media;
        media.path = dir_->filePath(name);
        EXPECT_TRUE(ProbeInProcess(media, media.path, QString())) << name.toStdString();
        return media;
    }

    static QTemporaryDir* dir_;
    static QString made_;
};

QTemporaryDir* PicturePreviewTest::dir_ = nullptr;
QString PicturePreviewTest::made_;

// The most pictures the tests ask for.
constexpr int kMostPictures = 8;

// What a JPG sequence of the source would be.
JobRequest JpgRequest(const SourceMedia& source, const ConvertSettings& settings) {
    return RequestOf(source, *FormatCatalog().FindById(710), settings);
}

// Asks for at most kMostPictures pictures, each 80 on its longer side, with a stop check that
// never stops. Pictures are collected in the order they arrive. A failed decode is a non-fatal
// failure carrying its reason, and whatever arrived is returned.
std::vector<PreviewPicture> Decode(const SourceMedia& source, const ConvertSettings& settings) {
    std::vector<PreviewPicture> pictures;
    QString reason;
    EXPECT_TRUE(DecodePreview(
        source, JpgRequest(source, settings), settings, kMostPictures, 80, [] { return false; },
        [&pictures](PreviewPicture picture) { pictures.push_back(std::move(picture)); }, &reason))
        << reason.toStdString();
    return pictures;
}

// Only the pictures' own time stamps are compared, which keeps the checks independent of how many
// bytes each picture holds.
std::vector<qint64> TimesOf(const std::vector<PreviewPicture>& pictures) {
    std::vector<qint64> times;
    for (const PreviewPicture& picture : pictures)
        times.push_back(picture.milliseconds);
    return times;
}

// Each case names a clip, a change made to default settings and the time stamps expected. The
// cases shared with the run are appended, so the preview and the run are held to the same frames.
TEST_F(PicturePreviewTest, EachWayOfChoosingGivesTheFramesARunKeeps) {
    struct Case {
        const char* what;
        const char* clip;
        std::function<void(ConvertSettings&)> choose;
        std::vector<qint64> times;
    };
    std::vector<Case> cases = {
        {"every frame: the first eight",
         "counter.mp4",
         [](ConvertSettings&) {},
         {0, 40, 80, 120, 160, 200, 240, 280}},
        {"3 in all: the first frame from the middle of each third",
         "counter.mp4",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::InAll;
             s.PictureCount = 3;
         },
         {680, 2000, 3360}},
        {"2 in all of the first 2 s",
         "counter.mp4",
         [](ConvertSettings& s) {
             // With the length limited to 2000 ms, the two pictures come from within the first two
             // seconds only: 520 and 1520, rather than stamps spread over the whole clip.
             s.PictureSelection = FrameSelection::InAll;
             s.PictureCount = 2;
             s.EnableConvertLength = true;
             s.ConvertLength = 2000;
         },
         {520, 1520}},
        {"one a second after skipping the first",
         "counter.mp4",
         [](ConvertSettings& s) {
             // The stamps stay the frames' own times, not times counted from the end of the skip.
             // Skipping 1000 ms and taking one a second gives 1000, 2000 and 3000.
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 1;
             s.EnableSkipLength = true;
             s.SkipLength = 1000;
         },
         {1000, 2000, 3000}},
        {"scene changes above all there are: the first frame alone",
         "scenes.mp4",
         [](ConvertSettings& s) {
             s.PictureSelection = FrameSelection::SceneChanges;
             // A threshold of 1.0 lets no change through, yet the first frame is still taken.
             s.SceneThreshold = 1.0;
         },
         {0}},
        // 30 frames a second for 2 s, then 15: no frame stands at 2.5 s.
        {"one every 0.5 s of a variable rate",
         "variable.mkv",
         [](ConvertSettings& s) {
             // Each half second takes the first frame at or after it. After 2 s the frames come
             // every 66.7 ms, so 2500 falls between 2466.7 and 2533.3 and gives 2533, while 3000
             // lands exactly on a frame.
             s.PictureSelection = FrameSelection::EverySeconds;
             s.PictureEvery = 0.5;
         },
         {0, 500, 1000, 1500, 2000, 2533, 3000, 3533}},
    };
    // The ways a run keeps alike: the first of its frames, as many as are asked for.
    for (const PictureSelectionCase& c : PictureSelectionCases()) {
        // A shared case lists frame numbers. Only the first kMostPictures of them can come back,
        // and each is turned into milliseconds by kCaseFrameMs.
        std::vector<qint64> times;
        for (size_t i = 0; i < std::min<size_t>(c.frames.size(), kMostPictures); ++i)
            times.push_back(qint64(c.frames[i]) * kCaseFrameMs);
        cases.push_back({c.what, c.clip, c.choose, times});
    }
    for (const auto& c : cases) {
        // Every case starts from default settings, so no choice leaks from one case into the next.
        ConvertSettings settings;
        c.choose(settings);
        const std::vector<PreviewPicture> pictures = Decode(Probed(c.clip), settings);
        EXPECT_EQ(TimesOf(pictures), c.times) << c.what;
        for (const PreviewPicture& picture : pictures) {
            // Each picture has its longer side at the 80 asked for, and its bytes are 3 per pixel:
            // 80 × 60 × 3 = 14400.
            EXPECT_EQ(picture.width, 80) << c.what;
            EXPECT_EQ(picture.height, 60) << c.what;
            EXPECT_EQ(picture.rgb.size(), 80 * 60 * 3) << c.what;
        }
    }
}

// At the default threshold the three scenes of scenes.mp4 give three pictures. The middle pixel of
// each must lie within 12 per channel of red, blue and green, in that order.
TEST_F(PicturePreviewTest, PicturesShowTheirFramesColours) {
    ConvertSettings settings;
    settings.PictureSelection = FrameSelection::SceneChanges;
    const std::vector<PreviewPicture> pictures = Decode(Probed("scenes.mp4"), settings);
    const int colours[][3] = {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    ASSERT_EQ(pictures.size(), std::size(colours));
    for (size_t i = 0; i < pictures.size(); ++i) {
        const PreviewPicture& picture = pictures[i];
        // Byte offset of the middle pixel: row height/2, column width/2, 3 bytes per pixel. For
        // 80×60 this is (30 × 80 + 40) × 3 = 7320.
        const auto* middle = reinterpret_cast<const quint8*>(picture.rgb.constData()) +
                             (picture.height / 2 * picture.width + picture.width / 2) * 3;
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(middle[channel], colours[i][channel], 12) << i << " " << channel;
    }
}

// The longer side has the size asked for, a portrait picture's too.
TEST_F(PicturePreviewTest, APicturesLongerSideHasTheSizeAskedFor) {
    // tall.mp4 is 120×160, so its height becomes 80 and its width is scaled to 60, keeping 3:4.
    const std::vector<PreviewPicture> pictures = Decode(Probed("tall.mp4"), ConvertSettings());
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(pictures[0].width, 60);
    EXPECT_EQ(pictures[0].height, 80);
}

TEST_F(PicturePreviewTest, StopsWhenToldAndRefusesWhatItCannotDecode) {
    int found = 0;
    QString reason;
    const SourceMedia counter = Probed("counter.mp4");
    // The stop check turns true once two pictures have arrived. DecodePreview still reports
    // success, and found stays at exactly 2, so no picture is delivered after the check first
    // returns true.
    EXPECT_TRUE(DecodePreview(
        counter, JpgRequest(counter, ConvertSettings()), ConvertSettings(), 8, 80,
        [&found] { return found >= 2; }, [&found](PreviewPicture) { ++found; }, &reason));
    EXPECT_EQ(found, 2);

    SourceMedia text;
    text.path = dir_->filePath("notes.txt");
    QFile file(text.path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no pictures here\n");
    file.close();
    // A text file yields no pictures: the call fails with a non-empty reason, and found stays 2
    // because the sink is never called.
    EXPECT_FALSE(DecodePreview(
        text, JpgRequest(text, ConvertSettings()), ConvertSettings(), 8, 80, [] { return false; },
        [&found](PreviewPicture) { ++found; }, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(found, 2);
}

} // namespace
