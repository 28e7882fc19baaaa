#include "convert/work_place.h"

#include "platform/file_system.h"

#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class WorkPlaceTest : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return dir_.filePath(relative); }

    void Write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(Path(relative)).path());
        QFile file(Path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Contents(const QString& relative) const {
        QFile file(Path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir dir_;
};

// What killed runs left is settled by the next run into their folder: an
// output that was whole and being moved into place is finished, any other is
// removed with what it had set aside put back, and a work place whose run
// still lives is left alone.
TEST_F(WorkPlaceTest, LeftoversOfKilledRunsAreSettledAndLiveOnesLeftAlone) {
    // Killed halfway through moving its pictures over an earlier, longer sequence.
    ASSERT_NO_FATAL_FAILURE(Write("a_001.jpg", "new 1"));
    ASSERT_NO_FATAL_FAILURE(Write(".a.jpg.qmwork/a_002.jpg", "new 2"));
    ASSERT_NO_FATAL_FAILURE(Write(".a.jpg.qmwork/placing", ""));
    ASSERT_NO_FATAL_FAILURE(Write(".a.jpg.qmwork/old/a_002.jpg", "old 2"));
    ASSERT_NO_FATAL_FAILURE(Write(".a.jpg.qmwork/old/a_003.jpg", "old 3"));
    // Killed after setting the earlier file aside, before its output was whole.
    ASSERT_NO_FATAL_FAILURE(Write(".b.mp4.qmwork/b.mp4", "cut short"));
    ASSERT_NO_FATAL_FAILURE(Write(".b.mp4.qmwork/old/b.mp4", "earlier"));
    // Set aside by an earlier version, a file and a sequence's pictures; the
    // one whose name is taken again stays.
    ASSERT_NO_FATAL_FAILURE(Write(".d.mp4.41342.kept", "set aside"));
    ASSERT_NO_FATAL_FAILURE(Write(".e_1.jpg.9.kept/e_1.jpg", "picture 1"));
    ASSERT_NO_FATAL_FAILURE(Write(".e_1.jpg.9.kept/e_2.jpg", "picture 2"));
    ASSERT_NO_FATAL_FAILURE(Write(".f.mp4.7.kept", "f set aside"));
    ASSERT_NO_FATAL_FAILURE(Write("f.mp4", "f taken again"));
    // Still running.
    platform::FolderHold live;
    ASSERT_EQ(platform::MakeHeldFolder(Path(".c.mp4.qmwork"), &live),
              platform::ClaimResult::Claimed);
    ASSERT_NO_FATAL_FAILURE(Write(".c.mp4.qmwork/c.mp4", "being written"));

    EXPECT_EQ(RecoverWorkPlaces(dir_.path()),
              "1 file(s) of an interrupted run moved into place; the unfinished output of 1 "
              "interrupted run(s) removed; 4 earlier file(s) put back");
    EXPECT_EQ(QDir(dir_.path())
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{".c.mp4.qmwork", ".f.mp4.7.kept", "a_001.jpg", "a_002.jpg", "b.mp4",
                           "d.mp4", "e_1.jpg", "e_2.jpg", "f.mp4"}));
    EXPECT_EQ(Contents("d.mp4"), "set aside");
    EXPECT_EQ(Contents("e_2.jpg"), "picture 2");
    EXPECT_EQ(Contents("a_002.jpg"), "new 2");
    EXPECT_EQ(Contents("b.mp4"), "earlier");
    EXPECT_EQ(Contents(".c.mp4.qmwork/c.mp4"), "being written");
    EXPECT_EQ(RecoverWorkPlaces(dir_.path()), "");
}

// A name longer than a folder name may be still gets a work place of its own.
TEST_F(WorkPlaceTest, LongNamesGetShortenedWorkPlacesOfTheirOwn) {
    const QString a = Path(QString(250, u'a') + "1.mp4");
    const QString b = Path(QString(250, u'a') + "2.mp4");
    EXPECT_NE(WorkPlaceOf(a), WorkPlaceOf(b));
    for (const QString& planned : {a, b}) {
        const QString name = QFileInfo(WorkPlaceOf(planned)).fileName();
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        EXPECT_TRUE(name.startsWith(u'.') && name.endsWith(".qmwork")) << name.toStdString();
    }
}

} // namespace
