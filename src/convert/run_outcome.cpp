/*
 * Turns the end of a run into a verdict and a Status text, and finds the pictures a sequence run
 * left on disk. JudgeRun uses SequencePicturesOnDisk and OutputWritten to find the first picture
 * that holds a byte. It then settles on Failed, Incomplete or Succeeded, and IncompleteText words
 * the Incomplete case. FailedJobsMessage sums a batch's failed and incomplete jobs into one
 * message, and the position and failure texts format what rows show. No state is shared: each
 * function works only from its arguments and the disk.
 */
#include "convert/run_outcome.h"

#include "engine/picture_picks.h"
#include "media/dvd_titles.h"
#include "media/source_list_model.h"
#include "platform/file_dates.h"
#include "platform/file_system.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

QString FailedJobsMessage(const std::vector<ConversionJob>& jobs, const SourceListModel& model) {
    constexpr int kListed = 5;
    int conversions = 0;
    int failed = 0;
    int incomplete = 0;
    QString listed;
    for (const ConversionJob& job : jobs) {
        // A job whose row is gone or has no item is skipped entirely, so it counts in neither N
        // nor M.
        const SourceItem* item = job.row.isValid() ? model.Item(job.row.row()) : nullptr;
        if (!item)
            continue;
        ++conversions;
        // A source that ended early left part of its output: it is told as well.
        if (job.state == JobState::Failed)
            ++failed;
        else if (job.state == JobState::Incomplete)
            ++incomplete;
        else
            continue;
        // Only the first kListed jobs told get a line: with 7 told, five are listed and "and 2
        // more" follows.
        if (failed + incomplete <= kListed)
            listed += QFileInfo(item->path).fileName() + QStringLiteral(": ") + job.status + u'\n';
    }
    const int told = failed + incomplete;
    if (told == 0)
        return QString();
    // The headline is chosen by which count is zero: 2 failed and 0 incomplete of 5 gives "2 of 5
    // conversions failed.".
    const char* const headline =
        incomplete == 0 ? QT_TRANSLATE_NOOP("RunOutcome", "%1 of %2 conversions failed.\n\n")
        : failed == 0
            ? QT_TRANSLATE_NOOP("RunOutcome", "%1 of %2 conversions are incomplete.\n\n")
            : QT_TRANSLATE_NOOP("RunOutcome", "%1 of %2 conversions failed or are incomplete.\n\n");
    QString text =
        QCoreApplication::translate("RunOutcome", headline).arg(told).arg(conversions) + listed;
    if (told > kListed)
        text += QCoreApplication::translate("RunOutcome", "and %1 more\n").arg(told - kListed);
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
    // Read from the name's end, as the stem before the number may hold any
    // character a name can, a line break included.
    const qsizetype dot = firstPicture.lastIndexOf(u'.');
    // A dot marks the extension only after the last slash: in "dir.x/clip_001" it does not, so the
    // number is read back from the name's end.
    const qsizetype end = dot > firstPicture.lastIndexOf(u'/') ? dot : firstPicture.size();
    qsizetype start = end;
    while (start > 0 && firstPicture[start - 1] >= u'0' && firstPicture[start - 1] <= u'9')
        --start;
    // For "clip_001.jpg", end is 8 and start steps back to 5 past "001". The character before is
    // '_', so stem is "clip_", tail is ".jpg" and width is 3.
    const bool numbered = start < end && start > 0 && firstPicture[start - 1] == u'_';
    if (!numbered)
        return platform::NameTaken(firstPicture) ? QStringList{firstPicture} : QStringList();
    const QString stem = firstPicture.left(start);
    const QString tail = firstPicture.mid(end);
    const int width = int(end - start);
    QStringList pictures;
    // Counts on from the first number until a name is not taken, so the list is empty when even
    // the first is missing. The width is only a minimum: after 999 comes "clip_1000.jpg".
    for (qulonglong number = firstPicture.mid(start, end - start).toULongLong();; ++number) {
        const QString picture =
            stem + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0')) + tail;
        if (!platform::NameTaken(picture))
            return pictures;
        pictures.append(picture);
    }
}

QStringList SharedPicturesOnDisk(const PictureNumbering& numbering, const QString& plannedPath,
                                 const std::vector<PickShare>& shares) {
    QStringList pictures;
    for (const PickShare& share : shares)
        pictures +=
            SequencePicturesOnDisk(NumberedPicturePath(numbering, plannedPath, share.first + 1))
                .mid(0, share.count);
    return pictures;
}

