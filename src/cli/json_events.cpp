/*
 * Turns a conversion controller's signals into JSON lines on standard output, one compact object
 * per event, each stamped with its "event" name and the seconds counted on clock_ since
 * construction. Follow must run before the batch starts: it stores the batch format, the join flag
 * and the dry-run flag that Planned, Changed and Summary read, and it connects the signals. A
 * running job's progress is not written at once. Changed keeps it in pendingProgress_, and the
 * next overall-progress signal adds the batch percent and writes it; any other event first writes
 * a waiting progress line, so lines keep the order of what happened. Summary closes the stream
 * with the rows of the model counted by state.
 */
#include "cli/json_events.h"

#include "app/output_format.h"
#include "convert/conversion_controller.h"
#include "convert/output_settling.h"
#include "engine/command_line.h"
#include "media/source_list_model.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// A script may act on a line at once; more than two a second per job says
// nothing more and only floods the pipe.
constexpr qint64 kProgressIntervalMs = 500;

// The five end states: only these make Changed write an "ended" line and forget the job's throttle
// time.
bool Ended(JobState state) {
    return state == JobState::Succeeded || state == JobState::Incomplete ||
           state == JobState::Failed || state == JobState::Skipped || state == JobState::Cancelled;
}

// The kind of reason an ended job has, for scripts: from its state, and where
// that does not tell, from its cause. Empty for a job that succeeded.
const char* ReasonCode(const ConversionJob& job) {
    // Incomplete and Cancelled say all by their state. Failed and Skipped fall through to
    // endCause. Every other state, Succeeded among them, gives "". For example, Skipped with
    // OutputTaken gives "exists".
    switch (job.state) {
    case JobState::Incomplete:
        return "source_ends_early";
    case JobState::Cancelled:
        return "cancelled";
    case JobState::Failed:
    case JobState::Skipped:
        break;
    default:
        return "";
    }
    switch (job.endCause) {
    case JobEndCause::OutputTaken:
        return "exists";
    case JobEndCause::TargetIsSource:
        return "target_is_source";
    case JobEndCause::OutputUnusable:
        return "output_unusable";
    case JobEndCause::NoVideo:
        return "no_video";
    case JobEndCause::RunFailed:
        return "engine_failed";
    case JobEndCause::JoinFailed:
        return "join_failed";
    case JobEndCause::LeftOutOfJoin:
        return "left_out_of_join";
    case JobEndCause::StagingFailed:
        return "staging_failed";
    // No cause recorded, for a failed or skipped job, reports "other".
    case JobEndCause::None:
        break;
    }
    return "other";
}

} // namespace

const char* JobStateName(JobState state) {
    switch (state) {
    case JobState::None:
        return "none";
    case JobState::Waiting:
        return "waiting";
    case JobState::Staging:
        return "staging";
    case JobState::Running:
        return "running";
    case JobState::Succeeded:
        return "succeeded";
    case JobState::Incomplete:
        return "incomplete";
    case JobState::Failed:
        return "failed";
    case JobState::Skipped:
        return "skipped";
    case JobState::Cancelled:
        return "cancelled";
    }
    // Reached only for a value outside the enumerators listed.
    return "";
}

JsonEventWriter::JsonEventWriter(const SourceListModel& model, QObject* parent)
    : QObject(parent), model_(model), out_(stdout) {
    // The "time" field of every line counts from here.
    clock_.start();
}

void JsonEventWriter::Follow(const ConversionController& controller,
                             const OutputFormat& batchFormat, bool joined, bool dryRun) {
    batchFormat_ = &batchFormat;
    joined_ = joined;
    dryRun_ = dryRun;
    connect(&controller, &ConversionController::JobPlanned, this, &JsonEventWriter::Planned);
    connect(&controller, &ConversionController::JobStarted, this, [this](const ConversionJob& job) {
        Write("started", {{"job", job.id}});
    });
    connect(&controller, &ConversionController::JobChanged, this, &JsonEventWriter::Changed);
    connect(&controller, &ConversionController::OverallProgressChanged, this,
            [this](qint64 done, qint64 total) {
                // Integer percent capped at 100: done 3 of total 8 gives 300 / 8 = 37.
                overallPercent_ = int(std::min<qint64>(100, done * 100 / total));
                FlushProgress();
            });
}

void JsonEventWriter::NotLoaded(const QString& path, const QString& reason) {
    Write("not_loaded", {{"source", QFileInfo(path).absoluteFilePath()}, {"reason", reason}});
}

void JsonEventWriter::Message(const QString& text) {
    Write("message", {{"text", text}});
}

