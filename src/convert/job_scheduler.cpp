#include "convert/job_scheduler.h"

#include "engine/engine_run.h"

#include <algorithm>

JobScheduler::JobScheduler(Starter starter, QObject* parent)
    : QObject(parent), starter_(std::move(starter)) {}

JobScheduler::~JobScheduler() {
    // Active runs are children and end with this object; the ended ones go first
    // so that their cleanups find their children gone.
    for (auto& [run, cleanup] : reaping_) {
        delete run; // its child is gone once this returns
        cleanup();
    }
}

void JobScheduler::Begin(const std::vector<QueuedJob>& jobs, int slotCount) {
    waiting_.clear();
    total_ = 0;
    for (const QueuedJob& job : jobs) {
        waiting_.push_back({job.id, std::max<qint64>(1, job.weight)});
        total_ += waiting_.back().weight;
    }
    total_ = std::max<qint64>(1, total_);
    done_ = 0;
    slotCount_ = std::max(1, slotCount);
    FillSlots();
}

void JobScheduler::SetSlotCount(int slotCount) {
    slotCount_ = std::max(1, slotCount);
    FillSlots();
}

void JobScheduler::FillSlots() {
    // A job that ends at its start takes no slot; the loop goes on with the next.
    while (!waiting_.empty() && RunCount() < slotCount_)
        StartNext();
    if (waiting_.empty() && running_.empty())
        emit Drained();
}

void JobScheduler::StartNext() {
    // Named, not bound: lambdas below capture the id, which clang 14 refuses
    // for a structured binding.
    const int jobId = waiting_.front().id;
    const qint64 weight = waiting_.front().weight;
    waiting_.pop_front();
    std::unique_ptr<EngineRun> started = starter_(jobId);
    if (!started) {
        CountDone(weight);
        return;
    }
    EngineRun* run = started.release();
    run->setParent(this);
    connect(run, &EngineRun::Progress, this,
            [this, jobId](int percent, qint64 position) { OnProgress(jobId, percent, position); });
    connect(run, &EngineRun::Finished, this,
            [this, jobId](const RunEnd& end) { OnFinished(jobId, end); });
    running_.push_back({jobId, weight, run, 0});
}

void JobScheduler::OnProgress(int jobId, int percent, qint64 position) {
    const auto found = std::find_if(running_.begin(), running_.end(),
                                    [jobId](const Running& r) { return r.jobId == jobId; });
    if (found == running_.end())
        return;
    if (percent >= 0)
        found->percent = std::min(percent, 100);
    emit RunProgress(jobId, percent, position);
    if (percent >= 0)
        EmitOverallProgress();
}

void JobScheduler::OnFinished(int jobId, const RunEnd& end) {
    const auto found = std::find_if(running_.begin(), running_.end(),
                                    [jobId](const Running& r) { return r.jobId == jobId; });
    if (found == running_.end())
        return;
    found->run->deleteLater(); // it is still telling of its end
    const qint64 weight = found->weight;
    running_.erase(found);
    emit RunFinished(jobId, end);
    CountDone(weight);
    FillSlots();
}

void JobScheduler::CountDone(qint64 weight) {
    done_ += weight;
    EmitOverallProgress();
}

void JobScheduler::EmitOverallProgress() {
    qint64 done = done_;
    for (const Running& running : running_)
        done += running.weight * running.percent / 100;
    emit OverallProgressChanged(done, total_);
}

void JobScheduler::Cancel(const std::function<Cleanup(int jobId)>& cleanupOf) {
    for (const Running& running : running_) {
        EngineRun* run = running.run;
        // Its reports belong to no batch any more; its end only lets it go.
        disconnect(run, nullptr, this, nullptr);
        connect(run, &EngineRun::Finished, this, [this, run] { OnReaped(run); });
        reaping_.emplace_back(run, cleanupOf(running.jobId));
        run->Terminate();
    }
    running_.clear();
    waiting_.clear();
}

void JobScheduler::OnReaped(EngineRun* run) {
    const auto found = std::find_if(reaping_.begin(), reaping_.end(),
                                    [run](const auto& entry) { return entry.first == run; });
    if (found == reaping_.end())
        return;
    const Cleanup cleanup = std::move(found->second);
    reaping_.erase(found);
    run->deleteLater(); // it is still telling of its end
    cleanup();
}

int JobScheduler::ClaimedRuns() const {
    int runs = int(waiting_.size());
    for (const Running& running : running_)
        runs += running.run->ChildCount();
    return runs;
}

void JobScheduler::SetPriority(RunPriority priority) {
    for (const Running& running : running_)
        running.run->SetPriority(priority);
}
