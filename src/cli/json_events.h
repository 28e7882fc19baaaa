#pragma once

#include "convert/conversion_job.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QObject>
#include <QTextStream>
#include <map>
#include <optional>

class CommandLine;
class ConversionController;
class SourceListModel;
struct OutputFormat;

// convert --json: one JSON object per line on standard output for each event
// of a batch, for scripts to read. Its field names are a promise (listed in
// quillmore-cli(1)): fields may be added, none renamed or dropped.
class JsonEventWriter : public QObject {
    Q_OBJECT

public:
    explicit JsonEventWriter(const SourceListModel& model, QObject* parent = nullptr);

    // Tells the batches of the controller. batchFormat is the chooser's entry
    // the jobs without a format of their own take; joined says the batch
    // writes one file for all sources (only that run's end names an output).
    void Follow(const ConversionController& controller, const OutputFormat& batchFormat,
                bool joined, bool dryRun);

    void NotLoaded(const QString& path, const QString& reason);
    void Message(const QString& text);
    // The last line: how the rows ended, and the command's exit code.
    void Summary(int notLoaded, int exitCode);

private:
    void Planned(const ConversionJob& job, const CommandLine& command);
    void Changed(const ConversionJob& job);
    QJsonValue Source(const ConversionJob& job) const;
    const OutputFormat& FormatOf(const ConversionJob& job) const;
    // Writes the progress line waiting for the batch's percent, if any.
    void FlushProgress();
    void Write(const char* event, QJsonObject fields);
    void WriteLine(const char* event, QJsonObject fields);

    const SourceListModel& model_;
    const OutputFormat* batchFormat_ = nullptr;
    bool joined_ = false;
    bool dryRun_ = false;
    QTextStream out_;
    QElapsedTimer clock_;
    int overallPercent_ = 0;
    std::optional<QJsonObject> pendingProgress_;
    std::map<int, qint64> lastProgress_; // job id -> clock_ time of its last progress line
};

// The name of a job state in the JSON lines.
const char* JobStateName(JobState state);
