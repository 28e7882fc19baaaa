/*
 * Runs a conversion command from start to end. Start checks the command, optionally asks for a
 * joined target, then either hands the rows to the staging pass or goes straight on.
 * ContinueStart, BuildQueue and OpenBatch turn the rows into jobs and feed them to the scheduler.
 * The scheduler calls StartJob for each slot, reports progress to OnRunProgress and run ends to
 * JudgeRunEnd, and signals Drained into EndBatch. For Convert to One, EndBatch moves join_ through
 * its normalising, combining and checking phases. Every finished, cancelled or stopped command
 * passes through TearDownBatch, which clears jobs_, join_, currentFormat_ and batchActive_.
 */
#include "convert/conversion_controller.h"

#include "convert/conversion_front_end.h"
#include "convert/desktop_services.h"
#include "convert/picture_metadata.h"
#include "convert/picture_names.h"
#include "convert/run_outcome.h"
#include "convert/time_left.h"
#include "engine/contact_sheet.h"
#include "engine/engine_command_builder.h"
#include "engine/engine_filters.h"
#include "engine/engine_run.h"
#include "engine/picture_picks.h"
#include "engine/theora_command_builder.h"
#include "media/dvd_titles.h"
#include "media/source_list_model.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The desktop of a front end that has none: no list to select in or scroll, no
// window to disable, no busy dialog, and nothing to show or shut down at the end.
class NoDesktop final : public DesktopServices {
public:
    void SelectRow(int) override {}
    void ScrollRowIntoView(int) override {}
    void SetMainWindowEnabled(bool) override {}
    void OpenBusyDialog(const QString&) override {}
    void SetBusyProgress(int) override {}
    void CloseBusyDialog() override {}
    // Reporting no shutdown request makes EndBatch show a failure message straight away and never
    // start a countdown.
    bool ShutDownChecked() override { return false; }
    void ShowInFileManager(const QString&) override {}
    void RunShutdownCountdown() override {}
};

DesktopServices& DesktopOrNone(DesktopServices* desktop) {
    static NoDesktop none;
    return desktop ? *desktop : none;
}

// What the output is named after: a DVD title has no file of its own.
QString NamingSource(const SourceItem& item) {
    return item.kind == KindDvdTitle ? DvdTitleNamingPath(item) : item.path;
}

// The share of the overall progress of a job whose source has no known length,
// such as a still picture: as much as a second of video.
constexpr qint64 kUnknownLengthWeight = 1000;

} // namespace

// desktop_ is declared before staging_, so staging_ receives an already bound desktop. The
// scheduler starts jobs only through StartJob; a null run from it means the job already ended
// without a child.
ConversionController::ConversionController(SourceListModel& model, const FormatCatalog& catalog,
                                           ConvertSettings& settings, const ToolPaths& tools,
                                           ConversionFrontEnd& frontEnd, DesktopServices* desktop,
                                           QObject* parent)
    : QObject(parent), model_(model), catalog_(catalog), settings_(settings), tools_(tools),
      frontEnd_(frontEnd), desktop_(DesktopOrNone(desktop)), planner_(settings),
      staging_(model, desktop_), scheduler_([this](int jobId) { return StartJob(jobId); }),
      copyRows_(model), jobs_(model) {
    connect(&jobs_, &BatchJobs::Changed, this, &ConversionController::JobChanged);
    connect(&staging_, &StagingPass::Ended, this, &ConversionController::OnStagingEnded);
    connect(&staging_, &StagingPass::RowChanged, this, &ConversionController::JobChanged);
    connect(&scheduler_, &JobScheduler::RunProgress, this, &ConversionController::OnRunProgress);
    // A job that has already left jobs_, for example after a teardown, is ignored. Every real run
    // end is judged with its output.
    connect(&scheduler_, &JobScheduler::RunFinished, this, [this](int jobId, const RunEnd& end) {
        if (ConversionJob* job = jobs_.Find(jobId))
            JudgeRunEnd(*job, end, true);
    });
    connect(&scheduler_, &JobScheduler::OverallProgressChanged, this,
            [this](qint64 done, qint64 total) {
                emit OverallProgressChanged(done, total);
                // The estimate uses the weighted done/total and the time since OpenBatch started
                // batchClock_.
                emit TimeLeftChanged(EstimateTimeLeft(done, total, batchClock_.elapsed()));
            });
    // Drained can arrive once per phase of a join, so EndBatch decides whether another phase
    // follows or the batch ends.
    connect(&scheduler_, &JobScheduler::Drained, this, &ConversionController::EndBatch);
}

