#include "convert/picture_names.h"

#include "platform/file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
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

QString FileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// How many ASCII digits the text starts with.
qsizetype LeadingDigits(QStringView text) {
    qsizetype count = 0;
    while (count < text.size() && text[count] >= u'0' && text[count] <= u'9')
        ++count;
    return count;
}

// "HH-MM-SS.mmm" (two or more digits of hours), then "_N" for a time told again.
bool IsTimeName(QStringView text) {
    const qsizetype hours = LeadingDigits(text);
    if (hours < 2 || text.size() < hours + 10)
        return false;
    const QStringView clock = text.mid(hours);
    const auto field = [&clock](qsizetype at, char16_t mark, qsizetype width) {
        return clock[at] == mark && LeadingDigits(clock.mid(at + 1, width)) == width;
    };
    if (!field(0, u'-', 2) || !field(3, u'-', 2) || !field(6, u'.', 3))
        return false;
    const QStringView repeat = clock.mid(10);
    return repeat.isEmpty() || (repeat.size() > 1 && repeat[0] == u'_' &&
                                LeadingDigits(repeat.mid(1)) == repeat.size() - 1);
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
            names.append(parts.stem + u'_' +
                         QStringLiteral("%1").arg(qulonglong(i + 1), digits, 10, QLatin1Char('0')) +
                         parts.dotExtension);
        return names;
    }
    // A name is its time's and its count's alone, so counting each time is
    // enough; trying names until a free one was quadratic in a time told often.
    QHash<QString, int> told;
    for (const qint64 time : timesMs) {
        const QString base = parts.stem + u'_' + TimeName(time);
        const int count = ++told[base];
        names.append(count == 1 ? base + parts.dotExtension
                                : base + u'_' + QString::number(count) + parts.dotExtension);
    }
    return names;
}

QStringList TimeNamedPicturesOnDisk(const QString& plannedPath) {
    const QFileInfo planned(plannedPath);
    const PathParts parts = SplitExtension(planned.fileName());
    const QString prefix = parts.stem + u'_';
    const QDir folder = planned.dir();
    QStringList pictures;
    // Compared as text, never as a pattern: a name may hold any character.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.size() > prefix.size() + parts.dotExtension.size() && name.startsWith(prefix) &&
            name.endsWith(parts.dotExtension) &&
            IsTimeName(QStringView(name).mid(prefix.size(), name.size() - prefix.size() -
                                                                parts.dotExtension.size())))
            pictures.append(folder.filePath(name));
    }
    return pictures;
}

NamedPictures NamePictures(const QStringList& written, const std::vector<qint64>& timesMs,
                           const QString& plannedPath, bool byTime) {
    NamedPictures named{written, {}};
    const QStringList names = PictureNames(plannedPath, timesMs, byTime);
    // Numbers only ever move down: a picture's new name is free, or was its
    // predecessor's, which has moved on already.
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (written[i] == names[i])
            continue;
        if (!platform::RenameFile(written[i], names[i], false)) {
            named.message = QCoreApplication::translate("PictureNames",
                                                        "Pictures kept under their numbers from "
                                                        "\"%1\" on: it could not be named \"%2\"")
                                .arg(FileName(written[i]), FileName(names[i]));
            return named;
        }
        named.names[i] = names[i];
    }
    return named;
}

std::vector<qint64> ReportedPictureTimes(qint64 timesFromMs, const PictureLog& reports) {
    std::vector<qint64> times = reports.TimesOf(0);
    for (qint64& time : times)
        time += timesFromMs;
    return times;
}

RunVerdict NameRunPictures(const RunVerdict& verdict, QStringList& written,
                           const std::vector<qint64>& timesMs, const QString& plannedPath,
                           bool byTime) {
    if (written.isEmpty())
        return verdict;
    NamedPictures named{written, {}};
    // A range cut at its end is cut after the reports: the pictures written
    // are the first ones reported.
    if (byTime && timesMs.size() < size_t(written.size())) {
        named.message = QCoreApplication::translate(
                            "PictureNames",
                            "Pictures kept under their numbers: the engine told the times of %1 "
                            "of %2")
                            .arg(timesMs.size())
                            .arg(written.size());
    } else {
        std::vector<qint64> times(size_t(written.size()));
        if (byTime)
            std::copy_n(timesMs.begin(), times.size(), times.begin());
        named = NamePictures(written, times, plannedPath, byTime);
    }
    written = named.names;
    RunVerdict result = verdict;
    result.output = named.names.first();
    if (!named.AllNamed()) {
        // The pictures are all there, under names other than those asked for.
        result.state = JobState::Incomplete;
        result.text = verdict.text.isEmpty() ? named.message : verdict.text + "; " + named.message;
    }
    return result;
}
