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
    const NamedPictures named =
        NamePictures(written, {0, 0, 0}, Path("clip.jpg"), false, kTargetExistsRename);
    EXPECT_EQ(named.result, NamedPictures::Result::Named);
    EXPECT_EQ(Files(), (QStringList{"clip_1.jpg", "clip_2.jpg", "clip_3.jpg"}));
    EXPECT_EQ(Content("clip_1.jpg"), "clip_002.jpg");
    EXPECT_EQ(Content("clip_3.jpg"), "clip_005.jpg");
    EXPECT_EQ(named.names.first(), Path("clip_1.jpg"));
}

// Other files hold clip_00-00-02.000.jpg and clip_1_00-00-01.000.jpg, names the
// pictures would take: the policy decides, and nobody's file is lost unless
// Overwrite says so.
TEST_F(PictureNamesTest, ANameAnotherFileHoldsIsSettledByThePolicy) {
    const struct {
        int policy;
        NamedPictures::Result result;
        QStringList files;
        const char* theirs; // what clip_00-00-02.000.jpg holds afterwards
    } kCases[] = {
        {kTargetExistsRename,
         NamedPictures::Result::Named,
         {"clip_00-00-02.000.jpg", "clip_1_00-00-01.000.jpg", "clip_2_00-00-01.000.jpg",
          "clip_2_00-00-02.000.jpg"},
         "theirs"},
        {kTargetExistsOverwrite,
         NamedPictures::Result::Named,
         {"clip_00-00-01.000.jpg", "clip_00-00-02.000.jpg", "clip_1_00-00-01.000.jpg"},
         "clip_2.jpg"},
        {kTargetExistsSkip,
         NamedPictures::Result::Skipped,
         {"clip_00-00-02.000.jpg", "clip_1_00-00-01.000.jpg"},
         "theirs"},
    };
    for (const auto& c : kCases) {
        for (const QString& name : Files())
            QFile::remove(Path(name));
        Write({"clip_1_00-00-01.000.jpg"});
        QFile theirs(Path("clip_00-00-02.000.jpg"));
        ASSERT_TRUE(theirs.open(QIODevice::WriteOnly));
        theirs.write("theirs");
        theirs.close();

        const NamedPictures named = NamePictures(Write({"clip_1.jpg", "clip_2.jpg"}), {1000, 2000},
                                                 Path("clip.jpg"), true, c.policy);
        EXPECT_EQ(named.result, c.result) << c.policy;
        EXPECT_EQ(Files(), c.files) << c.policy;
        EXPECT_EQ(Content("clip_00-00-02.000.jpg"), c.theirs) << c.policy;
        EXPECT_EQ(named.message, c.result == NamedPictures::Result::Skipped
                                     ? QString("Target exists and skipped")
                                     : QString());
    }
}

} // namespace
