#include "convert/picture_names.h"

#include "app/convert_settings.h"
#include "convert/output_planner.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <algorithm>

namespace {

struct PathParts {
    QString stem;         // "dir/clip"
    QString dotExtension; // ".jpg"; "" when the name has none
};

PathParts SplitExtension(const QString& path) {
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot < 0 || dot < path.lastIndexOf(u'/'))
        return {path, {}};
    return {path.left(dot), path.mid(dot)};
}

} // namespace

QString TimeName(qint64 milliseconds) {
    const qint64 ms = std::max<qint64>(0, milliseconds);
    const qint64 seconds = ms / 1000;
    return QString::asprintf("%02lld-%02lld-%02lld.%03lld", seconds / 3600, seconds / 60 % 60,
                             seconds % 60, ms % 1000);
}

QStringList PictureNames(const QString& plannedPath, const std::vector<qint64>& timesMs,
                         bool byTime) {
    const PathParts parts = SplitExtension(plannedPath);
    QStringList names;
    if (!byTime) {
        const int digits = int(QString::number(timesMs.size()).size());
        for (size_t i = 0; i < timesMs.size(); ++i)
            names.append(QStringLiteral("%1_%2%3")
                             .arg(parts.stem)
                             .arg(qulonglong(i + 1), digits, 10, QLatin1Char('0'))
                             .arg(parts.dotExtension));
        return names;
    }
    QSet<QString> given;
    for (const qint64 time : timesMs) {
        const QString base = parts.stem + u'_' + TimeName(time);
        QString name = base + parts.dotExtension;
        for (int repeat = 2; given.contains(name); ++repeat)
            name = base + u'_' + QString::number(repeat) + parts.dotExtension;
        given.insert(name);
        names.append(name);
    }
    return names;
}

NamedPictures NamePictures(const QStringList& written, const std::vector<qint64>& timesMs,
                           const QString& plannedPath, bool byTime, int policy) {
    QSet<QString> ours;
    for (const QString& path : written)
        ours.insert(platform::PathKey(path));
    // A name held by a file that is not one of the run's own pictures.
    const auto heldByAnother = [&ours](const QStringList& names) {
        return std::any_of(names.begin(), names.end(), [&ours](const QString& name) {
            return platform::NameTaken(name) && !ours.contains(platform::PathKey(name));
        });
    };

    NamedPictures named;
    QStringList names = PictureNames(plannedPath, timesMs, byTime);
    if (heldByAnother(names)) {
        if (policy == kTargetExistsSkip) {
            for (const QString& path : written)
                QFile::remove(path);
            return {NamedPictures::Result::Skipped, {}, TargetExistsAndSkipped()};
        }
        if (policy != kTargetExistsOverwrite) {
            const PathParts parts = SplitExtension(plannedPath);
            for (int n = 1; heldByAnother(names); ++n)
                names = PictureNames(
                    QStringLiteral("%1_%2%3").arg(parts.stem).arg(n).arg(parts.dotExtension),
                    timesMs, byTime);
        }
    }
    // Numbers only ever move down: a picture's new name is free, or was its
    // predecessor's, which has moved on already.
    named.names = written;
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == names[i])
            continue;
        if (!platform::RenameFile(written[i], names[i], policy == kTargetExistsOverwrite)) {
            named.result = NamedPictures::Result::Failed;
            named.message = QCoreApplication::translate(
                                "PictureNames", "The picture \"%1\" could not be named \"%2\"")
                                .arg(written[i], names[i]);
            return named;
        }
        named.names[i] = names[i];
    }
    return named;
}
