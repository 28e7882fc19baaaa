#include "media/search_folder.h"

#include "media/resolve_shortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <string>

namespace {

// Enough for any honest chain of shortcuts; a loop of them ends here.
constexpr int kMaxShortcutHops = 8;

QString Extension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// A name's bytes as text: valid UTF-8 as it reads, any other byte as \xHH.
QString EscapedName(const std::string& bytes) {
    QString text;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = lead < 0x80             ? 1
                              : (lead & 0xE0) == 0xC0 ? 2
                              : (lead & 0xF0) == 0xE0 ? 3
                              : (lead & 0xF8) == 0xF0 ? 4
                                                      : 0;
        if (length > 0 && i + length <= bytes.size()) {
            const QByteArray sequence(bytes.data() + i, qsizetype(length));
            const QString decoded = QString::fromUtf8(sequence);
            if (decoded.toUtf8() == sequence) {
                text += decoded;
                i += length;
                continue;
            }
        }
        text += QString::asprintf("\\x%02X", lead);
        ++i;
    }
    return text;
}

// Qt's listings leave out names that are not valid UTF-8, without a word; they
// are found here, so that nothing the search would take goes unmentioned.
void FindUnnamable(QStringList& unnamable, const QString& folder,
                   const QStringList& extensionFilter) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry(QFile::encodeName(folder).toStdString(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const QString decoded = QString::fromStdString(name);
        if (decoded.toStdString() == name)
            continue;
        std::error_code ignored;
        const bool searched = entry->is_directory(ignored) && !entry->is_symlink(ignored);
        if (searched || PassesExtensionFilter(decoded, extensionFilter))
            unnamable.append(QDir(folder).filePath(EscapedName(name)));
    }
}

} // namespace

bool PassesExtensionFilter(const QString& path, const QStringList& extensionFilter) {
    if (extensionFilter.isEmpty())
        return true;
    const QString extension = Extension(path);
    return !extension.isNull() && extensionFilter.contains(extension.toLower());
}

std::optional<QString> ApplyFileRule(const QString& path, const QStringList& extensionFilter) {
    QString candidate = path;
    for (int hop = 0; hop <= kMaxShortcutHops; ++hop) {
        if (PassesExtensionFilter(candidate, extensionFilter))
            return candidate;
        if (Extension(candidate).compare(QLatin1String("lnk"), Qt::CaseInsensitive) != 0 ||
            !ResolveShortcut(candidate, &candidate))
            return std::nullopt;
    }
    return std::nullopt;
}

void SearchFolder(FoundFiles& found, const QString& folder, const QStringList& extensionFilter) {
    // Folders in pre-order first, then the files of each: no recursion into the
    // file listing.
    QStringList folders{QDir(folder).absolutePath()};
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QFileInfoList subfolders =
            QDir(folders[i])
                .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                               QDir::Unsorted);
        qsizetype insertAt = i + 1;
        for (const QFileInfo& subfolder : subfolders)
            folders.insert(insertAt++, subfolder.absoluteFilePath());
    }
    for (const QString& each : folders) {
        const QFileInfoList files =
            QDir(each).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
        for (const QFileInfo& file : files) {
            if (const auto taken = ApplyFileRule(file.absoluteFilePath(), extensionFilter))
                found.paths.append(*taken);
        }
        FindUnnamable(found.unnamable, each, extensionFilter);
    }
}

FoundFiles CollectDroppedPaths(const QStringList& dropped, const QStringList& extensionFilter) {
    FoundFiles found;
    for (const QString& each : dropped) {
        if (QFileInfo(each).isDir())
            SearchFolder(found, each, extensionFilter);
        else if (const auto taken = ApplyFileRule(each, extensionFilter))
            found.paths.append(*taken);
    }
    return found;
}