void JsonEventWriter::Summary(int notLoaded, int exitCode) {
    std::map<JobState, int> rows;
    // Every row of the model is counted, including rows whose state is None.
    for (int row = 0; row < model_.rowCount(); ++row)
        ++rows[model_.Job(row).state];
    // A dry run's jobs were planned, none ran.
    const int planned = dryRun_ ? rows[JobState::Succeeded] : 0;
    Write("summary", {{"succeeded", rows[JobState::Succeeded] - planned},
                      {"planned", planned},
                      {"incomplete", rows[JobState::Incomplete]},
                      {"failed", rows[JobState::Failed]},
                      {"skipped", rows[JobState::Skipped]},
                      {"cancelled", rows[JobState::Cancelled]},
                      {"not_loaded", notLoaded},
                      {"exit_code", exitCode}});
}

void JsonEventWriter::Planned(const ConversionJob& job, const CommandLine& command) {
    Write("planned", {{"job", job.id},
                      {"source", Source(job)},
                      {"format", FormatOf(job).id},
                      {"output", FinalOutputPath(job)},
                      {"arguments", QJsonArray::fromStringList(command.arguments())},
                      {"command", command.shellText()}});
}

void JsonEventWriter::Changed(const ConversionJob& job) {
    // Progress is throttled per job id: with a line at 0 ms, a change at 400 ms is dropped and one
    // at 600 ms is kept.
    if (job.state == JobState::Running && job.position >= 0) {
        const qint64 now = clock_.elapsed();
        const auto last = lastProgress_.find(job.id);
        if (last != lastProgress_.end() && now - last->second < kProgressIntervalMs)
            return;
        lastProgress_[job.id] = now;
        // The batch's percent that this progress moves is told next: the line waits for it.
        pendingProgress_ = QJsonObject{
            {"job", job.id}, {"percent", job.percent}, {"position", double(job.position) / 1000}};
        return;
    }
    if (!Ended(job.state))
        return;
    // An ended job no longer needs its throttle time.
    lastProgress_.erase(job.id);
    const bool succeeded = job.state == JobState::Succeeded;
    // A joined batch's sources end with intermediate files; only its joined run writes.
    // A source that ends early leaves what was converted of it.
    const bool writes = !joined_ || !job.row.isValid();
    const QJsonArray outputs = writes ? QJsonArray::fromStringList(job.outputFiles) : QJsonArray();
    // Where the Documents fallback, asked for, put an output its folder could not take.
    const QString documentsFolder = job.documentsBecause.isEmpty() || job.outputPath.isEmpty()
                                        ? QString()
                                        : QFileInfo(job.outputPath).absolutePath();
    Write("ended", {{"job", job.id},
                    {"source", Source(job)},
                    {"state", dryRun_ && succeeded ? "planned" : JobStateName(job.state)},
                    {"reason", succeeded ? QString() : job.status},
                    {"reason_code", ReasonCode(job)},
                    {"status", job.status},
                    {"outputs", outputs},
                    {"output_exists", job.outputExists},
                    {"documents_folder", documentsFolder}});
}

QJsonValue JsonEventWriter::Source(const ConversionJob& job) const {
    // A job without a valid row, such as a joined run, or a row without an item, gives JSON null.
    const SourceItem* item = job.row.isValid() ? model_.Item(job.row.row()) : nullptr;
    return item ? QJsonValue(item->path) : QJsonValue(QJsonValue::Null);
}

const OutputFormat& JsonEventWriter::FormatOf(const ConversionJob& job) const {
    // batchFormat_ is set by Follow, which must have run before any job without its own format is
    // asked about.
    return job.format ? *job.format : *batchFormat_;
}

void JsonEventWriter::FlushProgress() {
    if (!pendingProgress_)
        return;
    // The pending line is emptied before writing, so each progress line is written once.
    QJsonObject fields = *std::exchange(pendingProgress_, std::nullopt);
    fields.insert(QStringLiteral("overall"), overallPercent_);
    WriteLine("progress", fields);
}

void JsonEventWriter::Write(const char* event, QJsonObject fields) {
    // Nothing that happened after a progress line is told before it.
    FlushProgress();
    WriteLine(event, std::move(fields));
}

void JsonEventWriter::WriteLine(const char* event, QJsonObject fields) {
    fields.insert(QStringLiteral("event"), QLatin1String(event));
    fields.insert(QStringLiteral("time"), double(clock_.elapsed()) / 1000);
    // Compact JSON holds no line breaks, so each event is exactly one line. The flush lets a
    // reading script see the line at once.
    out_ << QJsonDocument(fields).toJson(QJsonDocument::Compact) << '\n';
    out_.flush();
}
