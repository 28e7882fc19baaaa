#pragma once

#include "convert/conversion_job.h"

#include <QObject>
#include <QString>
#include <vector>

class SourceListModel;

// The jobs of the open batch and the one place a job's row is written: its state
// and status go to the row's job state and Status column, its output to the
// row's item, and every change is told through Changed. A job is known by its
// id, unique across batches.
class BatchJobs : public QObject {
    Q_OBJECT

public:
    explicit BatchJobs(SourceListModel& model, QObject* parent = nullptr)
        : QObject(parent), model_(model) {}

    // The id the next job made takes; ids are never given twice.
    int NextId() const { return nextId_; }
    // A new batch's jobs, their ids rising from NextId() on; none has ended yet.
    void Open(std::vector<ConversionJob> jobs);
    // A job of no row (a run Convert to One adds); it takes a fresh id.
    ConversionJob& AddRowless();
    // Hands the jobs over as they stand and leaves none.
    std::vector<ConversionJob> TakeAll();

    bool IsEmpty() const { return jobs_.empty(); }
    std::vector<ConversionJob>& all() { return jobs_; }
    const std::vector<ConversionJob>& all() const { return jobs_; }
    // Null when no job of the batch has the id.
    ConversionJob* Find(int jobId);
    const ConversionJob* Find(int jobId) const;

    void Update(ConversionJob& job, JobState state, const QString& status);
    // Cancel: every job running, and every one of alsoEnded (a join's sources,
    // ended with it whatever their own runs did), says "Cancelled"; a job still
    // waiting is cancelled keeping its empty status. None keeps an output.
    void CancelActive(const std::vector<int>& alsoEnded);

    // A job's run has ended and been judged; the runs that ended before it no
    // longer count when forgotten (a join starting).
    void MarkEnded(int jobId) { ended_.push_back(jobId); }
    void ForgetEnded() { ended_.clear(); }
    // The output, still on disk, of the first of them to end that wrote one;
    // "" when none did.
    QString FirstOutputOnDisk() const;

signals:
    void Changed(const ConversionJob& job);

private:
    SourceListModel& model_;
    std::vector<ConversionJob> jobs_;
    std::vector<int> ended_; // ids, in the order their runs ended
    int nextId_ = 1;
};
