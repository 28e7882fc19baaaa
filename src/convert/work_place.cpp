#include "convert/work_place.h"

#include "platform/file_system.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

namespace {

const QString kSuffix = QStringLiteral(".qmwork");
const QString kOldFolder = QStringLiteral("old");
const QString kPlacingMark = QStringLiteral("placing");
// Room left in a name for the work place's own parts; a file system's names
// hold 255 bytes.
constexpr qsizetype kLongestName = 200;

QString FileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString FolderOf(const QString& path) {
    return path.left(path.lastIndexOf(u'/'));
}

// "clip" of "dir/clip.mp4"; a name without an extension is all stem.
QString StemOf(const QString& path) {
    const QString name = FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QStringList FinalNames(const QStringList& written, const QString& folder) {
    QStringList names;
    for (const QString& path : written)
        names.append(FinalPathOf(path, folder));
    return names;
}

// The files' names with the stem they start with swapped for another.
QStringList WithStem(const QStringList& paths, const QString& stem, const QString& newStem) {
    QStringList renamed;
    for (const QString& path : paths)
        renamed.append(FolderOf(path) + u'/' + newStem + FileNameOf(path).mid(stem.size()));
    return renamed;
}

bool MoveAll(const QStringList& from, const QStringList& to) {
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (!platform::RenameFile(from[i], to[i], false)) {
            // What moved goes back, so that the files are where they were.
            for (qsizetype j = i - 1; j >= 0; --j)
                platform::RenameFile(to[j], from[j], false);
            return false;
        }
    }
    return true;
}

// The files of a folder (no subfolders), in no order.
QStringList FilesIn(const QString& folder) {
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        files.append(dir.filePath(name));
    return files;
}

// Puts the files of a work place's "old" folder back into folder; how many.
int PutBackEarlier(const QString& workPlace, const QString& folder) {
    int back = 0;
    for (const QString& file : FilesIn(workPlace + u'/' + kOldFolder))
        back += platform::RenameFile(file, FinalPathOf(file, folder), false) ? 1 : 0;
    return back;
}

// The name of a file that earlier versions set aside for Overwrite as
// ".NAME.<digits>.kept" (for a sequence, a folder of its pictures); "" for
// any other name.
QString SetAsideName(const QString& name) {
    const QString mark = QStringLiteral(".kept");
    if (!name.startsWith(u'.') || !name.endsWith(mark))
        return {};
    const QString inner = name.mid(1, name.size() - 1 - mark.size());
    const qsizetype dot = inner.lastIndexOf(u'.');
    if (dot <= 0 || dot == inner.size() - 1)
        return {};
    for (const QChar c : inner.mid(dot + 1)) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return inner.left(dot);
}

// Puts what earlier versions set aside in folder back under its names where
// they are free; how many files went back. One whose name was taken since
// stays as it is.
int PutBackSetAside(const QString& folder) {
    int back = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(
             {".*.kept"}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString original = SetAsideName(name);
        if (original.isEmpty())
            continue;
        const QFileInfo aside(dir.filePath(name));
        if (!aside.isDir() || aside.isSymLink()) {
            back += platform::RenameFile(aside.filePath(), dir.filePath(original), false) ? 1 : 0;
            continue;
        }
        for (const QString& file : FilesIn(aside.filePath()))
            back += platform::RenameFile(file, FinalPathOf(file, folder), false) ? 1 : 0;
        dir.rmdir(name); // only once it is empty
    }
    return back;
}

} // namespace

QString WorkPlaceOf(const QString& plannedPath) {
    QString name = FileNameOf(plannedPath);
    if (QFile::encodeName(name).size() > kLongestName) {
        // A shortened name keeps what it is short of as a digest, so that two
        // long names still get two work places.
        const QByteArray digest =
            QCryptographicHash::hash(QFile::encodeName(name), QCryptographicHash::Sha1)
                .toHex()
                .left(16);
        while (QFile::encodeName(name).size() > kLongestName - 17)
            name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
        name += u'~' + QString::fromLatin1(digest);
    }
    return FolderOf(plannedPath) + u'/' + u'.' + name + kSuffix;
}

QString WorkPathOf(const QString& workPlace, const QString& plannedPath) {
    return workPlace + u'/' + FileNameOf(plannedPath);
}

QStringList FilesOfRun(const QString& workPlace, const QString& first) {
    QStringList files = FilesIn(workPlace);
    files.removeOne(first);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    files.prepend(first);
    return files;
}