ConversionController::~ConversionController() {
    // The runs end with the scheduler, a stager at work with the staging pass;
    // what the runs wrote goes once they are gone.
    staging_.disconnect(this);
    // The controller disconnects before cancelling, so ending the runs cannot call RunFinished,
    // Drained or staging slots on a half-destroyed controller.
    scheduler_.disconnect(this);
    // Each job's output-removal cleanup is handed over so it runs after that job's child is gone.
    scheduler_.Cancel([this](int jobId) { return OutputRemovalOf(jobId); });
    DropUncheckedJoin();
}

void ConversionController::SetDryRun(bool dryRun) {
    dryRun_ = dryRun;
    // The planner is told as well, so its claims follow the same mode as the runs.
    planner_.SetDryRun(dryRun);
}

std::vector<int> ConversionController::ConsideredRows(bool selectedOnly) {
    if (selectedOnly)
        return frontEnd_.SelectedRows();
    // Without a selection, the considered rows are all rows in order: for 3 rows, {0, 1, 2}.
    std::vector<int> rows(model_.rowCount());
    for (int row = 0; row < model_.rowCount(); ++row)
        rows[row] = row;
    return rows;
}

void ConversionController::Start(OutputFormat* selected, bool selectedOnly, bool convertToOne) {
    // A second command while staging or a batch is at work is dropped, not queued.
    if (IsBusy())
        return;
    // The command is kept because staging may end later, in OnStagingEnded, and ContinueStart
    // still needs it then.
    command_ = {selected, selectedOnly, convertToOne};
    const CommandCheck check =
        CheckCommand(command_, model_.rowCount(),
                     selectedOnly ? static_cast<int>(frontEnd_.SelectedRows().size()) : 0);
    if (!check.goesAhead) {
        // An empty message means the command is refused silently.
        if (!check.message.isEmpty())
            frontEnd_.ShowMessage(check.message, check.icon);
        return;
    }
    if (convertToOne) {
        QString target;
        // Declining the target leaves the controller untouched: no join_, no copies and no
        // staging.
        if (!frontEnd_.ChooseJoinedTarget(selected->extension, &target))
            return;
        join_ = std::make_unique<ConvertToOneFlow>(target, settings_, jobs_, planner_);
    }
    // Copy rows left by an earlier custom-group command are removed before rows are counted again.
    copyRows_.RemoveAll();
    consideredRows_ = ConsideredRows(selectedOnly);
    if (staging_.Needed(consideredRows_))
        staging_.Begin(consideredRows_);
    else
        ContinueStart();
}

void ConversionController::OnStagingEnded(bool cancelled) {
    // A batch that opened ends on its own, possibly at once.
    if (!cancelled && ContinueStart())
        return;
    // The command ends here, with no batch; its rows tell why.
    TearDownBatch(cancelled);
}

