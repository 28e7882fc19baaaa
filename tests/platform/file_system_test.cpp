#include "platform/file_dates.h"
#include "platform/file_system.h"

#include <QDateTime>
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

TEST(FileSystemTest, FolderChainsTemporaryNamesSizesAndDates) {
    QTemporaryDir dir;
    const QString deep = dir.path() + "/a/b/c/";
    EXPECT_FALSE(platform::MakeFolderChain(deep, false));
    EXPECT_TRUE(platform::MakeFolderChain(deep, true));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    QFile file(dir.path() + "/a/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    EXPECT_FALSE(platform::MakeFolderChain(dir.path() + "/a/file/d", true));
    EXPECT_TRUE(QFileInfo(dir.path() + "/a/b").isDir()); // made before the failure, kept

    qint64 size = -1;
    EXPECT_TRUE(platform::GetFileSize(file.fileName(), &size));
    EXPECT_EQ(size, 5);
    EXPECT_FALSE(platform::GetFileSize(deep, &size));
    EXPECT_FALSE(platform::GetFileSize(dir.path() + "/none", &size));

    const QString temporary = platform::TemporaryFileName({}, {}, ".txt");
    EXPECT_TRUE(temporary.startsWith(QDir::tempPath() + u'/'));
    EXPECT_TRUE(temporary.endsWith(".txt"));
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_TRUE(platform::TemporaryFileName(dir.path(), "q").startsWith(dir.path() + "/q"));

    // Only the last-write time can be set; the access time stays.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    QFile source(dir.path() + "/source");
    ASSERT_TRUE(source.open(QIODevice::ReadWrite));
    ASSERT_TRUE(source.setFileTime(old, QFileDevice::FileModificationTime));
    source.close();
    const QDateTime accessed = QFileInfo(file.fileName()).lastRead();
    EXPECT_FALSE(platform::CopyFileDates(source.fileName(), file.fileName(), true, false));
    EXPECT_NE(QFileInfo(file.fileName()).lastModified(), old);
    EXPECT_TRUE(platform::CopyFileDates(source.fileName(), file.fileName(), true, true));
    EXPECT_EQ(QFileInfo(file.fileName()).lastModified(), old);
    EXPECT_EQ(QFileInfo(file.fileName()).lastRead(), accessed);
    EXPECT_FALSE(platform::CopyFileDates(dir.path() + "/none", file.fileName(), false, true));
}

} // namespace
