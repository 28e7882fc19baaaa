#include "convert/conversion_controller.h"

#include "convert/conversion_front_end.h"
#include "convert/run_outcome.h"
#include "convert/time_left.h"
#include "engine/engine_command_builder.h"
#include "engine/engine_filters.h"
#include "engine/engine_run.h"
#include "engine/picture_picks.h"
#include "engine/theora_command_builder.h"
#include "media/dvd_titles.h"
#include "media/source_list_model.h"
#include "platform/folders.h"

#include <QFile>
#include <algorithm>

namespace {

QString FileNamePart(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// What the output is named after: a DVD title has no file of its own.
QString NamingSource(const SourceItem& item) {
    return item.kind == KindDvdTitle ? DvdTitleNamingPath(item) : item.path;
}

// The share of the overall progress of a job whose source has no known length,
// such as a still picture: as much as a second of video.
constexpr qint64 kUnknownLengthWeight = 1000;

} // namespace

QString FormatRunPosition(qint64 milliseconds) {
    const qint64 ms = std::max<qint64>(0, milliseconds);
    const qint64 seconds = ms / 1000;
    if (seconds < 3600) {
        return QString::asprintf("[%02d:%02d.%03d]", int(seconds / 60), int(seconds % 60),
                                 int(ms % 1000));
    }
    return QString::asprintf("[%02lld:%02d:%02d.%03d]", seconds / 3600, int(seconds / 60 % 60),
                             int(seconds % 60), int(ms % 1000));
}

ConversionController::ConversionController(SourceListModel& model, const FormatCatalog& catalog,
                                           ConvertSettings& settings, const ToolPaths& tools,
                                           ConversionFrontEnd& frontEnd, QObject* parent)
    : QObject(parent), model_(model), catalog_(catalog), settings_(settings), tools_(tools),
      frontEnd_(frontEnd), planner_(settings), staging_(model, frontEnd),
      scheduler_([this](int jobId) { return StartJob(jobId); }), jobs_(model) {
    connect(&jobs_, &BatchJobs::Changed, this, &ConversionController::JobChanged);
    connect(&staging_, &StagingPass::Ended, this, &ConversionController::OnStagingEnded);
    connect(&staging_, &StagingPass::RowChanged, this,
            [this](const QPersistentModelIndex& row, JobState state, const QString& status) {
                ConversionJob staged;
                staged.row = row;
                staged.state = state;
                staged.status = status;
                emit JobChanged(staged);
            });
    connect(&scheduler_, &JobScheduler::RunProgress, this, &ConversionController::OnRunProgress);
    connect(&scheduler_, &JobScheduler::RunFinished, this, [this](int jobId, const RunEnd& end) {
        if (ConversionJob* job = jobs_.Find(jobId))
            JudgeRunEnd(*job, end, true);
    });
    connect(&scheduler_, &JobScheduler::OverallProgressChanged, this,
            [this](qint64 done, qint64 total) {
                emit OverallProgressChanged(done, total);
                emit TimeLeftChanged(EstimateTimeLeft(done, total, batchClock_.elapsed()));
            });
    connect(&scheduler_, &JobScheduler::Drained, this, &ConversionController::EndBatch);
}

ConversionController::~ConversionController() {
    // The runs end with the scheduler, a stager at work with the staging pass;
    // what the runs wrote goes once they are gone.
    staging_.disconnect(this);
    scheduler_.disconnect(this);
    scheduler_.Cancel([this](int jobId) { return OutputRemoval(jobId); });
}

void ConversionController::SetDryRun(bool dryRun) {
    dryRun_ = dryRun;
    planner_.SetDryRun(dryRun);
}

std::vector<int> ConversionController::ConsideredRows(bool selectedOnly) {
    if (selectedOnly)
        return frontEnd_.SelectedRows();
    std::vector<int> rows(model_.rowCount());
    for (int row = 0; row < model_.rowCount(); ++row)
        rows[row] = row;
    return rows;
}

void ConversionController::Start(OutputFormat* selected, bool selectedOnly, bool convertToOne) {
    if (IsBusy())
        return;
    command_ = {selected, selectedOnly, convertToOne};
    const CommandCheck check =
        CheckCommand(command_, model_.rowCount(),
                     selectedOnly ? static_cast<int>(frontEnd_.SelectedRows().size()) : 0);
    if (!check.goesAhead) {
        if (!check.message.isEmpty())
            frontEnd_.ShowMessage(check.message, check.icon);
        return;
    }
    if (convertToOne) {
        QString target;
        if (!frontEnd_.ChooseJoinedTarget(selected->extension, &target))
            return;
        join_ = std::make_unique<ConvertToOneFlow>(target, settings_, jobs_, planner_);
    }
    RemoveFormatCopies();
    consideredRows_ = ConsideredRows(selectedOnly);
    if (staging_.Needed(consideredRows_))
        staging_.Begin(consideredRows_);
    else
        ContinueStart();
}

void ConversionController::RemoveFormatCopies() {
    std::vector<int> rows;
    for (const auto& [row, format] : copyRows_) {
        if (row.isValid())
            rows.push_back(row.row());
    }
    copyRows_.clear();
    std::sort(rows.begin(), rows.end(), std::greater<>());
    for (int row : rows)
        model_.RemoveRow(row);
}

void ConversionController::OnStagingEnded(bool cancelled) {
    // A batch that opened ends on its own, possibly at once.
    if (!cancelled && ContinueStart())
        return;
    // The command ends here, with no batch; its rows tell why.
    TearDownBatch(cancelled);
}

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
        rows = ExpandCustomGroup(formats, rows);
    }
    if (!BuildQueue(rows)) {
        join_.reset();
        return false;
    }
    if (join_ && JoinsOntoASource(join_->targetPath(), model_, jobs_.all())) {
        // The engine would write the join over a file it is still reading.
        frontEnd_.ShowMessage(TargetIsSourceMessage(), ConversionFrontEnd::Icon::Warning);
        jobs_.TakeAll();
        join_.reset();
        return false;
    }
    if (join_)
        join_->Prepare(selected, model_, catalog_);
    currentFormat_ = join_ ? join_->BatchFormat() : &selected;
    OpenBatch(BatchFormatName(selected));
    return true;
}