// Each failure path resets join_ so a refused Convert to One leaves nothing behind.
bool ConversionController::ContinueStart() {
    OutputFormat& selected = *command_.selected;
    std::vector<int> rows = consideredRows_;
    if (selected.category == FormatCategory::CustomGroup) {
        std::vector<OutputFormat*> formats;
        const CommandCheck check = ResolveGroupFormats(selected, catalog_, &formats);
        if (!check.goesAhead) {
            frontEnd_.ShowMessage(check.message, check.icon);
            join_.reset();
            return false;
        }
        // A custom group turns each considered row into one row per format in the group. The
        // callback lets the desktop select the new copies.
        rows = copyRows_.Expand(formats, rows, command_.selectedOnly,
                                [this](int row) { desktop_.SelectRow(row); });
    }
    if (!BuildQueue(rows)) {
        join_.reset();
        return false;
    }
    // This check runs after the jobs exist because it compares the target with their sources. That
    // is why the jobs are taken back out when it fails.
    if (join_ && JoinsOntoASource(join_->targetPath(), model_, jobs_.all())) {
        // The engine would write the join over a file it is still reading.
        frontEnd_.ShowMessage(TargetIsSourceMessage(), ConversionFrontEnd::Icon::Warning);
        jobs_.TakeAll();
        join_.reset();
        return false;
    }
    if (join_)
        join_->Prepare(selected, model_, catalog_);
    // From here JobFormat falls back to currentFormat_ for jobs without a format of their own.
    currentFormat_ = join_ ? join_->BatchFormat() : &selected;
    OpenBatch(BatchFormatName(selected));
    return true;
}

// Returns false when no row yields a job. Rows whose item is missing, or still waits for staging,
// are skipped and keep their status.
bool ConversionController::BuildQueue(const std::vector<int>& rows) {
    std::vector<ConsideredRow> considered;
    for (int row : rows) {
        const SourceItem* item = model_.Item(row);
        if (!item || (item->needsStaging && !item->staged))
            continue; // its row still tells why
        // The row's previous job state is cleared before the new jobs are planned.
        model_.SetJob(row, {});
        considered.push_back({row, copyRows_.FormatOf(row)});
    }
    const bool customGroup = command_.selected->category == FormatCategory::CustomGroup;
    // NextId keeps job ids rising across batches, so ids from an ended batch are not reused while
    // the scheduler or run records still mention them.
    jobs_.Open(PlanJobs(model_, considered, customGroup, jobs_.NextId()));
    planner_.Clear();
    // The planner is cleared and then given the path of every source this batch reads.
    for (const ConversionJob& job : jobs_.all())
        planner_.KeepSource(model_.Item(job.row.row())->path);
    return !jobs_.IsEmpty();
}

void ConversionController::OpenBatch(const QString& formatName) {
    // The window stays disabled until TearDownBatch enables it again.
    desktop_.SetMainWindowEnabled(false);
    BatchStart start;
    start.priority = settings_.ConversionPriority;
    start.threads = settings_.ConversionThreads;
    if (settings_.DestOutputFolderOpt == OutputFolder::Specified)
        start.outputFolder = settings_.DestSpecifiedFolder;
    start.formatName = formatName;
    start.statusText =
        join_ ? join_->StartText()
              : tr("Converting %1 file(s) to %2...").arg(jobs_.all().size()).arg(formatName);
    // The clock starts before any job, so run start times and the time left are measured from the
    // batch's opening.
    batchClock_.start();
    batchActive_ = true;
    for (const ConversionJob& job : jobs_.all())
        model_.SetJob(job.row.row(), {JobState::Waiting, QString(), {}});
    // BatchStarted goes out before the scheduler begins, so the progress window exists before the
    // first JobPlanned or progress signal.
    emit BatchStarted(start);
    // A join that needs no per-part runs goes straight to combining and never queues the parts.
    if (join_ && join_->Combining()) {
        StartCombining();
        return;
    }
    std::vector<JobScheduler::QueuedJob> queue;
    for (const ConversionJob& job : jobs_.all())
        queue.push_back({job.id, JobWeight(job)});
    // Each job's weight is the length it converts. The slot count is the parallel-run setting.
    scheduler_.Begin(queue, settings_.ConversionThreads);
}

