#include "media/search_folder.h"

#include "media/media_probe.h"
#include "media/resolve_shortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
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
                   const ExtensionFilter& extensionFilter) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (fs::directory_iterator entry(QFile::encodeName(folder).toStdString(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const QString decoded = QString::fromStdString(name);
        if (decoded.toStdString() == name)
            continue;
        std::error_code ignored;
        if (entry->is_directory(ignored) || PassesExtensionFilter(decoded, extensionFilter))
            unnamable.append(QDir(folder).filePath(EscapedName(name)));
    }
}

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Names as a person reads them: runs of digits compare by their value, the rest
// without regard to case, so "clip2" comes before "Clip3" and "clip10". The
// same for any locale, as the folder's order is.
bool NaturalLess(const QString& a, const QString& b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const auto number = [](const QString& text, qsizetype& at) {
                while (at + 1 < text.size() && text[at] == u'0' && IsDigit(text[at + 1]))
                    ++at; // leading zeros
                const qsizetype from = at;
                while (at < text.size() && IsDigit(text[at]))
                    ++at;
                return QStringView(text).sliced(from, at - from);
            };
            const QStringView x = number(a, i);
            const QStringView y = number(b, j);
            if (x.size() != y.size())
                return x.size() < y.size();
            if (const int order = x.compare(y))
                return order < 0;
            continue;
        }
        const QChar x = a[i++].toCaseFolded();
        const QChar y = b[j++].toCaseFolded();
        if (x != y)
            return x < y;
    }
    if (i < a.size() || j < b.size())
        return j < b.size();
    return a < b; // the same but for case or zeros: still one order
}

} // namespace

bool PassesExtensionFilter(const QString& path, const ExtensionFilter& extensionFilter) {
    if (!extensionFilter.on)
        return true;
    const QString extension = Extension(path);
    return !extension.isNull() && extensionFilter.extensions.contains(extension.toLower());
}

std::optional<QString> ApplyFileRule(const QString& path, const ExtensionFilter& extensionFilter) {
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

void SearchFolder(FoundFiles& found, const QString& folder,
                  const ExtensionFilter& extensionFilter) {
    const auto listed = [](const QString& path, QDir::Filters filters) {
        QFileInfoList entries = QDir(path).entryInfoList(filters | QDir::Hidden, QDir::Unsorted);
        std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
            return NaturalLess(a.fileName(), b.fileName());
        });
        return entries;
    };
    // Folders in pre-order first, then the files of each: no recursion into the
    // file listing. A folder reached again through a link is not searched twice.
    QStringList folders{QDir(folder).absolutePath()};
    QSet<QString> searched{QFileInfo(folders[0]).canonicalFilePath()};
    for (qsizetype i = 0; i < folders.size(); ++i) {
        qsizetype insertAt = i + 1;
        for (const QFileInfo& subfolder : listed(folders[i], QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString real = subfolder.canonicalFilePath();
            if (real.isEmpty() || searched.contains(real))
                continue;
            searched.insert(real);
            folders.insert(insertAt++, subfolder.absoluteFilePath());
        }
    }
    for (const QString& each : folders) {
        if (!IsReadableFolder(each)) {
            // Adding it reports it, as it reports a file it may not read.
            found.paths.append(each);
            continue;
        }
        for (const QFileInfo& file : listed(each, QDir::Files | QDir::System)) {
            if (const auto taken = ApplyFileRule(file.absoluteFilePath(), extensionFilter)) {
                found.paths.append(*taken);
                found.searched.insert(*taken);
            }
        }
        FindUnnamable(found.unnamable, each, extensionFilter);
    }
}

FoundFiles CollectDroppedPaths(const QStringList& dropped, const ExtensionFilter& extensionFilter) {
    FoundFiles found;
    for (const QString& each : dropped) {
        if (QFileInfo(each).isDir())
            SearchFolder(found, each, extensionFilter);
        else if (const auto taken = ApplyFileRule(each, extensionFilter))
            found.paths.append(*taken);
    }
    return found;
}
