#pragma once

#include <QProcess>
#include <QTemporaryDir>
#include <sys/mount.h>
#include <sys/resource.h>

// A folder that holds only a few kilobytes, as a full disk does: a tmpfs of that
// size mounted on a fresh folder where the test may mount (as root). Elsewhere
// the processes a test prepares may write no file larger than that, which their
// engine meets as a failed write too.
class SmallFileSystem {
public:
    explicit SmallFileSystem(qint64 bytes) : bytes_(bytes) {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                           MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallFileSystem() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    QString path() const { return dir_.path(); }
    // True when the folder is a real small file system: writes end in "No space
    // left on device" there.
    bool mounted() const { return mounted_; }

    // Gives a process started after this the limit, when nothing was mounted.
    void Prepare(QProcess& process) const {
        if (mounted_)
            return;
        const rlim_t bytes = static_cast<rlim_t>(bytes_);
        process.setChildProcessModifier([bytes] {
            const rlimit limit{bytes, bytes};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }

private:
    QTemporaryDir dir_;
    const qint64 bytes_;
    bool mounted_ = false;
};