// Returns the started run, or null when the job ended without one: a missing row, a refused
// output, a dry run or a start failure.
std::unique_ptr<EngineRun> ConversionController::StartJob(int jobId) {
    ConversionJob* job = jobs_.Find(jobId);
    // A join's measuring run skips planning and gets the join's own single command with no known
    // duration.
    if (job && join_ && join_->IsCheckRun(*job))
        return StartCommands(*job, {join_->CheckCommand(*job, tools_.enginePath)}, 0);
    const SourceItem* source = job ? JobSource(*job) : nullptr;
    if (!source)
        return nullptr; // its row is gone
    // The run works on its own copy of the row's item, not on the model's item.
    SourceItem media = *source;
    const OutputFormat& format = *JobFormat(*job);
    // The request is sized by the room left to this job at the moment it starts.
    job->request = RequestOf(media, format, settings_, RoomForJob());
    // A joined run's output belongs to the join, so only other jobs have their output planned
    // here.
    if (!IsJoinedRun(*job) && !PlanOutput(*job, media, format))
        return nullptr;
    if (join_ && join_->Normalising())
        join_->PreparePart(media, job->request);
    return StartRun(*job, media, format);
}

bool ConversionController::PlanOutput(ConversionJob& job, const SourceItem& source,
                                      const OutputFormat& format) {
    const int row = job.row.row();
    // Remembering the scrolled row keeps OnRunProgress from scrolling to the same row again.
    lastScrolledRow_ = row;
    desktop_.ScrollRowIntoView(row);
    if (LacksVideoFor(source, format)) {
        job.endCause = JobEndCause::NoVideo;
        UpdateJob(job, JobState::Failed, tr("No video stream to convert"));
        return false;
    }
    UpdateJob(job, JobState::Running, tr("Initialize..."));
    // A picture sequence takes its numbered names on disk.
    OutputPlanner::FileOnDisk firstPicture;
    if (IsPictureSequence(job))
        firstPicture = [&job](const QString& path) {
            return FirstPictureOnDisk(*job.request.numbering, path);
        };
    OutputClaim claim;
    QString message;
    const bool planned = planner_.Plan(NamingSource(source), format.FileExtension(),
                                       join_ != nullptr, firstPicture, &claim, &message);
    // Leftovers are kept whether or not the claim succeeds, so a skipped job's status can mention
    // them.
    job.leftovers = claim.leftovers;
    if (!planned) {
        job.outputExists = claim.outputExists;
        job.endCause = claim.refusal;
        UpdateJob(job, JobState::Skipped, WithLeftovers(message, job.leftovers));
        return false;
    }
    job.plannedPath = claim.path;
    job.workPlace = claim.workPlace;
    job.documentsBecause = claim.documentsBecause;
    // The run writes to its working path. plannedPath is where SettleJobOutput places the result
    // afterwards.
    job.outputPath = WorkingPath(job);
    return true;
}

std::unique_ptr<EngineRun> ConversionController::StartRun(ConversionJob& job,
                                                          const SourceMedia& source,
                                                          const OutputFormat& format) {
    // The engine is probed at most once, at the first HDR source. Until then the builder assumes
    // tone mapping works (value_or(true)).
    if (source.HighDynamicRange() && !engineToneMaps_)
        engineToneMaps_ = EngineCanToneMap(tools_);
    const CommandPlan plan =
        format.usesTheoraTool
            ? BuildTheoraCommand(source, format, settings_, job.outputPath, tools_.theoraToolPath)
            : BuildEngineCommand(source, format, settings_, job.request, job.outputPath,
                                 tools_.enginePath, engineToneMaps_.value_or(true));
    // The job follows the plan, so later steps can use what the chosen builder decided.
    job.Follow(plan);
    // Its percent is of the part it converts, in whole seconds, rounded up.
    return StartCommands(job, plan.commands,
                         static_cast<unsigned>((job.request.range.lengthMs + 999) / 1000));
}

