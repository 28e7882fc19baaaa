#pragma once

#include "app/convert_settings.h"
#include "convert/conversion_job.h"
#include "convert/job_scheduler.h"
#include "convert/run_outcome.h"
#include "media/source_item.h"

#include <QDateTime>
#include <QString>

class OutputPlanner;

// What the batch knows of a job that settling what its run wrote needs.
struct JobOutputContext {
    const SourceItem* source = nullptr;     // null when its row is gone
    const SourceItem* dateSource = nullptr; // whose dates a kept output takes
    bool pictureSequence = false;
    // A part a join converts before joining: cut short, it is left out of the
    // join, and its Status is the join's to tell.
    bool joinPart = false;
    QDateTime batchStarted; // what a sequence's removal may take is this batch's
    QString enginePath;     // a failure tells when the engine is missing
};

// Keeps or removes what a job's run wrote, as its verdict says, and settles the
// file Overwrite moved aside for it: gone under a kept output, back under its
// name otherwise, or kept beside an output cut short that may hold less. The
// job's output path follows; the row's Status text is returned.
QString SettleJobOutput(ConversionJob& job, const RunVerdict& verdict,
                        const JobOutputContext& context, OutputPlanner& planner,
                        const ConvertSettings& settings);

// Removing what a job's run wrote, to be done once its child is gone; its
// planned name is held until then, so that no batch plans it meanwhile.
JobScheduler::Cleanup OutputRemoval(const ConversionJob& job, const JobOutputContext& context,
                                    OutputPlanner& planner);