QString FinalPathOf(const QString& workPath, const QString& folder) {
    return folder + u'/' + FileNameOf(workPath);
}

Placement PlaceOutput(const QString& workPlace, const QStringList& written,
                      const QString& plannedPath, const QStringList& replaceable, bool beside,
                      const std::function<bool(const QString&)>& handedOut) {
    Placement placement;
    const QString folder = FolderOf(plannedPath);
    // A folder is never replaced, a link to one is.
    QSet<QString> ours;
    for (const QString& path : replaceable) {
        const QFileInfo file(path);
        if (!beside && (file.isSymLink() || !file.isDir()))
            ours.insert(platform::PathKey(path));
    }
    // The first name a file that is not the job's holds; "" when none.
    const auto heldName = [&ours](const QStringList& names) {
        const auto held = std::find_if(names.begin(), names.end(), [&ours](const QString& name) {
            return platform::NameTaken(name) && !ours.contains(platform::PathKey(name));
        });
        return held == names.end() ? QString() : *held;
    };
    QStringList from = written;
    QStringList to = FinalNames(written, folder);
    placement.heldName = heldName(to);
    if (beside || !placement.heldName.isEmpty()) {
        ours.clear();
        const QString stem = StemOf(plannedPath);
        QString besideStem; // "clip_1"
        QStringList names;
        for (int n = 1;; ++n) {
            besideStem = stem + u'_' + QString::number(n);
            names = WithStem(to, stem, besideStem);
            if (heldName(names).isEmpty() && std::none_of(names.begin(), names.end(), handedOut))
                break;
        }
        // Named in the work place first: a kill while they move finishes
        // under the names they were moving to.
        const QStringList renamed = WithStem(from, stem, besideStem);
        if (!MoveAll(from, renamed)) {
            placement.message = QCoreApplication::translate(
                "WorkPlace", "Failed to name the output in its work place");
            return placement;
        }
        from = renamed;
        to = names;
    }

    // The data goes to the disk before any name does: a power cut while the
    // files move leaves whole files under their names.
    platform::FlushToDisk(workPlace);
    const QString old = workPlace + u'/' + kOldFolder;
    QStringList earlier;
    for (const QString& path : replaceable) {
        if (ours.contains(platform::PathKey(path)) && platform::NameTaken(path))
            earlier.append(path);
    }
    const bool setAside = QDir().mkpath(old) && MoveAll(earlier, FinalNames(earlier, old));
    QFile mark(workPlace + u'/' + kPlacingMark);
    if (!setAside || !mark.open(QIODevice::WriteOnly) || !MoveAll(from, to)) {
        mark.remove();
        PutBackEarlier(workPlace, folder);
        placement.message = QCoreApplication::translate(
                                "WorkPlace", "Failed to move the output from its work place \"%1\" "
                                             "to \"%2\"")
                                .arg(workPlace, folder);
        return placement;
    }
    placement.placed = to;
    return placement;
}

QString RecoverWorkPlaces(const QString& folder) {
    int finished = 0;
    int removed = 0;
    int restored = 0;
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!name.startsWith(u'.') || !name.endsWith(kSuffix))
            continue;
        const QString workPlace = dir.filePath(name);
        platform::FolderHold hold;
        if (!platform::TakeOverFolder(workPlace, &hold))
            continue; // its run is alive
        if (QFileInfo::exists(workPlace + u'/' + kPlacingMark)) {
            // The output was whole: its files go where they were going.
            for (const QString& file : FilesIn(workPlace)) {
                if (FileNameOf(file) != kPlacingMark &&
                    platform::RenameFile(file, FinalPathOf(file, folder), false))
                    ++finished;
            }
        } else {
            restored += PutBackEarlier(workPlace, folder);
            ++removed;
        }
        RemoveWorkPlace(workPlace);
    }
    restored += PutBackSetAside(folder);
    QStringList done;
    if (finished > 0)
        done << QCoreApplication::translate("WorkPlace",
                                            "%1 file(s) of an interrupted run moved into place")
                    .arg(finished);
    if (removed > 0)
        done << QCoreApplication::translate(
                    "WorkPlace", "the unfinished output of %1 interrupted run(s) removed")
                    .arg(removed);
    if (restored > 0)
        done << QCoreApplication::translate("WorkPlace", "%1 earlier file(s) put back")
                    .arg(restored);
    return done.join(QStringLiteral("; "));
}

void RemoveWorkPlace(const QString& workPlace) {
    if (!workPlace.isEmpty())
        QDir(workPlace).removeRecursively();
}