// runs is at least 1. With 4 threads, 8 cores and 2 runs claimed, it is min(4, 8) − 2 = 2. With 5
// runs claimed, 4 − 5 = −1 is raised to 1.
RunRoom ConversionController::RoomForJob() const {
    RunRoom room;
    room.runs =
        std::max(1, std::min(settings_.ConversionThreads, room.cores) - scheduler_.ClaimedRuns());
    return room;
}

std::unique_ptr<EngineRun>
ConversionController::StartCommands(ConversionJob& job, const std::vector<CommandLine>& commands,
                                    unsigned durationSeconds) {
    // A joined file's measuring run is the controller's own: no front end hears of it.
    const bool told = !(join_ && join_->IsCheckRun(job));
    if (told)
        for (const CommandLine& command : commands)
            emit JobPlanned(job, command);
    // A dry run ends the job at once as succeeded with its planned path. Returning null leaves the
    // scheduler's slot free for the next job.
    if (dryRun_) {
        JudgeRunEnd(job, RunEnd(), false);
        return nullptr;
    }
    QStringList texts;
    for (const CommandLine& command : commands)
        texts << command.text();
    // The commands are kept as text, one per line, so LastRunOf can show what ran.
    job.commandText = texts.join(u'\n');
    QString error;
    std::unique_ptr<EngineRun> run = EngineRun::Start(commands, tools_.programDir, durationSeconds,
                                                      settings_.ConversionPriority, &error);
    if (run) {
        run->SetRunStarts(job.runStartsOnClockMs);
        // runStartedMs is on the batch clock; OnRunProgress subtracts it to get the run's pace.
        job.runStartedMs = batchClock_.elapsed();
        if (told)
            emit JobStarted(job);
    } else
        JudgeRunEnd(job, RunEnd::StartFailure(error), true); // it never ran
    return run;
}

// A negative percent means the run cannot tell its share; the position is still recorded.
void ConversionController::OnRunProgress(int jobId, int percent, qint64 position) {
    ConversionJob* job = jobs_.Find(jobId);
    if (!job)
        return;
    job->position = position;
    if (percent >= 0)
        job->percent = std::clamp(percent, 0, 100);
    // The joined run has no row, so its progress goes to the status line. Without a percent, the
    // bar steps once per report instead.
    if (IsJoinedRun(*job)) {
        emit ProgressStatusChanged(tr("Combining files...  %1").arg(FormatRunPosition(position)));
        if (percent < 0)
            emit ProgressStepped();
        return;
    }
    if (!job->row.isValid())
        return; // a joined file's track measured: its end is all that counts
    UpdateJob(*job, JobState::Running,
              RunningStatusText(percent < 0 ? -1 : job->percent, position,
                                job->request.range.lengthMs,
                                batchClock_.elapsed() - job->runStartedMs));
    // While fewer runs are active than the thread setting, the list follows the most recently
    // started job's row, but only when that row changed.
    if (scheduler_.RunCount() < settings_.ConversionThreads) {
        const ConversionJob* last = jobs_.Find(scheduler_.LastStartedJob());
        const int row = last ? last->row.row() : -1;
        if (row >= 0 && row != lastScrolledRow_) {
            lastScrolledRow_ = row;
            desktop_.ScrollRowIntoView(row);
        }
    }
}