std::vector<int> ConversionController::ExpandCustomGroup(const std::vector<OutputFormat*>& formats,
                                                         const std::vector<int>& rows) {
    // From the last row up, so the rows still to visit keep their numbers. Each
    // copy goes directly below its parent, so the group's formats stand there in
    // reverse and the queue, running down the list, takes the last one first.
    std::vector<int> copiesPerRow(rows.size(), 0);
    for (size_t i = rows.size(); i-- > 0;) {
        const SourceItem& parent = *model_.Item(rows[i]);
        if (parent.needsStaging && !parent.staged)
            continue;
        for (OutputFormat* format : formats) {
            model_.InsertCopyRow(rows[i] + 1, std::make_unique<SourceItem>(parent),
                                 tr("   to %1").arg(BatchFormatName(*format)));
            copyRows_.emplace_back(model_.index(rows[i] + 1, 0), format);
        }
        copiesPerRow[i] = static_cast<int>(formats.size());
    }
    if (!command_.selectedOnly)
        return ConsideredRows(false);

    std::vector<int> expanded;
    int shift = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        expanded.push_back(rows[i] + shift);
        for (int copy = 1; copy <= copiesPerRow[i]; ++copy) {
            expanded.push_back(rows[i] + shift + copy);
            frontEnd_.SelectRow(rows[i] + shift + copy);
        }
        shift += copiesPerRow[i];
    }
    return expanded;
}

bool ConversionController::BuildQueue(const std::vector<int>& rows) {
    std::vector<ConsideredRow> considered;
    for (int row : rows) {
        const SourceItem* item = model_.Item(row);
        if (!item || (item->needsStaging && !item->staged))
            continue; // its row still tells why
        model_.SetCellText(row, SourceListModel::ColumnStatus, QString());
        SetRowJobState(model_, row, JobState::None);
        const auto copy =
            std::find_if(copyRows_.begin(), copyRows_.end(),
                         [row](const auto& entry) { return entry.first.row() == row; });
        considered.push_back({row, copy == copyRows_.end() ? nullptr : copy->second});
    }
    const bool customGroup = command_.selected->category == FormatCategory::CustomGroup;
    jobs_.Open(PlanJobs(model_, considered, customGroup, jobs_.NextId()));
    finishedJobs_.clear();
    planner_.Clear();
    for (const ConversionJob& job : jobs_.all())
        planner_.KeepSource(model_.Item(job.row.row())->path);
    return !jobs_.IsEmpty();
}

