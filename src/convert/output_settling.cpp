#include "convert/output_settling.h"

#include "convert/output_planner.h"
#include "platform/folders.h"

#include <QCoreApplication>

namespace {

QString FileNamePart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

QString SettleJobOutput(ConversionJob& job, const RunVerdict& verdict,
                        const JobOutputContext& context, OutputPlanner& planner,
                        const ConvertSettings& settings) {
    const bool pictures = context.pictureSequence;
    // An output cut short with its source holds all there is and stays; a
    // join's part cut short is left out of its join.
    const bool kept = verdict.state == JobState::Succeeded ||
                      (verdict.state == JobState::Incomplete && !context.joinPart);
    if (!kept) {
        if (context.source)
            DeleteRunOutput(*context.source, job.outputPath, pictures, context.batchStarted);
        SettleReplacedFile(job.keptAside, job.outputPath, false, pictures);
        job.outputPath.clear();
        if (verdict.state == JobState::Failed)
            return FailureText(verdict.text, !platform::FileExists(context.enginePath));
        return QCoreApplication::translate("OutputSettling", "%1, left out of the joined file")
            .arg(verdict.text);
    }
    QString status = verdict.text;
    job.outputPath = verdict.output;
    if (verdict.state == JobState::Incomplete && !pictures && !job.keptAside.isEmpty()) {
        // The file Overwrite was to replace may hold more than the source has
        // left: it stays under its name, and the output goes beside it.
        const QString beside = planner.MoveBeside(job.outputPath);
        if (!beside.isEmpty()) {
            SettleReplacedFile(job.keptAside, job.outputPath, false, false);
            job.keptAside.clear();
            status = QCoreApplication::translate("OutputSettling",
                                                 "%1 (saved as %2; the earlier %3 was kept)")
                         .arg(status, FileNamePart(beside), FileNamePart(job.outputPath));
            job.outputPath = beside;
        }
    }
    if (context.dateSource)
        CopyOutputDates(*context.dateSource, job.outputPath, settings);
    SettleReplacedFile(job.keptAside, job.outputPath, true, pictures);
    if (verdict.state == JobState::Succeeded)
        status = FileNamePart(job.outputPath);
    if (context.joinPart)
        return status;
    if (!job.documentsBecause.isEmpty())
        status = QCoreApplication::translate("OutputSettling", "%1 (saved in Documents: %2)")
                     .arg(status, job.documentsBecause);
    if (job.coloursNotConverted)
        status =
            QCoreApplication::translate("OutputSettling", "%1 (HDR source: colours not converted)")
                .arg(status);
    return status;
}

JobScheduler::Cleanup OutputRemoval(const ConversionJob& job, const JobOutputContext& context,
                                    OutputPlanner& planner) {
    if (!context.source || job.outputPath.isEmpty())
        return [] {};
    planner.Hold(job.plannedPath);
    return
        [&planner, source = *context.source, planned = job.plannedPath, output = job.outputPath,
         kept = job.keptAside, pictures = context.pictureSequence, since = context.batchStarted] {
            DeleteRunOutput(source, output, pictures, since);
            SettleReplacedFile(kept, output, false, pictures);
            planner.LetGo(planned);
        };
}
