#pragma once

#include "app/convert_settings.h"
#include "engine/console_record.h"
#include "engine/line_splitter.h"
#include "engine/run_end.h"
#include "platform/child_process.h"

#include <QObject>
#include <QString>
#include <memory>

class CommandLine;
class QSocketNotifier;

// One running converter, followed on the event loop of the thread that starts it:
// its console is read as it arrives and its end is noticed as it happens, with no
// thread of its own and no wait. It tells what it learns through its two signals.
class EngineRun : public QObject {
    Q_OBJECT

public:
    // Starts the command in workingDir at the priority. durationSeconds (0
    // when unknown) turns positions into percents. Null, with *error set, when the
    // child cannot be started.
    static std::unique_ptr<EngineRun> Start(const CommandLine& command, const QString& workingDir,
                                            unsigned durationSeconds, RunPriority priority,
                                            QString* error);

    // A child that still runs is ended here; its end is no longer told.
    ~EngineRun() override;

    // Ends the child and whatever it started. Returns at once: Finished follows
    // once the child is gone.
    void Terminate();
    void SetPriority(RunPriority priority);
    // Where the range starts on the run's clock (CommandPlan::rangeStartOnClockMs):
    // its positions and percents count from there. Set before the event loop
    // runs again.
    void SetRangeStart(qint64 milliseconds) { rangeStart_ = milliseconds; }

signals:
    // A progress line: percent is 0 to 100, or -1 when the duration is unknown;
    // position is the milliseconds of the range done: the output's, or how
    // far the run has read where it tells (SelectTellingRead) and that is
    // further.
    void Progress(int percent, qint64 position);
    // The child has ended and is released. Nothing is told after it.
    void Finished(const RunEnd& end);

private:
    EngineRun(std::unique_ptr<platform::ChildProcess> process, unsigned durationSeconds);
    // Reads what is there now; false once the output is closed.
    bool ReadAvailable();
    void HandleLine(QByteArrayView line);
    // Tells the output's position, or how far the run has read where that is
    // further.
    void TellProgress(qint64 outputPosition);
    void OnChildEnded();

    std::unique_ptr<platform::ChildProcess> process_;
    std::unique_ptr<QSocketNotifier> outputNotifier_;
    std::unique_ptr<QSocketNotifier> endNotifier_;
    LineSplitter splitter_;
    ConsoleRecord console_;
    const unsigned duration_;
    qint64 rangeStart_ = 0;
    qint64 outputPosition_ = -1; // the last the run told; -1 before any
    RunEnd end_;
};