void ConversionController::OpenBatch(const QString& formatName) {
    frontEnd_.SetMainWindowEnabled(false);
    BatchStart start;
    start.priorityClass = settings_.ConversionPriority;
    start.threads = settings_.ConversionThreads;
    if (settings_.DestOutputFolderOpt == kOutputToSpecifiedFolder)
        start.outputFolder = settings_.DestSpecifiedFolder;
    start.formatName = formatName;
    start.statusText =
        join_ ? join_->StartText()
              : tr("Converting %1 file(s) to %2...").arg(jobs_.all().size()).arg(formatName);
    batchStarted_ = QDateTime::currentDateTime();
    batchClock_.start();
    batchActive_ = true;
    for (const ConversionJob& job : jobs_.all())
        SetRowJobState(model_, job.row.row(), JobState::Waiting);
    emit BatchStarted(start);
    if (join_ && join_->Combining()) {
        StartCombining();
        return;
    }
    std::vector<JobScheduler::QueuedJob> queue;
    for (const ConversionJob& job : jobs_.all())
        queue.push_back({job.id, JobWeight(job)});
    scheduler_.Begin(queue, settings_.ConversionThreads);
}

std::unique_ptr<EngineRun> ConversionController::StartJob(int jobId) {
    ConversionJob* job = jobs_.Find(jobId);
    const SourceItem* source = job ? JobSource(*job) : nullptr;
    if (!source)
        return nullptr; // its row is gone
    const SourceItem media = *source;
    const OutputFormat& format = *JobFormat(*job);
    if (!IsJoinedRun(*job)) {
        const int row = job->row.row();
        lastScrolledRow_ = row;
        frontEnd_.ScrollRowIntoView(row);
        UpdateJob(*job, JobState::Running, tr("Initialize..."));
        // A picture sequence takes its numbered names on disk.
        OutputPlanner::FileOnDisk firstPicture;
        if (IsPictureSequence(*job))
            firstPicture = [this, &media, &format](const QString& path) {
                return FirstPicturePath(media, format, settings_, path);
            };
        OutputClaim claim;
        QString message;
        if (!planner_.Plan(NamingSource(media), format.extension, join_ != nullptr, firstPicture,
                           &claim, &message)) {
            UpdateJob(*job, JobState::Skipped, message);
            return nullptr;
        }
        job->plannedPath = claim.path;
        job->keptAside = claim.keptAside;
        job->documentsBecause = claim.documentsBecause;
        job->outputPath = job->plannedPath;
    }
    return StartRun(*job, media, format);
}

std::unique_ptr<EngineRun> ConversionController::StartRun(ConversionJob& job,
                                                          const SourceMedia& source,
                                                          const OutputFormat& format) {
    if (source.HighDynamicRange() && !engineToneMaps_)
        engineToneMaps_ = EngineCanToneMap(tools_);
    const CommandPlan plan =
        format.usesTheoraTool
            ? BuildTheoraCommand(source, format, settings_, job.outputPath, tools_.theoraToolPath)
            : BuildEngineCommand(source, format, settings_, job.outputPath, tools_.enginePath,
                                 engineToneMaps_.value_or(true));
    const CommandLine& command = plan.command;
    job.outputPath = plan.outputPath; // a picture sequence's names its first picture
    job.commandText = command.text();
    job.outputPattern = plan.outputPattern;
    job.coloursNotConverted = plan.coloursNotConverted;
    emit JobPlanned(job, command);
    if (dryRun_) {
        JudgeRunEnd(job, RunEnd(), false);
        return nullptr;
    }
    // Its percent is of the part it converts, in whole seconds, rounded up.
    const ConvertedRange range = RangeOf(source, settings_);
    const auto seconds = static_cast<unsigned>((range.lengthMs + 999) / 1000);
    QString error;
    std::unique_ptr<EngineRun> run =
        EngineRun::Start(command, tools_.programDir, seconds, settings_.ConversionPriority, &error);
    if (run) {
        job.lengthMs = range.lengthMs;
        job.runStartedMs = batchClock_.elapsed();
        emit JobStarted(job);
    } else
        JudgeRunEnd(job, RunEnd::StartFailure(error), true); // it never ran
    return run;
}

void ConversionController::OnRunProgress(int jobId, int percent, qint64 position) {
    ConversionJob* job = jobs_.Find(jobId);
    if (!job)
        return;
    const QString positionText = FormatRunPosition(position);
    job->position = position;
    if (percent >= 0)
        job->percent = std::clamp(percent, 0, 100);
    if (IsJoinedRun(*job)) {
        emit ProgressStatusChanged(tr("Combining files...  %1").arg(positionText));
        if (percent < 0)
            emit ProgressStepped();
        return;
    }
    QString status =
        percent < 0 ? positionText : QStringLiteral("%1% %2").arg(job->percent).arg(positionText);
    const QString pace =
        RunPaceText(position, job->lengthMs, batchClock_.elapsed() - job->runStartedMs);
    if (!pace.isEmpty())
        status += u' ' + pace;
    UpdateJob(*job, JobState::Running, status);
    if (scheduler_.RunCount() < settings_.ConversionThreads) {
        const ConversionJob* last = jobs_.Find(scheduler_.LastStartedJob());
        const int row = last ? last->row.row() : -1;
        if (row >= 0 && row != lastScrolledRow_) {
            lastScrolledRow_ = row;
            frontEnd_.ScrollRowIntoView(row);
        }
    }
}