void ConversionController::JudgeRunEnd(ConversionJob& job, const RunEnd& end, bool judgeOutput) {
    // Every ended job shows 100% whatever its outcome, and it keeps its console for LastRunOf.
    job.percent = 100;
    job.console = end.console;
    if (join_ && join_->IsCheckRun(job)) {
        join_->TrackMeasured(job, end);
        return;
    }
    // With judgeOutput false (dry run), this plan-based verdict is the one applied.
    RunVerdict verdict{JobState::Succeeded, job.outputPath, {}}; // a dry run's is its plan
    if (judgeOutput) {
        const SourceItem* source = JobSource(job);
        const OutputFormat* format = JobFormat(job);
        const QString program =
            format && format->usesTheoraTool ? tr("the Theora tool") : tr("the engine");
        // Runs that took shares of the picks wrote them under numbers of
        // their own, the first share's possibly none.
        const std::vector<PickShare>& shares = job.request.picks.shares;
        QStringList written;
        if (IsPictureSequence(job))
            written = shares.size() > 1
                          ? SharedPicturesOnDisk(*job.request.numbering, WorkingPath(job), shares)
                          : SequencePicturesOnDisk(job.outputPath);
        verdict =
            JudgeRun(end, written.value(0, job.outputPath), IsPictureSequence(job), job.position,
                     source ? ExpectedOutputMilliseconds(*source, job.request.range) : 0, program);
        // Picture details and final names are settled only for runs that did not fail.
        if (verdict.state != JobState::Failed && format && format->WritesPictures())
            verdict = SettlePictures(job, verdict, written, end.pictures, source);
    }
    // A joined file is judged once its tracks are measured.
    if (judgeOutput && IsJoinedRun(job) && verdict.state == JobState::Succeeded &&
        join_->AwaitCheck(job.request))
        return;
    ApplyVerdict(job, verdict);
}

RunVerdict ConversionController::SettlePictures(ConversionJob& job, const RunVerdict& verdict,
                                                QStringList written, const PictureLog& reports,
                                                const SourceItem* source) {
    // Tagging needs a source to take capture tags from.
    const bool tags = job.request.tagsPictures && source;
    const QString sourceName = source ? QFileInfo(NamingSource(*source)).fileName() : QString();
    if (!IsPictureSequence(job)) { // a contact sheet
        if (tags)
            job.pictureDetailsNote =
                WriteRunPictureDetails({verdict.output}, {SheetTimeMs(job.request.picks)},
                                       source->captureTags, sourceName);
        return verdict;
    }
    // Times exist only when the job records where its picture times start; otherwise they stay
    // empty for naming and tagging.
    const std::vector<qint64> times = job.pictureTimesFromMs
                                          ? ReportedPictureTimes(*job.pictureTimesFromMs, reports)
                                          : std::vector<qint64>();
    RunVerdict settled = verdict;
    if (job.namesPicturesAfterRun)
        settled =
            NameRunPictures(verdict, written, times, WorkingPath(job), job.request.NamesByTime());
    if (tags)
        job.pictureDetailsNote =
            WriteRunPictureDetails(written, times, source->captureTags, sourceName);
    return settled;
}

void ConversionController::ApplyVerdict(ConversionJob& job, const RunVerdict& verdict) {
    const bool normalising = join_ && join_->Normalising();
    // SettleJobOutput moves the working output into place. Its state can fail even after a
    // successful run.
    SettledJob settled = SettleJobOutput(job, verdict, OutputContext(job), planner_, settings_);
    if (normalising && settled.state == JobState::Succeeded)
        settled.status = join_->Normalised(job);
    // A run that did its part fails only where its output cannot be placed.
    if (settled.state == JobState::Failed)
        job.endCause = verdict.state != JobState::Failed ? JobEndCause::OutputUnusable
                       : IsJoinedRun(job)                ? JobEndCause::JoinFailed
                                                         : JobEndCause::RunFailed;
    UpdateJob(job, settled.state, settled.status);
    // MarkEnded comes after UpdateJob, so the final status is shown before the job counts as
    // ended.
    jobs_.MarkEnded(job.id);
}

JobOutputContext ConversionController::OutputContext(const ConversionJob& job) const {
    JobOutputContext context;
    context.source = JobSource(job);
    // A join takes the dates of its first source.
    context.dateSource = IsJoinedRun(job) ? &join_->DateSource() : context.source;
    context.pictureSequence = IsPictureSequence(job);
    context.joinPart = join_ && join_->Normalising();
    context.policy = IsJoinedRun(job) ? join_->TargetPolicy() : settings_.TargetExistsOpt;
    context.timeNames = job.request.NamesByTime();
    context.enginePath = tools_.enginePath;
    return context;
}