QString FirstPictureOnDisk(const PictureNumbering& numbering, const QString& plannedPath) {
    // As wide as a count of pictures gets: a billion.
    constexpr int kWidest = 10;
    const QString planned = FirstPicturePath(numbering, plannedPath);
    if (platform::NameTaken(planned))
        return planned;
    // Widths are tried from 0 up to kWidest, and the first that names an existing picture wins.
    for (int digits = 0; digits <= kWidest; ++digits) {
        const QString other = FirstPicturePath(PictureNumbering{digits}, plannedPath);
        if (platform::NameTaken(other))
            return other;
    }
    return planned;
}

RunVerdict JudgeRun(const RunEnd& end, const QString& output, bool pictureSequence,
                    qint64 reachedMs, qint64 expectedMs, const QString& program) {
    RunVerdict verdict{JobState::Succeeded, output, {}};
    // A successful sequence run is judged by its first picture on disk that holds a byte. An empty
    // or removed first picture then does not fail the others.
    if (pictureSequence && end.Succeeded()) {
        const QStringList pictures = SequencePicturesOnDisk(output);
        const auto written = std::find_if(pictures.begin(), pictures.end(), OutputWritten);
        if (written != pictures.end())
            verdict.output = *written;
    }
    // A program that failed may still have left a plausible, truncated file.
    if (!end.Succeeded() || !OutputWritten(verdict.output))
        return {JobState::Failed, output, end.FailureReason(program)};
    // An incomplete verdict needs all of these: the input reported as damaged, a known expected
    // length, and a stop more than a second short. Reached 20000 of 60000 is incomplete; 59500 of
    // 60000 is not.
    if (end.inputDamaged && expectedMs > 0 && reachedMs >= 0 && reachedMs + 1000 < expectedMs) {
        verdict.state = JobState::Incomplete;
        verdict.text = IncompleteText(reachedMs, expectedMs);
    }
    return verdict;
}

qint64 ExpectedOutputMilliseconds(const SourceMedia& source, const ConvertedRange& range) {
    // A length to convert tells nothing when the source may be shorter.
    if (source.LengthMilliseconds() == 0)
        return 0;
    return range.lengthMs;
}

QString PositionText(qint64 milliseconds) {
    // Negative positions show as zero.
    const qint64 ms = std::max<qint64>(0, milliseconds);
    const qint64 seconds = ms / 1000;
    // 83456 ms gives seconds 83 and "01:23.456"; 3723456 ms reaches 3723 seconds and gives
    // "01:02:03.456".
    if (seconds < 3600) {
        return QString::asprintf("%02d:%02d.%03d", int(seconds / 60), int(seconds % 60),
                                 int(ms % 1000));
    }
    return QString::asprintf("%02lld:%02d:%02d.%03d", seconds / 3600, int(seconds / 60 % 60),
                             int(seconds % 60), int(ms % 1000));
}

QString FormatRunPosition(qint64 milliseconds) {
    return u'[' + PositionText(milliseconds) + u']';
}

QString IncompleteText(qint64 convertedMs, qint64 expectedMs) {
    // Truncates to whole seconds and always shows hours: 20500 ms gives "00:00:20".
    const auto clock = [](qint64 ms) {
        const qint64 seconds = std::max<qint64>(0, ms) / 1000;
        return QString::asprintf("%02lld:%02d:%02d", seconds / 3600, int(seconds / 60 % 60),
                                 int(seconds % 60));
    };
    return QCoreApplication::translate("RunOutcome",
                                       "Incomplete: converted %1 of %2 (the source ends early)")
        .arg(clock(convertedMs), clock(expectedMs));
}

void CopyOutputDates(const SourceItem& dateSource, const QString& outputPath,
                     const ConvertSettings& settings) {
    if (!settings.KeepDateCreated && !settings.KeepDateModified)
        return;
    // Dates are copied only onto an existing regular file.
    if (outputPath.isEmpty() || !QFileInfo(outputPath).isFile())
        return;
    // A DVD title's date is that of the first video file of its title set.
    const QString from = dateSource.kind == KindDvdTitle
                             ? DvdPartPath(dateSource.dvdFolder, dateSource.titleSet, 1)
                             : dateSource.path;
    platform::CopyFileDates(from, outputPath, settings.KeepDateCreated, settings.KeepDateModified);
}
