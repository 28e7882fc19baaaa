#include "convert/run_outcome.h"

#include "media/dvd_titles.h"
#include "media/source_list_model.h"
#include "platform/file_dates.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

QString FailedJobsMessage(const std::vector<ConversionJob>& jobs, const SourceListModel& model) {
    constexpr int kListed = 5;
    int conversions = 0;
    int failed = 0;
    QString listed;
    for (const ConversionJob& job : jobs) {
        const SourceItem* item = job.row.isValid() ? model.Item(job.row.row()) : nullptr;
        if (!item)
            continue;
        ++conversions;
        if (job.state != JobState::Failed)
            continue;
        if (++failed <= kListed)
            listed += QFileInfo(item->path).fileName() + QStringLiteral(": ") + job.status + u'\n';
    }
    if (failed == 0)
        return QString();
    QString text = QCoreApplication::translate("RunOutcome", "%1 of %2 conversions failed.\n\n")
                       .arg(failed)
                       .arg(conversions) +
                   listed;
    if (failed > kListed)
        text += QCoreApplication::translate("RunOutcome", "and %1 more\n").arg(failed - kListed);
    return text;
}

bool OutputWritten(const QString& outputPath) {
    qint64 size = 0;
    return platform::GetFileSize(outputPath, &size) && size > 0;
}

QString FailureText(const QString& reason, bool engineMissing) {
    if (engineMissing) {
        return QCoreApplication::translate("RunOutcome",
                                           "Conversion failure (Some files of the program are "
                                           "missing or corrupted. Please reinstall the "
                                           "program)");
    }
    return reason.isEmpty()
               ? QCoreApplication::translate("RunOutcome", "Conversion failure")
               : QCoreApplication::translate("RunOutcome", "Conversion failure (%1)").arg(reason);
}

QStringList SequencePicturesOnDisk(const QString& firstPicture) {
    const QFileInfo first(firstPicture);
    static const QRegularExpression numbered(QStringLiteral("^(.*_)(\\d+)(\\.[^.]*)$"));
    const QRegularExpressionMatch parts = numbered.match(first.fileName());
    if (!parts.hasMatch())
        return platform::NameTaken(firstPicture) ? QStringList{firstPicture} : QStringList();
    const QRegularExpression picture(QStringLiteral("^%1\\d{%2,}%3$")
                                         .arg(QRegularExpression::escape(parts.captured(1)))
                                         .arg(parts.captured(2).size())
                                         .arg(QRegularExpression::escape(parts.captured(3))));
    const QDir folder = first.dir();
    QStringList pictures;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (picture.match(name).hasMatch())
            pictures.append(folder.filePath(name));
    }
    return pictures;
}

void DeleteRunOutput(const SourceItem& source, const QString& outputPath, bool pictureSequence,
                     const QDateTime& batchStarted) {
    if (outputPath.isEmpty() || platform::IsSameFile(outputPath, source.path) ||
        platform::IsSameFile(outputPath, source.InputPath()))
        return;
    QFile::remove(outputPath);
    if (!pictureSequence)
        return;
    // Pictures of an earlier batch that this run's numbering did not reach are the
    // person's own; only what this batch wrote goes. The first picture is the
    // run's own claim, however coarse the clock that dated it.
    for (const QString& picture : SequencePicturesOnDisk(outputPath)) {
        if (QFileInfo(picture).lastModified() >= batchStarted)
            QFile::remove(picture);
    }
}

void PutBackReplaced(const QString& keptAside, const QString& path, bool pictureSequence,
                     platform::WhenTaken whenTaken) {
    if (keptAside.isEmpty())
        return;
    if (pictureSequence)
        platform::PutBackTogether(keptAside, QFileInfo(path).absolutePath(), whenTaken);
    else
        platform::PutBack(keptAside, path, whenTaken);
}

void SettleReplacedFile(const QString& keptAside, const QString& path, bool succeeded,
                        bool pictureSequence) {
    // The new sequence replaces the whole earlier one: a picture its numbering
    // did not reach would read as part of it.
    if (succeeded && pictureSequence) {
        if (!keptAside.isEmpty())
            QDir(keptAside).removeRecursively();
        return;
    }
    // A run that succeeded has written its output under the name.
    PutBackReplaced(keptAside, path, pictureSequence,
                    succeeded ? platform::WhenTaken::Drop : platform::WhenTaken::Replace);
}

void CopyOutputDates(const SourceItem& dateSource, const QString& outputPath,
                     const ConvertSettings& settings) {
    if (!settings.KeepDateCreated && !settings.KeepDateModified)
        return;
    if (outputPath.isEmpty() || !QFileInfo(outputPath).isFile())
        return;
    // A DVD title's date is that of the first video file of its title set.
    const QString from = dateSource.kind == KindDvdTitle
                             ? DvdPartPath(dateSource.dvdFolder, dateSource.titleSet, 1)
                             : dateSource.path;
    platform::CopyFileDates(from, outputPath, settings.KeepDateCreated != 0,
                            settings.KeepDateModified != 0);
}
