#pragma once

#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "convert/batch_jobs.h"
#include "convert/batch_planner.h"
#include "convert/conversion_job.h"
#include "convert/convert_to_one_flow.h"
#include "convert/format_copy_rows.h"
#include "convert/job_scheduler.h"
#include "convert/output_planner.h"
#include "convert/output_settling.h"
#include "convert/run_outcome.h"
#include "convert/run_records.h"
#include "convert/staging_pass.h"
#include "engine/command_line.h"
#include "engine/tool_paths.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPersistentModelIndex>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ConversionFrontEnd;
class DesktopServices;
class EngineRun;
class PictureLog;
struct RunEnd;
class SourceListModel;

// Turns a conversion command into a batch of jobs, one per source row and output
// format: stages the sources the engine cannot read, runs up to
// ConversionThreads jobs at a time, judges each by its exit and its output and keeps
// the rows' Status texts and job states current. It works on the source list
// model, asks its front end only what it must, and tells everything a progress
// window shows through its signals; the progress window's controls call its
// slots. The window and the command-line companion drive the very same batches.
// Everything happens on the thread of the event loop, and nothing here waits.
class ConversionController : public QObject {
    Q_OBJECT

public:
    // desktop is the window's list, busy dialog and end-of-batch steps; a front
    // end without windows gives none. Both must outlive the controller.
    ConversionController(SourceListModel& model, const FormatCatalog& catalog,
                         ConvertSettings& settings, const ToolPaths& tools,
                         ConversionFrontEnd& frontEnd, DesktopServices* desktop = nullptr,
                         QObject* parent = nullptr);
    // Runs still active are ended and a stager at work is stopped and joined:
    // nothing reports to the controller once it is gone.
    ~ConversionController() override;

    // Sources the engine cannot read are staged by StageSource; a test may stage
    // its own way.
    void SetStager(Stager stager) { staging_.SetStager(std::move(stager)); }

    // A dry run plans and builds every job, hands each command to the front end
    // and starts nothing.
    void SetDryRun(bool dryRun);

    // One of the conversion commands: every row or the selected ones, each to
    // its own output or all joined into one. selected is the chooser's entry; a
    // null one or the chooser's command entry does nothing. When IsBusy() holds
    // after it returns, BatchEnded follows.
    void Start(OutputFormat* selected, bool selectedOnly, bool convertToOne);

    // A command is at work: staging its sources or running its batch.
    bool IsBusy() const { return staging_.IsActive() || batchActive_; }

    // The job of the row's last run, of this batch or an earlier one, with the
    // command it started and what it wrote to its console; null when the row
    // has had no run since it was added.
    const ConversionJob* LastRunOf(int row) const { return runRecords_.Of(row); }

public slots:
    // The busy dialog's or the progress window's Cancel: stops the staging pass,
    // or ends every active run at once and the batch with them.
    void Cancel();
    // The progress window's priority: applied to the active runs and kept in the
    // settings; ignored when no run is active.
    void SetPriority(RunPriority priority);
    // The progress window's number of parallel runs, kept in the settings.
    void SetThreads(int threads);

signals:
    // A batch starts: the progress window opens with these.
    void BatchStarted(const BatchStart& start);
    // Convert to One goes on to joining: the bar starts empty, the percent text
    // blank, under this status line.
    void PhaseStarted(const QString& statusText);
    // The progress window's status line changes (the join's position).
    void ProgressStatusChanged(const QString& text);
    // The overall progress: the bar is done/total of its length, the percent
    // text min(100, done * 100 / total) "%". Each job counts with the length of
    // source it converts, so a long source weighs more than a short one.
    void OverallProgressChanged(qint64 done, qint64 total);
    // What the batch has left at its pace so far, in milliseconds; -1 while
    // there is no estimate worth showing (EstimateTimeLeft).
    void TimeLeftChanged(qint64 leftMs);
    // The join of a length nobody knows made progress: the bar moves one step.
    void ProgressStepped();
    // A job's output is claimed and its command built: the run starts next (in a
    // dry run, the job ends with it).
    void JobPlanned(const ConversionJob& job, const CommandLine& command);
    // A job's program is running.
    void JobStarted(const ConversionJob& job);
    // A job's state, progress or status has changed. While its source is being
    // staged, before the batch's jobs exist, a row is told as a job of id 0.
    void JobChanged(const ConversionJob& job);
    // The command is over (its batch ended, was cancelled or stopped, or its
    // staging pass ended it): the progress window closes.
    void BatchEnded(const BatchSummary& summary);

private:
    std::vector<int> ConsideredRows(bool selectedOnly);
    void OnStagingEnded(bool cancelled);
    // The command after its staging pass; false when it ends without a batch.
    bool ContinueStart();
    bool BuildQueue(const std::vector<int>& rows);
    void OpenBatch(const QString& formatName);

