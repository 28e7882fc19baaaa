#pragma once

#include "app/convert_settings.h"
#include "convert/conversion_job.h"
#include "convert/job_scheduler.h"
#include "convert/run_outcome.h"
#include "media/source_item.h"

#include <QString>

class OutputPlanner;

// What the batch knows of a job that settling what its run wrote needs.
struct JobOutputContext {
    const SourceItem* source = nullptr;     // null when its row is gone
    const SourceItem* dateSource = nullptr; // whose dates a kept output takes
    bool pictureSequence = false;
    bool timeNames = false; // a sequence's pictures are named by their times
    // A part a join converts before joining: cut short, it is left out of the
    // join, and its Status is the join's to tell. Its output stays in its work
    // place until the join ends.
    bool joinPart = false;
    IfTargetExists policy = IfTargetExists::Rename; // what a taken name does
    QString enginePath;                             // a failure tells when the engine is missing
};

// Where the job's run writes its output: in its work place, under the planned
// name (a dry run names the planned path itself).
QString WorkingPath(const ConversionJob& job);

// The name the job's output takes once its run is kept: the planned path, or a
// sequence's first picture (its run writes them in its work place till then).
QString FinalOutputPath(const ConversionJob& job);

// A Status text with what was settled of killed runs in its folder.
QString WithLeftovers(const QString& status, const QString& leftovers);

// How a job ends once its output is settled.
struct SettledJob {
    JobState state = JobState::Succeeded;
    QString status; // the row's Status text
};

// Moves what a job's run wrote into place when its verdict keeps it, or
// removes it. Overwrite replaces the job's own earlier output only: the file
// of its planned name, or the earlier sequence of its names. An output cut
// short never replaces an earlier one: it goes beside it, and so does an
// output one of whose names a file that is not the job's holds. The job's
// output path follows; an output that cannot be moved into place fails.
SettledJob SettleJobOutput(ConversionJob& job, const RunVerdict& verdict,
                           const JobOutputContext& context, OutputPlanner& planner,
                           const ConvertSettings& settings);

// Removing what a job's run wrote, to be done once its child is gone; its
// planned name is held until then, so that no batch plans it meanwhile.
JobScheduler::Cleanup OutputRemoval(const ConversionJob& job, OutputPlanner& planner);