void ConversionController::JudgeRunEnd(ConversionJob& job, const RunEnd& end, bool judgeOutput) {
    job.percent = 100;
    job.console = end.console;
    const SourceItem* source = JobSource(job);
    // A program that failed may still have left a plausible, truncated file.
    const bool succeeded = !judgeOutput || (end.Succeeded() && OutputWritten(job.outputPath));
    const bool normalising = join_ && join_->Normalising();
    QString status;
    if (succeeded) {
        // A join takes the dates of its first source.
        const SourceItem* dateSource = IsJoinedRun(job) ? &join_->DateSource() : source;
        if (judgeOutput && dateSource)
            CopyOutputDates(*dateSource, job.outputPath, settings_);
        SettleReplacedFile(job.keptAside, job.outputPath, true, IsPictureSequence(job));
        status = normalising ? join_->Normalised(job) : FileNamePart(job.outputPath);
        if (!normalising && !job.documentsBecause.isEmpty())
            status = tr("%1 (saved in Documents: %2)").arg(status, job.documentsBecause);
        if (!normalising && job.coloursNotConverted)
            status = tr("%1 (HDR source: colours not converted)").arg(status);
    } else {
        if (source)
            DeleteRunOutput(*source, job.outputPath, IsPictureSequence(job), batchStarted_);
        SettleReplacedFile(job.keptAside, job.outputPath, false, IsPictureSequence(job));
        job.outputPath.clear();
        const OutputFormat* format = JobFormat(job);
        const QString program =
            format && format->usesTheoraTool ? tr("the Theora tool") : tr("the engine");
        status = FailureText(end.FailureReason(program), !platform::FileExists(tools_.enginePath));
    }
    UpdateJob(job, succeeded ? JobState::Succeeded : JobState::Failed, status);
    finishedJobs_.push_back(job.id);
}

JobScheduler::Cleanup ConversionController::OutputRemoval(int jobId) {
    const ConversionJob* job = jobs_.Find(jobId);
    const SourceItem* source = job ? JobSource(*job) : nullptr;
    if (!source || job->outputPath.isEmpty())
        return [] {};
    // Until the child is gone no batch may plan its name, nor have what it
    // writes there removed by this.
    planner_.Hold(job->plannedPath);
    return [this, source = *source, planned = job->plannedPath, output = job->outputPath,
            kept = job->keptAside, pictures = IsPictureSequence(*job), since = batchStarted_] {
        DeleteRunOutput(source, output, pictures, since);
        SettleReplacedFile(kept, output, false, pictures);
        planner_.LetGo(planned);
    };
}

qint64 ConversionController::JobWeight(const ConversionJob& job) const {
    const SourceItem* source = JobSource(job);
    const qint64 converted = source ? RangeOf(*source, settings_).lengthMs : 0;
    return converted > 0 ? converted : kUnknownLengthWeight;
}

bool ConversionController::IsPictureSequence(const ConversionJob& job) const {
    const OutputFormat* format = JobFormat(job);
    return format && format->IsPictureSequence();
}

void ConversionController::EndBatch() {
    if (!batchActive_)
        return;
    if (join_) {
        if (join_->Normalising()) {
            StartCombining();
            return;
        }
        join_->Finish();
    }
    const bool shutDown = frontEnd_.ShutDownChecked();
    QString firstOutput;
    if (settings_.BrowseOutputFolder && !dryRun_) {
        for (int jobId : finishedJobs_) {
            const ConversionJob* job = jobs_.Find(jobId);
            if (job && !job->outputPath.isEmpty() && platform::FileExists(job->outputPath)) {
                firstOutput = job->outputPath;
                break;
            }
        }
    }
    const QString failures = FailedJobsMessage(jobs_.all(), model_);
    // The batch lets go of its state before anything below lets events in: a
    // command given meanwhile starts a batch of its own on a clean controller.
    TearDownBatch(false);
    // A machine asked to shut down is not held up by a message nobody reads; it
    // shows when the countdown was stopped.
    if (!shutDown && !failures.isEmpty())
        frontEnd_.ShowMessage(failures, ConversionFrontEnd::Icon::Warning);
    if (!firstOutput.isEmpty())
        frontEnd_.ShowInFileManager(firstOutput);
    if (shutDown) {
        frontEnd_.RunShutdownCountdown();
        if (!failures.isEmpty())
            frontEnd_.ShowMessage(failures, ConversionFrontEnd::Icon::Warning);
    }
}

