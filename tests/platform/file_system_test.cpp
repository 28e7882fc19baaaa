#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(FileSystemTest, SameFileIsOneFileOnDiskWhateverItsNames) {
    QTemporaryDir temp;
    const QString lower = temp.filePath("clip.mkv");
    const QString upper = temp.filePath("clip.MKV");
    for (const QString& path : {lower, upper}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString link = temp.filePath("link.mkv");
    ASSERT_TRUE(QFile::link(lower, link));
    const QString hardLink = temp.filePath("hard.mkv");
    std::filesystem::create_hard_link(lower.toStdString(), hardLink.toStdString());

    EXPECT_TRUE(platform::IsSameFile(lower, lower));
    EXPECT_TRUE(platform::IsSameFile(lower, link));
    EXPECT_TRUE(platform::IsSameFile(hardLink, lower));
    EXPECT_TRUE(platform::IsSameFile(temp.path() + "/./clip.mkv", lower));
    EXPECT_FALSE(platform::IsSameFile(lower, upper));
    // Not made yet: only the very same name reaches it.
    EXPECT_FALSE(platform::IsSameFile(temp.filePath("out.mkv"), temp.filePath("OUT.mkv")));
    EXPECT_TRUE(platform::IsSameFile(temp.filePath("x/../out.mkv"), temp.filePath("out.mkv")));
    EXPECT_EQ(platform::FileKey("/clips/./x/../Clip.MP4"), "/clips/Clip.MP4");
    EXPECT_EQ(platform::FileKey(link), platform::FileKey(hardLink));
    EXPECT_NE(platform::FileKey(lower), platform::FileKey(upper));
}

// Files moved aside together come back whole: where a name was taken again they
// replace, give way or stay aside as asked, and a folder among them moves nothing
// at all.
TEST(FileSystemTest, FilesMovedAsideTogetherComeBackWhole) {
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const auto write = [&](const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    const auto read = [&](const QString& name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    ASSERT_NO_FATAL_FAILURE(write("a_1.jpg", "old a"));
    ASSERT_NO_FATAL_FAILURE(write("a_2.jpg", "old b"));
    ASSERT_TRUE(QFile::link("nowhere", dir.filePath("a_3.jpg")));
    ASSERT_TRUE(dir.mkdir("a_4.jpg"));
    const QStringList pictures = {dir.filePath("a_1.jpg"), dir.filePath("a_2.jpg"),
                                  dir.filePath("a_3.jpg")};
    const QStringList everything = {"a_1.jpg", "a_2.jpg", "a_3.jpg", "a_4.jpg"};
    const auto listed = [&] {
        return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Name);
    };

    EXPECT_TRUE(
        platform::MoveAsideTogether(pictures + QStringList{dir.filePath("a_4.jpg")}).isEmpty());
    EXPECT_EQ(listed(), everything);

    QString aside = platform::MoveAsideTogether(pictures);
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(listed(), (QStringList{QFileInfo(aside).fileName(), "a_4.jpg"}));
    ASSERT_NO_FATAL_FAILURE(write("a_1.jpg", "new a"));
    EXPECT_TRUE(platform::PutBackTogether(aside, temp.path(), platform::WhenTaken::Replace));
    EXPECT_EQ(listed(), everything);
    EXPECT_EQ(read("a_1.jpg"), "old a");
    EXPECT_TRUE(QFileInfo(dir.filePath("a_3.jpg")).isSymLink());

    aside = platform::MoveAsideTogether(pictures);
    ASSERT_NO_FATAL_FAILURE(write("a_1.jpg", "new a"));
    EXPECT_TRUE(platform::PutBackTogether(aside, temp.path(), platform::WhenTaken::Drop));
    EXPECT_EQ(listed(), everything);
    EXPECT_EQ(read("a_1.jpg"), "new a");
    EXPECT_EQ(read("a_2.jpg"), "old b");

    // Where the name went to somebody else meanwhile, both files stay.
    aside = platform::MoveAsideTogether(pictures);
    ASSERT_NO_FATAL_FAILURE(write("a_1.jpg", "theirs"));
    EXPECT_FALSE(platform::PutBackTogether(aside, temp.path(), platform::WhenTaken::StayAside));
    EXPECT_EQ(listed(), (QStringList{QFileInfo(aside).fileName()} + everything));
    EXPECT_EQ(read("a_1.jpg"), "theirs");
    EXPECT_EQ(read(QFileInfo(aside).fileName() + "/a_1.jpg"), "new a");
}

} // namespace
