/*
 * Tests the platform file helpers on real temporary folders: whether two names reach one file and
 * the key a name reduces to, held folders and renames that never take an existing name, folder
 * chains, file sizes, temporary names and copying of dates. Each test builds its files in a
 * QTemporaryDir that is removed when the test ends. The case checks assume a file system where
 * names differing only in case are two files.
 */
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

// Case-differing names are made as two separate files. A symbolic link and a hard link both count
// as the same file, and "./" in a path makes no difference.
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
    // For names not yet on disk, the comparison is of names with "." and ".." taken out.
    EXPECT_TRUE(platform::IsSameFile(temp.filePath("x/../out.mkv"), temp.filePath("out.mkv")));
    // The key removes "." and ".." textually and keeps the case. A link and a hard link reduce to
    // one key.
    EXPECT_EQ(platform::FileKey("/clips/./x/../Clip.MP4"), "/clips/Clip.MP4");
    EXPECT_EQ(platform::FileKey(link), platform::FileKey(hardLink));
    EXPECT_NE(platform::FileKey(lower), platform::FileKey(upper));
}

// A held folder is made new, for its user alone, never through a name already
// there, and stays held as long as its holder lives; renaming a file never
// replaces another or a link, and moves a link, not what it points at.
TEST(FileSystemTest, HeldFoldersAndRenamesNeverTakeANameThatIsThere) {
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString work = dir.filePath(".work");
    {
        platform::FolderHold hold;
        ASSERT_EQ(platform::MakeHeldFolder(work, &hold), platform::ClaimResult::Claimed);
        EXPECT_TRUE(hold.IsHeld());
        // 0x0077 covers every group and other permission bit, so only the owner has any access.
        EXPECT_EQ(QFileInfo(work).permissions() & 0x0077, 0);
        platform::FolderHold second;
        EXPECT_EQ(platform::MakeHeldFolder(work, &second), platform::ClaimResult::Taken);
        EXPECT_FALSE(platform::TakeOverFolder(work, &second));
        // Moving the hold keeps the folder held while the moved-to hold lives. Only when both
        // holds leave the scope can another hold take the folder over.
        platform::FolderHold moved = std::move(hold);
        EXPECT_FALSE(platform::TakeOverFolder(work, &second));
    }
    platform::FolderHold taken;
    EXPECT_TRUE(platform::TakeOverFolder(work, &taken));
    // Only the folder itself was ever made: no helper names stay beside it.
    EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{".work"});

    // A link to the held folder is refused by both calls, even though it leads to that folder.
    ASSERT_TRUE(QFile::link(work, dir.filePath("link")));
    platform::FolderHold none;
    EXPECT_EQ(platform::MakeHeldFolder(dir.filePath("link"), &none), platform::ClaimResult::Taken);
    EXPECT_FALSE(platform::TakeOverFolder(dir.filePath("link"), &none));

    QFile file(dir.filePath("a"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // With false as the third argument, the rename will not replace the existing link, and the
    // link stays a link.
    EXPECT_FALSE(platform::RenameFile(dir.filePath("a"), dir.filePath("link"), false));
    EXPECT_TRUE(QFileInfo(dir.filePath("link")).isSymLink());
    // Renaming the link moves the link itself; it still points at work.
    EXPECT_TRUE(platform::RenameFile(dir.filePath("link"), dir.filePath("moved"), false));
    EXPECT_EQ(QFileInfo(dir.filePath("moved")).symLinkTarget(), work);
}

TEST(FileSystemTest, FolderChainsTemporaryNamesSizesAndDates) {
    QTemporaryDir dir;
    const QString deep = dir.path() + "/a/b/c/";
    // With false the missing parents are not made and the call fails; with true the whole chain is
    // made.
    EXPECT_FALSE(platform::MakeFolderChain(deep, false));
    EXPECT_TRUE(platform::MakeFolderChain(deep, true));
    EXPECT_TRUE(QFileInfo(deep).isDir());
    QFile file(dir.path() + "/a/file");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    // A chain through a plain file fails.
    EXPECT_FALSE(platform::MakeFolderChain(dir.path() + "/a/file/d", true));
    EXPECT_TRUE(QFileInfo(dir.path() + "/a/b").isDir()); // made before the failure, kept

    qint64 size = -1;
    EXPECT_TRUE(platform::GetFileSize(file.fileName(), &size));
    EXPECT_EQ(size, 5);
    // A folder and a missing path both give false.
    EXPECT_FALSE(platform::GetFileSize(deep, &size));
    EXPECT_FALSE(platform::GetFileSize(dir.path() + "/none", &size));

    // An empty folder means the system temporary folder. The suffix is kept, and the file is not
    // created.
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
    // Called with true then false, the call fails and the modification time is left unchanged.
    // With both true it sets the time, the access time stays as read before, and a missing source
    // fails.
    EXPECT_FALSE(platform::CopyFileDates(source.fileName(), file.fileName(), true, false));
    EXPECT_NE(QFileInfo(file.fileName()).lastModified(), old);
    EXPECT_TRUE(platform::CopyFileDates(source.fileName(), file.fileName(), true, true));
    EXPECT_EQ(QFileInfo(file.fileName()).lastModified(), old);
    EXPECT_EQ(QFileInfo(file.fileName()).lastRead(), accessed);
    EXPECT_FALSE(platform::CopyFileDates(dir.path() + "/none", file.fileName(), false, true));
}

} // namespace