void ConversionController::TearDownBatch(bool cancelled) {
    // A DVD title's joined copy is as large as the title: it does not stay in
    // the temporary folder after the command that needed it. (A run being
    // ended may still read it; on Linux a deleted file stays readable to it.)
    for (int row = 0; row < model_.rowCount(); ++row) {
        if (model_.Item(row)->kind == KindDvdTitle)
            model_.ReleaseStagedFile(row);
    }
    BatchSummary summary{cancelled, jobs_.TakeAll()};
    KeepRunRecords(summary.jobs);
    finishedJobs_.clear();
    join_.reset();
    currentFormat_ = nullptr;
    batchActive_ = false;
    frontEnd_.SetMainWindowEnabled(true);
    emit BatchEnded(summary);
}

void ConversionController::KeepRunRecords(const std::vector<ConversionJob>& jobs) {
    std::erase_if(lastRuns_, [&jobs](const ConversionJob& kept) {
        return !kept.row.isValid() ||
               std::any_of(jobs.begin(), jobs.end(), [&kept](const ConversionJob& job) {
                   return job.row == kept.row && !job.commandText.isEmpty();
               });
    });
    for (const ConversionJob& job : jobs) {
        if (job.row.isValid() && !job.commandText.isEmpty())
            lastRuns_.push_back(job);
    }
}

const ConversionJob* ConversionController::LastRunOf(int row) const {
    for (const ConversionJob& job : lastRuns_) {
        if (job.row.isValid() && job.row.row() == row)
            return &job;
    }
    return nullptr;
}

void ConversionController::StartCombining() {
    emit PhaseStarted(tr("Combining files..."));
    finishedJobs_.clear();
    QString message;
    const int joinedJobId =
        join_->StartCombining(frontEnd_.JoinedTargetReplaceConfirmed(), &message);
    if (joinedJobId == 0) {
        StopWithMessage(message);
        return;
    }
    scheduler_.Begin({{joinedJobId, 1}}, 1);
}

void ConversionController::StopWithMessage(const QString& text) {
    TearDownBatch(false);
    frontEnd_.ShowMessage(text, ConversionFrontEnd::Icon::Warning);
}

void ConversionController::Cancel() {
    if (staging_.IsActive()) {
        staging_.Cancel();
        return;
    }
    if (!batchActive_ || !scheduler_.HasRuns())
        return;
    // The outputs go once the children are gone, so none can write after.
    scheduler_.Cancel([this](int jobId) { return OutputRemoval(jobId); });
    const QString cancelled = tr("Cancelled");
    for (ConversionJob& job : jobs_.all()) {
        if (job.state != JobState::Waiting && job.state != JobState::Running)
            continue;
        job.outputPath.clear();
        // A job still queued keeps its empty status.
        const bool ran = job.state == JobState::Running;
        UpdateJob(job, JobState::Cancelled, ran ? cancelled : job.status);
    }
    // Every source of a join was cancelled with it, whatever its own run did.
    for (int jobId : join_ ? join_->PartJobIds() : std::vector<int>()) {
        if (ConversionJob* job = jobs_.Find(jobId))
            UpdateJob(*job, JobState::Cancelled, cancelled);
    }
    TearDownBatch(true);
}

void ConversionController::SetPriorityClass(int priorityClass) {
    if (!scheduler_.HasRuns())
        return;
    settings_.ConversionPriority = priorityClass;
    scheduler_.SetPriorityClass(priorityClass);
}

void ConversionController::SetThreads(int threads) {
    settings_.ConversionThreads = threads;
    if (!batchActive_ || (join_ && !join_->Normalising()))
        return;
    scheduler_.SetSlotCount(threads);
}

const SourceItem* ConversionController::JobSource(const ConversionJob& job) const {
    if (IsJoinedRun(job))
        return join_->JoinedItem();
    return job.row.isValid() ? model_.Item(job.row.row()) : nullptr;
}

OutputFormat* ConversionController::JobFormat(const ConversionJob& job) const {
    if (job.format)
        return job.format;
    if (IsJoinedRun(job))
        return join_->TargetFormat();
    return currentFormat_;
}

void ConversionController::UpdateJob(ConversionJob& job, JobState state, const QString& status) {
    jobs_.Update(job, state, status);
    // The joined run has no row: the rows of its sources tell its state.
    if (IsJoinedRun(job))
        join_->ShowOnParts(job);
}
