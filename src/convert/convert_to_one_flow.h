#pragma once

#include "convert/convert_to_one_job.h"
#include "convert/run_outcome.h"
#include "engine/command_line.h"

#include <QCoreApplication>
#include <QString>
#include <vector>

class BatchJobs;
class FormatCatalog;
class OutputPlanner;
class SourceListModel;
struct ConversionJob;

// Takes one Convert to One command through its phases. With NormalizeFile the
// batch's jobs first normalise every source into an intermediate of one format,
// then one more run, of no row, joins the list of them (or of the sources
// themselves) into the target, and last the joined file's tracks are measured
// against the sources' length, as a join that lost a track or froze its picture
// is no success. The controller runs the jobs and says when a phase ends; this
// decides what each phase holds and what the rows of the join show.
class ConvertToOneFlow {
    Q_DECLARE_TR_FUNCTIONS(ConvertToOneFlow)

public:
    ConvertToOneFlow(const QString& targetPath, ConvertSettings& settings, BatchJobs& jobs,
                     OutputPlanner& planner);
    // The suspended settings come back and every temporary file goes, whichever
    // way the command ends.
    ~ConvertToOneFlow();
    ConvertToOneFlow(const ConvertToOneFlow&) = delete;
    ConvertToOneFlow& operator=(const ConvertToOneFlow&) = delete;

    const QString& targetPath() const { return join_.targetPath; }

    // Once the queue is built: the batch's jobs are the parts of the join. With
    // NormalizeFile the settings that crop, turn or cut rest until the join.
    void Prepare(OutputFormat& target, const SourceListModel& model, const FormatCatalog& catalog);
    // What the batch's jobs convert to: the intermediates' format, or the
    // target's when the join reads the sources themselves.
    OutputFormat* BatchFormat() const;
    bool Normalising() const { return join_.phase == ConvertToOneJob::Normalising; }
    bool Combining() const { return join_.phase == ConvertToOneJob::Combining; }
    bool Checking() const { return join_.phase == ConvertToOneJob::Checking; }
    // The progress window's first status line.
    QString StartText() const;

    // The joined run and what it reads and writes; null for every other job.
    bool IsJoinedRun(const ConversionJob& job) const;
    const SourceItem* JoinedItem() const { return join_.joinedItem.get(); }
    OutputFormat* TargetFormat() const { return join_.targetFormat; }
    // The source whose dates the joined file takes: the first of the join.
    const SourceItem& DateSource() const { return join_.parts.front().source; }

    // A source as its normalising run reads it: with the track of the join its
    // file lacks made up, silence of its length or a black picture of the
    // intermediates' size (also in place of a cover), and its sound fitted to
    // its picture's length. A source of unknown length is read as it is.
    void PreparePart(SourceMedia& source, JobRequest& request) const;
    // A normalising run succeeded: its intermediate goes into the join. Returns
    // the status of its row.
    QString Normalised(const ConversionJob& job);
    // The joined run's state and status are shown on every row of the join, and
    // its file is their output when it wrote one.
    void ShowOnParts(const ConversionJob& joined);

    // The normalising pass is over, or was never needed: the list is written,
    // the target claimed and the joined run made. Returns its job's id, or 0 with
    // *message saying why the command ends.
    int StartCombining(bool replaceConfirmed, QString* message);
    // The jobs of the sources still in the join, in queue order.
    std::vector<int> PartJobIds() const;
    int JoinedJobId() const { return join_.joinedJobId; }
    // What the joined file does to a file of its name (a TargetExistsOpt value).
    IfTargetExists TargetPolicy() const { return targetPolicy_; }

    // The joined run wrote its file: true when its tracks are to be measured
    // before it is judged, as when every source's length is known.
    bool AwaitCheck(const JobRequest& joinedRequest);
    bool CheckPending() const { return checkPending_; }
    // The runs that measure the joined file's tracks, one per track: their jobs.
    std::vector<int> StartChecking();
    bool IsCheckRun(const ConversionJob& job) const;
    CommandLine CheckCommand(const ConversionJob& job, const QString& enginePath) const;
    // A measuring run ended: its last position is where its track ends.
    void TrackMeasured(const ConversionJob& job, const RunEnd& end);
    // The joined file succeeded when each of its tracks lasts as long as its
    // parts' tracks together, within half a second. Else it holds what its
    // parts gave, as far as can be told: it stays, incomplete, with the reason.
    RunVerdict CheckVerdict() const;

private:
    struct TrackCheck {
        int jobId = 0;
        bool video = false;
        qint64 measured = -1; // milliseconds; -1 when the file has no such track
    };

    std::vector<const SourceMedia*> Sources() const;
    // What the joined run wrote: in its work place until the check is over.
    QString JoinedOutput() const;

    ConvertToOneJob join_;
    ConvertSettings& settings_;
    BatchJobs& jobs_;
    OutputPlanner& planner_;
    IfTargetExists targetPolicy_ = IfTargetExists::Rename;
    bool checkPending_ = false;
    ConvertedRange checkedRange_; // of the joined run
    std::vector<TrackCheck> checks_;
};
