#include "convert/staging_pass.h"

#include "convert/desktop_services.h"
#include "media/source_list_model.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// The busy dialog's line while a source is staged.
QString LoadingText(const SourceItem& item) {
    if (item.kind == KindDvdTitle)
        return StagingPass::tr("Loading DVD Title %1...").arg(item.titleNumber);
    return StagingPass::tr("Loading %1...").arg(QFileInfo(item.path).fileName());
}

} // namespace

StagingPass::StagingPass(SourceListModel& model, DesktopServices& desktop, QObject* parent)
    : QObject(parent), model_(model), desktop_(desktop) {
    // Queued signals, not functors posted from the worker: a functor is built
    // on the worker and run here, handed over through locks inside Qt that the
    // thread checker cannot see. The result itself is handed over by the join.
    connect(
        this, &StagingPass::WorkerProgress, this,
        [this](int percent) { desktop_.SetBusyProgress(percent); }, Qt::QueuedConnection);
    connect(this, &StagingPass::WorkerDone, this, &StagingPass::OnStaged, Qt::QueuedConnection);
}

StagingPass::~StagingPass() {
    stopRequested_ = true;
    JoinWorker();
}

bool StagingPass::NeedsStaging(const SourceItem& item) {
    return item.needsStaging && !(item.staged && QFileInfo(item.stagedFile).isFile());
}

bool StagingPass::Needed(const std::vector<int>& rows) const {
    return std::any_of(rows.begin(), rows.end(), [this](int row) {
        const SourceItem* item = model_.Item(row);
        return item && NeedsStaging(*item);
    });
}

void StagingPass::Begin(const std::vector<int>& rows) {
    waiting_.clear();
    for (int row : rows) {
        const SourceItem* item = model_.Item(row);
        if (item && NeedsStaging(*item))
            waiting_.emplace_back(model_.index(row, 0));
    }
    stopRequested_ = false;
    active_ = true;
    desktop_.SetMainWindowEnabled(false);
    StageNext();
}

void StagingPass::StageNext() {
    while (!waiting_.empty() && !waiting_.front().isValid())
        waiting_.pop_front();
    if (waiting_.empty()) {
        Finish(false);
        return;
    }
    current_ = waiting_.front();
    waiting_.pop_front();
    const int row = current_.row();
    const SourceItem item = *model_.Item(row);
    desktop_.ScrollRowIntoView(row);
    SetRow(JobState::Staging, tr("Loading..."));
    desktop_.OpenBusyDialog(LoadingText(item));
    // The worker owns its copies; besides its result it only signals this
    // object, which joins it before it goes.
    workerResult_ = WorkerResult();
    worker_ = std::thread([this, item, stager = stager_] {
        WorkerResult& result = workerResult_;
        result.outcome = stager(item, &result.stagedFile, &result.message, [this](int percent) {
            emit WorkerProgress(percent, QPrivateSignal());
            return !stopRequested_;
        });
        emit WorkerDone(QPrivateSignal());
    });
}

void StagingPass::OnStaged() {
    JoinWorker(); // it has delivered its result: nothing is left for it to do
    const auto& [outcome, stagedFile, message] = workerResult_;
    SourceItem* item = current_.isValid() ? model_.Item(current_.row()) : nullptr;
    if (item) {
        item->staged = outcome == StageOutcome::Staged;
        if (item->staged) {
            item->stagedFile = stagedFile;
            SetRow(JobState::Waiting, tr("Loading OK"));
        } else if (outcome == StageOutcome::Cancelled || stopRequested_) {
            SetRow(JobState::Cancelled, message);
        } else {
            SetRow(JobState::Failed, tr("Error: %1").arg(message));
        }
    }
    if (stopRequested_) {
        Finish(true);
        return;
    }
    StageNext();
}

void StagingPass::Finish(bool cancelled) {
    waiting_.clear();
    current_ = QPersistentModelIndex();
    active_ = false;
    desktop_.CloseBusyDialog();
    desktop_.SetMainWindowEnabled(true);
    emit Ended(cancelled);
}

void StagingPass::SetRow(JobState state, const QString& status) {
    model_.SetJob(current_.row(), {state, status, {}});
    ConversionJob staged;
    staged.row = current_;
    staged.state = state;
    staged.status = status;
    if (state == JobState::Failed)
        staged.endCause = JobEndCause::StagingFailed;
    emit RowChanged(staged);
}

void StagingPass::JoinWorker() {
    if (worker_.joinable())
        worker_.join();
}