// A job no longer in jobs_ gets a cleanup that does nothing, so the scheduler can always call what
// it receives.
JobScheduler::Cleanup ConversionController::OutputRemovalOf(int jobId) {
    const ConversionJob* job = jobs_.Find(jobId);
    if (!job)
        return [] {};
    return OutputRemoval(*job, planner_);
}

qint64 ConversionController::JobWeight(const ConversionJob& job) const {
    const SourceItem* source = JobSource(job);
    const qint64 converted = source ? RangeOf(*source, settings_).lengthMs : 0;
    // Example: a 90-second range weighs 90000. A still picture with no length weighs 1000, as if
    // it were one second of video.
    return converted > 0 ? converted : kUnknownLengthWeight;
}

bool ConversionController::IsPictureSequence(const ConversionJob& job) const {
    const OutputFormat* format = JobFormat(job);
    return format && format->IsPictureSequence();
}

void ConversionController::EndBatch() {
    // A Drained that arrives after the batch was torn down, such as after a cancel, is ignored.
    if (!batchActive_)
        return;
    // The parts have been normalised, so the join's next phase, combining, starts.
    if (join_ && join_->Normalising()) {
        StartCombining();
        return;
    }
    // The combined file's tracks are checked one at a time, with each check weighing 1.
    if (join_ && join_->CheckPending()) {
        std::vector<JobScheduler::QueuedJob> checks;
        for (const int id : join_->StartChecking())
            checks.push_back({id, 1});
        scheduler_.Begin(checks, 1);
        return;
    }
    if (join_ && join_->Checking()) {
        // Once the checks have drained, the joined job finally gets the verdict JudgeRunEnd held
        // back.
        if (ConversionJob* joined = jobs_.Find(join_->JoinedJobId()))
            ApplyVerdict(*joined, join_->CheckVerdict());
    }
    // The shutdown choice, the first output and the failure text are read now, because
    // TearDownBatch takes the jobs away.
    const bool shutDown = desktop_.ShutDownChecked();
    const QString firstOutput =
        settings_.BrowseOutputFolder && !dryRun_ ? jobs_.FirstOutputOnDisk() : QString();
    const QString failures = FailedJobsMessage(jobs_.all(), model_);
    // The batch lets go of its state before anything below lets events in: a
    // command given meanwhile starts a batch of its own on a clean controller.
    TearDownBatch(false);
    // A machine asked to shut down is not held up by a message nobody reads; it
    // shows when the countdown was stopped.
    if (!shutDown && !failures.isEmpty())
        frontEnd_.ShowMessage(failures, ConversionFrontEnd::Icon::Warning);
    if (!firstOutput.isEmpty())
        desktop_.ShowInFileManager(firstOutput);
    if (shutDown) {
        desktop_.RunShutdownCountdown();
        if (!failures.isEmpty())
            frontEnd_.ShowMessage(failures, ConversionFrontEnd::Icon::Warning);
    }
}

// Called by EndBatch, Cancel, StopWithMessage and a failed start after staging. It hands the jobs
// to run records and BatchEnded, then resets the batch state.
void ConversionController::TearDownBatch(bool cancelled) {
    // A DVD title's joined copy is as large as the title: it does not stay in
    // the temporary folder after the command that needed it. (A run being
    // ended may still read it; on Linux a deleted file stays readable to it.)
    for (int row = 0; row < model_.rowCount(); ++row) {
        if (model_.Item(row)->kind == KindDvdTitle)
            model_.ReleaseStagedFile(row);
    }
    // TakeAll empties jobs_; the summary and runRecords_ keep the jobs from here on.
    BatchSummary summary{cancelled, jobs_.TakeAll()};
    runRecords_.Keep(summary.jobs);
    join_.reset();
    currentFormat_ = nullptr;
    batchActive_ = false;
    desktop_.SetMainWindowEnabled(true);
    emit BatchEnded(summary);
}

