#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// A full path in the folder (the system's temporary folder when empty) that no
// file has yet: prefix, then process, thread, clock and random numbers and a
// counter, then suffix (such as ".wav"). Nothing is created; the caller creates it.
QString TemporaryFileName(const QString& folder = {}, const QString& prefix = {},
                          const QString& suffix = {});

// True when the folder exists afterwards. With create, the missing folders of the
// chain are made one by one; those made before a failing step stay.
bool MakeFolderChain(const QString& folder, bool create);

// True when the path names a file (not a folder); its size in bytes then.
bool GetFileSize(const QString& path, qint64* size);

// A path as the file system names it: absolute and clean, upper-cased only where
// names that differ in letter case are one name.
QString PathKey(const QString& path);

// The file a path reaches, as a key: its device and inode when it exists, so that
// every name of one file (links, dots, another letter case on a mount that
// ignores it) gives one key; else the PathKey of the name. The one test of
// sameness for sources, outputs and joins.
QString FileKey(const QString& path);

// True when both paths reach one file: their FileKeys are equal.
bool IsSameFile(const QString& a, const QString& b);

// True when a file, folder or link (a dangling one too) has this name.
bool NameTaken(const QString& path);

enum class ClaimResult {
    Claimed,
    Taken,
    NameTooLong, // a part of the path is longer than the file system allows
    Failed,
};

// Gives a file or link another name (the link itself moves, never what it
// points at): never one another file or link holds, unless replace. False
// when it keeps its name.
bool RenameFile(const QString& from, const QString& to, bool replace);

// Writes what is written to the file system holding path out to its disk; a
// rename after it never gives a name to data a power cut can still lose.
// False when it cannot.
bool FlushToDisk(const QString& path);

// A folder held by this process until the hold goes or the process ends,
// however it ends (a kill or a power cut included): another process finds it
// held meanwhile, and free after.
class FolderHold {
public:
    FolderHold() = default;
    ~FolderHold();
    FolderHold(FolderHold&& other) noexcept;
    FolderHold& operator=(FolderHold&& other) noexcept;
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    bool IsHeld() const { return handle_ >= 0; }

private:
    friend ClaimResult MakeHeldFolder(const QString& path, FolderHold* hold);
    friend bool TakeOverFolder(const QString& path, FolderHold* hold);
    explicit FolderHold(int handle) : handle_(handle) {}

    int handle_ = -1;
};

// Makes path a new folder that only this user may enter, never through a name
// or link already there, held from its first moment on: of two processes
// making one name, one only gets it, and no other process ever sees it unheld
// while its maker lives.
ClaimResult MakeHeldFolder(const QString& path, FolderHold* hold);

// Holds a folder that no process holds any more, as one whose maker was killed
// left it. False while another process holds it, or when path is no folder (a
// link to one included).
bool TakeOverFolder(const QString& path, FolderHold* hold);

} // namespace platform
