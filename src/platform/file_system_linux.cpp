#include "platform/file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

// Judged by the file itself, not by its name: whether "clip.MKV" and "clip.mkv"
// are one file depends on the mount (ext4 tells them apart, vfat and CIFS do
// not), and a hard link has no name in common with its file at all. The key
// holds no slash first, so it never equals a path's. The path is cleaned first,
// as a name is read everywhere here: "missing/../clip.mp4" is "clip.mp4".
QString FileKey(const QString& path) {
    struct stat status {};
    const QString clean = QFileInfo(path).absoluteFilePath();
    if (path.isEmpty() || ::stat(QFile::encodeName(clean).constData(), &status) != 0)
        return PathKey(path);
    return QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}

bool NameTaken(const QString& path) {
    struct stat status {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool RenameFile(const QString& from, const QString& to, bool replace) {
    const QByteArray oldName = QFile::encodeName(from);
    const QByteArray newName = QFile::encodeName(to);
    if (replace)
        return ::rename(oldName.constData(), newName.constData()) == 0;
    // Never onto a name someone else took meanwhile.
    if (::renameat2(AT_FDCWD, oldName.constData(), AT_FDCWD, newName.constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system without the flag (NFS, CIFS): a hard link is made only on a
    // free name. A folder cannot be linked, and stays.
    if (::link(oldName.constData(), newName.constData()) != 0)
        return false;
    ::unlink(oldName.constData());
    return true;
}

bool FlushToDisk(const QString& path) {
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    const bool flushed = ::syncfs(handle) == 0;
    ::close(handle);
    return flushed;
}

FolderHold::~FolderHold() {
    if (handle_ >= 0)
        ::close(handle_); // the lock goes with the last handle
}

FolderHold::FolderHold(FolderHold&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FolderHold& FolderHold::operator=(FolderHold&& other) noexcept {
    if (this != &other) {
        if (handle_ >= 0)
            ::close(handle_);
        handle_ = std::exchange(other.handle_, -1);
    }
    return *this;
}

namespace {

// The folder opened (never through a link) and locked for this process alone;
// -1 when it is no folder or another process holds it. The handle is not
// inherited: a child outliving the run must not keep its hold.
int OpenLocked(const QByteArray& path) {
    const int handle = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return -1;
    if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

ClaimResult ClaimFailure(int error) {
    if (error == EEXIST || error == ENOTEMPTY)
        return ClaimResult::Taken;
    return error == ENAMETOOLONG ? ClaimResult::NameTooLong : ClaimResult::Failed;
}

} // namespace

ClaimResult MakeHeldFolder(const QString& path, FolderHold* hold) {
    const QByteArray name = QFile::encodeName(path);
    // Made and locked under a name of its own first, so that the folder is
    // never found by its name before it is held.
    const QByteArray start = QFile::encodeName(
        TemporaryFileName(QFileInfo(path).absolutePath(), QStringLiteral("."), ".held"));
    if (::mkdir(start.constData(), 0700) != 0)
        return ClaimFailure(errno);
    const int handle = OpenLocked(start);
    if (handle < 0) {
        ::rmdir(start.constData());
        return ClaimResult::Failed;
    }
    int moved =
        ::renameat2(AT_FDCWD, start.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE);
    int error = errno;
    if (moved != 0 && error == EINVAL) {
        // Without the flag a rename replaces an empty folder: the name is
        // looked at first.
        struct stat status {};
        if (::lstat(name.constData(), &status) == 0)
            error = EEXIST;
        else if ((moved = ::rename(start.constData(), name.constData())) != 0)
            error = errno;
    }
    if (moved != 0) {
        ::rmdir(start.constData());
        ::close(handle);
        return ClaimFailure(error);
    }
    *hold = FolderHold(handle);
    return ClaimResult::Claimed;
}

bool TakeOverFolder(const QString& path, FolderHold* hold) {
    const int handle = OpenLocked(QFile::encodeName(path));
    if (handle < 0)
        return false;
    *hold = FolderHold(handle);
    return true;
}

} // namespace platform
