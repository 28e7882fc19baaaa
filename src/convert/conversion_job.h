#pragma once

#include "engine/command_plan.h"
#include "engine/job_request.h"
#include "media/row_job.h"

#include <QByteArray>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct OutputFormat;

// Why a job ended as it did, where its state alone does not tell: for scripts
// (the reason_code of quillmore-cli's JSON lines), beside the Status text that
// tells people.
enum class JobEndCause {
    None,
    OutputTaken,    // Skip: its output's name is taken
    TargetIsSource, // its output would replace its own source
    OutputUnusable, // its output folder or file cannot be made, or its output placed
    NoVideo,        // a picture format, and the source has no picture
    RunFailed,      // its engine or the Theora tool failed
    JoinFailed,     // Convert to One: the joined file failed, or fell short of its sources
    LeftOutOfJoin,  // Convert to One: its path cannot be joined
    StagingFailed,  // its source could not be made readable for the engine
};

// One job of a batch: a source row converted to one output format. The batch
// owns its jobs; a job follows its row through the model, never through a
// pointer, and is told apart from every other job, of this batch or an earlier
// one, by its id.
struct ConversionJob {
    int id = 0;
    QPersistentModelIndex row;      // invalid for the joined run of Convert to One
    OutputFormat* format = nullptr; // its own format; null for the batch's format
    JobState state = JobState::Waiting;
    int percent = 0;         // of its run, 0 to 100
    qint64 position = -1;    // milliseconds of the range its run has done; -1 before any
    qint64 runStartedMs = 0; // when its run started, on the batch's clock
    // What it converts, worked out from its source, format and the settings as
    // its run starts.
    JobRequest request;
    QString plannedPath; // the name planned for it (a picture sequence numbers it)
    // What its run writes in its work place, then what it wrote under its final
    // name; empty when none.
    QString outputPath;
    QStringList outputFiles;   // what its run wrote under their final names, in order
    QString outputPattern;     // the output as its program is given it (a sequence's numbered name)
    QString workPlace;         // where its run writes (OutputClaim); "" in a dry run
    QString documentsBecause;  // why its output went to the Documents folder (OutputClaim)
    QString leftovers;         // what was settled of killed runs in its folder (OutputClaim)
    bool outputExists = false; // Skipped as Skip keeps its output already there
    JobEndCause endCause = JobEndCause::None;
    bool coloursNotConverted = false; // its plan's: a high dynamic range source shown as ordinary
    // What its Status says of the date and place its pictures carry: why some
    // or all carry none; "" when all do, or none were to.
    QString pictureDetailsNote;
    QString status;      // the text its row's Status column shows
    QString commandText; // the commands its run started, as text, one a line
    QByteArray console;  // what its run wrote to its console (RunEnd::console)
    // A picture sequence's pictures take their names after its run: by the
    // times the run reports, counted from this point of the source
    // (CommandPlan::pictureTimesFromMs), or else numbered to fit their count.
    bool namesPicturesAfterRun = false;
    std::optional<qint64> pictureTimesFromMs;
    std::vector<qint64> runStartsOnClockMs; // its plan's: where its positions count from

    // Takes what its run needs of its command's plan.
    void Follow(const CommandPlan& plan);
};

// What a progress window needs when a batch starts.
struct BatchStart {
    RunPriority priority = RunPriority::Normal;
    int threads = 1;
    QString outputFolder; // empty when the outputs go beside their sources
    QString formatName;   // the chooser's name of the format, or the group's name
    QString statusText;   // the first status line
};

// How a batch ended: every job as it ended, in the order they were made.
struct BatchSummary {
    bool cancelled = false;
    std::vector<ConversionJob> jobs;
};
