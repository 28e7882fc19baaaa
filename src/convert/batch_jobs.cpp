/*
 * Keeps the open batch's jobs in rising id order, so lookups can binary-search them, and keeps the
 * ids of ended runs in the order they ended. Open and AddRowless keep that order and keep nextId_
 * above every id. Update is the one writer of a job's row and of Changed, and CancelActive goes
 * through it.
 */
#include "convert/batch_jobs.h"

#include "media/source_list_model.h"
#include "platform/folders.h"

#include <algorithm>

namespace {

// Ids rise along the list (Open takes them in order, AddRowless appends the
// next): a batch of many thousand jobs looks each one up many times.
template <typename Jobs> auto FindIn(Jobs& jobs, int jobId) -> decltype(&jobs.front()) {
    // This needs the jobs sorted by id. With ids 3, 5, 8, jobId 5 finds the second job, while
    // jobId 4 lands on 5 and the id test below gives null.
    const auto found =
        std::lower_bound(jobs.begin(), jobs.end(), jobId,
                         [](const ConversionJob& job, int id) { return job.id < id; });
    return found == jobs.end() || found->id != jobId ? nullptr : &*found;
}

} // namespace

void BatchJobs::Open(std::vector<ConversionJob> jobs) {
    jobs_ = std::move(jobs);
    ended_.clear();
    // nextId_ only rises: after a batch up to id 8 the next id is 9 or more, whatever ids a later
    // batch holds.
    for (const ConversionJob& job : jobs_)
        nextId_ = std::max(nextId_, job.id + 1);
}

ConversionJob& BatchJobs::AddRowless() {
    ConversionJob& job = jobs_.emplace_back();
    job.id = nextId_++;
    return job;
}

std::vector<ConversionJob> BatchJobs::TakeAll() {
    std::vector<ConversionJob> taken = std::move(jobs_);
    jobs_.clear();
    ended_.clear();
    return taken;
}

QString BatchJobs::FirstOutputOnDisk() const {
    // Jobs are tried earliest-ended first, and one with an empty output path is passed over
    // without asking the disk.
    for (int jobId : ended_) {
        const ConversionJob* job = Find(jobId);
        if (job && !job->outputPath.isEmpty() && platform::FileExists(job->outputPath))
            return job->outputPath;
    }
    return {};
}

ConversionJob* BatchJobs::Find(int jobId) {
    return FindIn(jobs_, jobId);
}

const ConversionJob* BatchJobs::Find(int jobId) const {
    return FindIn(jobs_, jobId);
}

void BatchJobs::Update(ConversionJob& job, JobState state, const QString& status) {
    job.state = state;
    job.status = status;
    // A rowless job changes only itself and is still told through Changed.
    if (job.row.isValid()) {
        const int row = job.row.row();
        model_.SetJob(row, {state, status, job.outputFiles});
        model_.Item(row)->outputPath = job.outputPath;
    }
    emit Changed(job);
}

void BatchJobs::CancelActive(const std::vector<int>& alsoEnded) {
    const QString cancelled = tr("Cancelled");
    for (ConversionJob& job : jobs_) {
        // A job neither running, listed nor waiting is skipped, so a finished job keeps its state
        // and output.
        const bool told = job.state == JobState::Running ||
                          std::find(alsoEnded.begin(), alsoEnded.end(), job.id) != alsoEnded.end();
        if (!told && job.state != JobState::Waiting)
            continue;
        // The path is cleared before Update so that the row's item loses the output too.
        job.outputPath.clear();
        Update(job, JobState::Cancelled, told ? cancelled : job.status);
    }
}