    std::unique_ptr<EngineRun> StartJob(int jobId);
    // False, with the job ended, when its output cannot be planned or it is refused.
    bool PlanOutput(ConversionJob& job, const SourceItem& source, const OutputFormat& format);
    std::unique_ptr<EngineRun> StartRun(ConversionJob& job, const SourceMedia& source,
                                        const OutputFormat& format);
    // Starts the job's commands side by side: one, or one per share of its picks.
    std::unique_ptr<EngineRun> StartCommands(ConversionJob& job,
                                             const std::vector<CommandLine>& commands,
                                             unsigned durationSeconds);
    // What a job starting now may use of the machine: the parallel conversions
    // and cores that the other jobs, running or waiting, leave.
    RunRoom RoomForJob() const;
    void OnRunProgress(int jobId, int percent, qint64 position);
    // The one judge of a run's end: its state, its status and its output.
    void JudgeRunEnd(ConversionJob& job, const RunEnd& end, bool judgeOutput);
    // What follows a picture run that wrote its output: a sequence's pictures
    // take their final names, and the pictures their details (Keep ID3 tag),
    // in the work place before they are moved into place.
    // written: a sequence's pictures as its runs wrote them, in order.
    RunVerdict SettlePictures(ConversionJob& job, const RunVerdict& verdict, QStringList written,
                              const PictureLog& reports, const SourceItem* source);
    void ApplyVerdict(ConversionJob& job, const RunVerdict& verdict);
    JobOutputContext OutputContext(const ConversionJob& job) const;
    // Removing what a job's run wrote, to be done when its child is gone.
    JobScheduler::Cleanup OutputRemovalOf(int jobId);
    bool IsPictureSequence(const ConversionJob& job) const;
    // The job's share of the overall progress: the milliseconds of its source it
    // converts.
    qint64 JobWeight(const ConversionJob& job) const;
    void EndBatch();
    // Every way out of a command that went on past its start ends here.
    void TearDownBatch(bool cancelled);

    void StartCombining();
    void StopWithMessage(const QString& text);
    // A joined file whose tracks were not checked yet goes, as any run's output
    // ended early does, and the file it replaces comes back.
    void DropUncheckedJoin();

    const SourceItem* JobSource(const ConversionJob& job) const;
    OutputFormat* JobFormat(const ConversionJob& job) const;
    bool IsJoinedRun(const ConversionJob& job) const { return join_ && join_->IsJoinedRun(job); }
    void UpdateJob(ConversionJob& job, JobState state, const QString& status);

    SourceListModel& model_;
    const FormatCatalog& catalog_;
    ConvertSettings& settings_;
    ToolPaths tools_;
    ConversionFrontEnd& frontEnd_;
    DesktopServices& desktop_;
    // The scheduler goes first: the cleanups of its ended runs let their names
    // go in the planner.
    OutputPlanner planner_;
    StagingPass staging_;
    JobScheduler scheduler_;
    bool dryRun_ = false;
    // Whether the engine can tone-map: asked of it once, at the first source of
    // a high dynamic range.
    std::optional<bool> engineToneMaps_;

    // The command between its start and its batch.
    BatchCommand command_;
    std::vector<int> consideredRows_;
    FormatCopyRows copyRows_;

    // The batch.
    BatchJobs jobs_;
    // A Convert to One command's phases; it goes before the jobs and the planner
    // it works on.
    std::unique_ptr<ConvertToOneFlow> join_;
    OutputFormat* currentFormat_ = nullptr;
    QElapsedTimer batchClock_; // the runs' paces and the batch's time left
    RunRecords runRecords_;
    bool batchActive_ = false;
    int lastScrolledRow_ = -1;
};