void ConversionController::StartCombining() {
    emit PhaseStarted(tr("Combining files..."));
    // Jobs that have already ended are dropped before the join adds its combined job.
    jobs_.ForgetEnded();
    QString message;
    const int joinedJobId =
        join_->StartCombining(frontEnd_.JoinedTargetReplaceConfirmed(), &message);
    // A job id of 0 means the join could not start combining; its message explains why.
    if (joinedJobId == 0) {
        StopWithMessage(message);
        return;
    }
    // The combined file is produced by one run in one slot.
    scheduler_.Begin({{joinedJobId, 1}}, 1);
}

void ConversionController::StopWithMessage(const QString& text) {
    // Teardown comes first, so the window is enabled again before the message shows.
    TearDownBatch(false);
    frontEnd_.ShowMessage(text, ConversionFrontEnd::Icon::Warning);
}

// Only a join still waiting for, or in the middle of, its track check has such a file.
void ConversionController::DropUncheckedJoin() {
    if (!join_ || !(join_->CheckPending() || join_->Checking()))
        return;
    if (ConversionJob* joined = jobs_.Find(join_->JoinedJobId())) {
        // The cleanup is called at once, because the run that wrote the file has already ended.
        OutputRemovalOf(joined->id)(); // its run is over
        // The path is cleared so the job no longer names a file that was removed.
        joined->outputPath.clear();
    }
}

void ConversionController::Cancel() {
    // During staging, only the staging pass is cancelled; its end reaches OnStagingEnded, which
    // tears down.
    if (staging_.IsActive()) {
        staging_.Cancel();
        return;
    }
    // Without a batch, or while no run is active, Cancel does nothing.
    if (!batchActive_ || !scheduler_.HasRuns())
        return;
    // The outputs go once the children are gone, so none can write after.
    scheduler_.Cancel([this](int jobId) { return OutputRemovalOf(jobId); });
    DropUncheckedJoin();
    // Every source of a join was cancelled with it, whatever its own run did.
    jobs_.CancelActive(join_ ? join_->PartJobIds() : std::vector<int>());
    TearDownBatch(true);
}

void ConversionController::SetPriority(RunPriority priority) {
    // Nothing changes without active runs, not even the setting.
    if (!scheduler_.HasRuns())
        return;
    settings_.ConversionPriority = priority;
    scheduler_.SetPriority(priority);
}

void ConversionController::SetThreads(int threads) {
    // The setting is always kept. It resizes the scheduler only in a batch without a join, or in a
    // join's normalising phase, because the later phases use one slot.
    settings_.ConversionThreads = threads;
    if (!batchActive_ || (join_ && !join_->Normalising()))
        return;
    scheduler_.SetSlotCount(threads);
}

// A joined run takes the join's item; any other job takes its row's item, or null once the row is
// gone.
const SourceItem* ConversionController::JobSource(const ConversionJob& job) const {
    if (IsJoinedRun(job))
        return join_->JoinedItem();
    return job.row.isValid() ? model_.Item(job.row.row()) : nullptr;
}

// A job's own format (custom-group copies) comes first, then a joined run's target, then the
// batch's format.
OutputFormat* ConversionController::JobFormat(const ConversionJob& job) const {
    if (job.format)
        return job.format;
    if (IsJoinedRun(job))
        return join_->TargetFormat();
    return currentFormat_;
}

// jobs_.Update emits Changed, which reaches JobChanged through the constructor's connection.
void ConversionController::UpdateJob(ConversionJob& job, JobState state, const QString& status) {
    jobs_.Update(job, state, status);
    // The joined run has no row: the rows of its sources tell its state.
    if (IsJoinedRun(job))
        join_->ShowOnParts(job);
}
