#include "convert/picture_names.h"

#include "app/convert_settings.h"

#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PictureNamesTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return dir_.path() + u'/' + name; }

    // Files of that name, each holding its own name.
    QStringList Write(const QStringList& names) const {
        QStringList paths;
        for (const QString& name : names) {
            QFile file(Path(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
            paths.append(Path(name));
        }
        return paths;
    }

    QString Content(const QString& name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
};

TEST(PictureNameTextTest, TimesAndNumbersAsNamesHoldThem) {
    EXPECT_EQ(TimeName(83456), "00-01-23.456");
    EXPECT_EQ(TimeName(3600000LL * 27 + 5), "27-00-00.005");
    EXPECT_EQ(TimeName(-40), "00-00-00.000");
    EXPECT_EQ(PictureNames("/o/clip.jpg", std::vector<qint64>(10), false).mid(8),
              (QStringList{"/o/clip_09.jpg", "/o/clip_10.jpg"}));
    // Two pictures of one time still get names of their own.
    EXPECT_EQ(PictureNames("/o/a.b/clip", {1000, 1000, 1000, 2040}, true),
              (QStringList{"/o/a.b/clip_00-00-01.000", "/o/a.b/clip_00-00-01.000_2",
                           "/o/a.b/clip_00-00-01.000_3", "/o/a.b/clip_00-00-02.040"}));
}

// A run with stretches that had no frame wrote 2, 3 and 5 of its five numbers:
// the pictures close up, as wide as three need.
TEST_F(PictureNamesTest, NumbersCloseUpAndNarrowToTheRealCount) {
    const QStringList written = Write({"clip_002.jpg", "clip_003.jpg", "clip_005.jpg"});
    const NamedPictures named = NamePictures(written, {0, 0, 0}, Path("clip.jpg"), false);
    EXPECT_TRUE(named.AllNamed());
    EXPECT_EQ(Files(), (QStringList{"clip_1.jpg", "clip_2.jpg", "clip_3.jpg"}));
    EXPECT_EQ(Content("clip_1.jpg"), "clip_002.jpg");
    EXPECT_EQ(Content("clip_3.jpg"), "clip_005.jpg");
    EXPECT_EQ(named.names.first(), Path("clip_1.jpg"));
}

// The second name is held by another file: the first picture has its new
// name, the rest keep theirs, nothing is replaced, and the message says where
// the naming stopped.
// Runs that took shares of the picks numbered theirs from their places; a
// share whose stretches had no frame wrote fewer, or none. The pictures are
// found in the shares' order and numbered as one sequence, the gaps closed.
TEST_F(PictureNamesTest, TheSharesOfASplitRunAreNamedAsOneSequence) {
    const struct {
        QStringList written;
        std::vector<PickShare> shares;
    } cases[] = {
        {{"clip_1.jpg", "clip_2.jpg", "clip_4.jpg", "clip_5.jpg", "clip_6.jpg"}, {{0, 3}, {3, 3}}},
        {{"clip_3.jpg", "clip_4.jpg"}, {{0, 2}, {2, 2}}},
    };
    for (const auto& c : cases) {
        for (const QString& name : Files())
            QFile::remove(Path(name));
        Write(c.written);
        QStringList found = SharedPicturesOnDisk(PictureNumbering{1}, Path("clip.jpg"), c.shares);
        ASSERT_EQ(found.size(), c.written.size());
        const RunVerdict named = NameRunPictures({JobState::Succeeded, found.first(), {}}, found,
                                                 {}, Path("clip.jpg"), false);
        EXPECT_EQ(named.state, JobState::Succeeded);
        EXPECT_EQ(named.output, Path("clip_1.jpg"));
        // clip_1.jpg, clip_2.jpg, ..., each holding the name it was written under.
        const QStringList files = Files();
        ASSERT_EQ(files.size(), c.written.size());
        for (qsizetype i = 0; i < files.size(); ++i) {
            EXPECT_EQ(files[i], QStringLiteral("clip_%1.jpg").arg(i + 1));
            EXPECT_EQ(Content(files[i]), c.written[i]);
        }
    }
}

TEST_F(PictureNamesTest, ANamingThatStopsHalfwayKeepsEveryPicture) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("clip_00-00-02.000.jpg/inside"));
    const QStringList written = Write({"clip_1.jpg", "clip_2.jpg", "clip_3.jpg"});
    const NamedPictures named = NamePictures(written, {1000, 2000, 3000}, Path("clip.jpg"), true);
    EXPECT_EQ(named.names,
              (QStringList{Path("clip_00-00-01.000.jpg"), Path("clip_2.jpg"), Path("clip_3.jpg")}));
    EXPECT_EQ(named.message, "Pictures kept under their numbers from \"clip_2.jpg\" on: it could "
                             "not be named \"clip_00-00-02.000.jpg\"");
    EXPECT_EQ(Content("clip_00-00-01.000.jpg"), "clip_1.jpg");
    EXPECT_EQ(Content("clip_3.jpg"), "clip_3.jpg");
}

// The times a run reported name its pictures, counted from where its range
// starts; reports past the last picture (a range cut at its end) are left
// over, and a picture without a report leaves every picture its number.
TEST_F(PictureNamesTest, ARunsPicturesTakeTheTimesItReported) {
    PictureLog reports;
    for (const QByteArrayView line :
         {"[showinfo@pick0 @ 0x1] config in time_base: 1/1000, frame_rate: 0/1",
          "[showinfo@pick0 @ 0x1] n:   0 pts:      0 pts_time:0",
          "[showinfo@pick0 @ 0x1] n:   1 pts:    533 pts_time:0.533",
          "[showinfo@pick0 @ 0x1] n:   2 pts:   1033 pts_time:1.033"})
        reports.Take(line);
    const RunVerdict succeeded{JobState::Succeeded, Path("clip_01.jpg"), {}};

    Write({"clip_01.jpg", "clip_02.jpg", "clip_04.jpg"}); // 4 is no picture of the run
    QStringList pictures = SequencePicturesOnDisk(Path("clip_01.jpg"));
    const RunVerdict named = NameRunPictures(
        succeeded, pictures, ReportedPictureTimes(1500, reports), Path("clip.jpg"), true);
    EXPECT_EQ(named.state, JobState::Succeeded);
    EXPECT_EQ(named.output, Path("clip_00-00-01.500.jpg"));
    EXPECT_EQ(Files(),
              (QStringList{"clip_00-00-01.500.jpg", "clip_00-00-02.033.jpg", "clip_04.jpg"}));
    EXPECT_EQ(pictures,
              (QStringList{Path("clip_00-00-01.500.jpg"), Path("clip_00-00-02.033.jpg")}));

    for (const QString& name : Files())
        QFile::remove(Path(name));
    Write({"clip_1.jpg", "clip_2.jpg", "clip_3.jpg", "clip_4.jpg"});
    pictures = SequencePicturesOnDisk(Path("clip_1.jpg"));
    const RunVerdict unnamed = NameRunPictures(
        succeeded, pictures, ReportedPictureTimes(0, reports), Path("clip.jpg"), true);
    EXPECT_EQ(unnamed.state, JobState::Incomplete);
    EXPECT_EQ(unnamed.output, Path("clip_1.jpg"));
    EXPECT_EQ(unnamed.text,
              "Pictures kept under their numbers: the engine told the times of 3 of 4");
    EXPECT_EQ(Files(), (QStringList{"clip_1.jpg", "clip_2.jpg", "clip_3.jpg", "clip_4.jpg"}));
}

} // namespace
