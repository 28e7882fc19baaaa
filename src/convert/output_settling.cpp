#include "convert/output_settling.h"

#include "convert/output_planner.h"
#include "convert/picture_names.h"
#include "convert/work_place.h"
#include "platform/file_system.h"
#include "platform/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace {

QString FileNamePart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The job's own earlier output, which Overwrite may replace: the file of the
// planned name, or the sequence that the new pictures' names continue (one
// width, numbered from 1 without a gap) or that is named by time as they are.
QStringList EarlierOutput(const QString& plannedPath, const QString& firstPicture,
                          const JobOutputContext& context) {
    if (!context.pictureSequence)
        return platform::NameTaken(plannedPath) ? QStringList{plannedPath} : QStringList();
    return context.timeNames ? TimeNamedPicturesOnDisk(plannedPath)
                             : SequencePicturesOnDisk(firstPicture);
}

// What a run wrote under the names it was planned: its file's name, or how
// many pictures and in which folder.
QString WrittenText(const QStringList& placed) {
    if (placed.size() < 2)
        return FileNamePart(placed.value(0));
    const QString& first = placed.first();
    return QCoreApplication::translate("OutputSettling", "%1 pictures in %2")
        .arg(QLocale().toString(placed.size()),
             QDir::toNativeSeparators(first.left(first.lastIndexOf(u'/'))));
}

// The Status of an output moved into place: what it wrote, or what its run said
// when it was cut short, and why it went beside its planned name, if it did
// (keptEarlier: the earlier output that stayed).
QString PlacedStatus(const RunVerdict& verdict, const QString& output, const Placement& placement,
                     const QString& keptEarlier) {
    const QString status =
        verdict.state == JobState::Succeeded ? FileNamePart(output) : verdict.text;
    if (!keptEarlier.isEmpty())
        return QCoreApplication::translate("OutputSettling",
                                           "%1 (saved as %2; the earlier %3 was kept)")
            .arg(status, FileNamePart(output), FileNamePart(keptEarlier));
    if (placement.heldName.isEmpty())
        return verdict.state == JobState::Succeeded ? WrittenText(placement.placed) : status;
    // A status that names the output already says where it went.
    const QString held = FileNamePart(placement.heldName);
    if (verdict.state == JobState::Succeeded)
        return QCoreApplication::translate("OutputSettling", "%1 (another file has the name %2)")
            .arg(status, held);
    return QCoreApplication::translate("OutputSettling",
                                       "%1 (saved as %2: another file has the name %3)")
        .arg(status, FileNamePart(output), held);
}

} // namespace

QString WorkingPath(const ConversionJob& job) {
    return job.workPlace.isEmpty() ? job.plannedPath : WorkPathOf(job.workPlace, job.plannedPath);
}

QString FinalOutputPath(const ConversionJob& job) {
    if (job.workPlace.isEmpty())
        return job.outputPath;
    return FinalPathOf(job.outputPath, job.plannedPath.left(job.plannedPath.lastIndexOf(u'/')));
}

QString WithLeftovers(const QString& status, const QString& leftovers) {
    if (leftovers.isEmpty())
        return status;
    return QCoreApplication::translate("OutputSettling", "%1 (in its folder: %2)")
        .arg(status, leftovers);
}

SettledJob SettleJobOutput(ConversionJob& job, const RunVerdict& verdict,
                           const JobOutputContext& context, OutputPlanner& planner,
                           const ConvertSettings& settings) {
    // An output cut short with its source holds all there is and stays; a
    // join's part cut short is left out of its join.
    const bool kept = verdict.state == JobState::Succeeded ||
                      (verdict.state == JobState::Incomplete && !context.joinPart);
    if (!kept) {
        planner.Discard(job.workPlace);
        job.outputPath.clear();
        if (verdict.state == JobState::Failed)
            return {
                JobState::Failed,
                WithLeftovers(FailureText(verdict.text, !platform::FileExists(context.enginePath)),
                              job.leftovers)};
        return {verdict.state,
                QCoreApplication::translate("OutputSettling", "%1, left out of the joined file")
                    .arg(verdict.text)};
    }
    job.outputPath = verdict.output;
    if (context.joinPart || job.workPlace.isEmpty()) // a join's part, or a dry run
        return {verdict.state,
                verdict.state == JobState::Succeeded ? FileNamePart(job.outputPath) : verdict.text};

    const QStringList written = FilesOfRun(job.workPlace, verdict.output);
    const QString folder = job.plannedPath.left(job.plannedPath.lastIndexOf(u'/'));
    const QStringList earlier =
        context.policy == IfTargetExists::Overwrite
            ? EarlierOutput(job.plannedPath, FinalPathOf(written.value(0), folder), context)
            : QStringList();
    // An output cut short may hold less than the earlier one: both stay.
    const bool beside = verdict.state == JobState::Incomplete && !earlier.isEmpty();
    const Placement placement =
        planner.Place(job.workPlace, written, job.plannedPath, earlier, beside);
    if (placement.placed.isEmpty()) {
        job.outputPath.clear();
        return {JobState::Failed,
                WithLeftovers(FailureText(placement.message, false), job.leftovers)};
    }
    job.outputPath = placement.placed.first();
    job.outputFiles = placement.placed;

    QString status =
        PlacedStatus(verdict, job.outputPath, placement, beside ? earlier.first() : QString());
    if (context.dateSource) {
        for (const QString& path : placement.placed)
            CopyOutputDates(*context.dateSource, path, settings);
    }
    if (!job.documentsBecause.isEmpty())
        status = QCoreApplication::translate("OutputSettling", "%1 (saved in Documents: %2)")
                     .arg(status, job.documentsBecause);
    if (!job.pictureDetailsNote.isEmpty())
        status = QStringLiteral("%1 (%2)").arg(status, job.pictureDetailsNote);
    if (job.coloursNotConverted)
        status =
            QCoreApplication::translate("OutputSettling", "%1 (HDR source: colours not converted)")
                .arg(status);
    return {verdict.state, WithLeftovers(status, job.leftovers)};
}

JobScheduler::Cleanup OutputRemoval(const ConversionJob& job, OutputPlanner& planner) {
    if (job.workPlace.isEmpty())
        return [] {};
    planner.Hold(job.plannedPath);
    return [&planner, planned = job.plannedPath, workPlace = job.workPlace] {
        planner.Discard(workPlace);
        planner.LetGo(planned);
    };
}
