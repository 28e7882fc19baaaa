#pragma once

#include "app/convert_settings.h"
#include "engine/console_record.h"
#include "engine/line_splitter.h"
#include "engine/run_end.h"
#include "platform/child_process.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class CommandLine;
class QSocketNotifier;

// One running conversion: one converter, or several side by side that take the
// shares of one job's picks. Each is followed on the event loop of the thread
// that starts it: its console is read as it arrives and its end is noticed as
// it happens, with no thread of its own and no wait. It tells what it learns
// through its two signals, for all of them together.
class EngineRun : public QObject {
    Q_OBJECT

public:
    // Starts the commands side by side in workingDir at the priority.
    // durationSeconds (0 when unknown) turns positions into percents. Null,
    // with *error set, when a child cannot be started; those started are ended.
    static std::unique_ptr<EngineRun> Start(const std::vector<CommandLine>& commands,
                                            const QString& workingDir, unsigned durationSeconds,
                                            RunPriority priority, QString* error);
    static std::unique_ptr<EngineRun> Start(const CommandLine& command, const QString& workingDir,
                                            unsigned durationSeconds, RunPriority priority,
                                            QString* error);

    // Children that still run are ended here; their end is no longer told.
    ~EngineRun() override;

    // Ends the children and whatever they started. Returns at once: Finished
    // follows once they are gone.
    void Terminate();
    void SetPriority(RunPriority priority);
    // Where each command's part of the range starts on its clock
    // (CommandPlan::runStartsOnClockMs): positions count from there, the
    // parts' done milliseconds adding up. Set before the event loop runs again.
    void SetRunStarts(const std::vector<qint64>& milliseconds);
    int ChildCount() const { return int(children_.size()); }

signals:
    // A progress line: percent is 0 to 100, or -1 when the duration is unknown;
    // position is the milliseconds of the range done: the output's, or how
    // far the run has read where it tells (SelectTellingRead) and that is
    // further; the sum of the parts' for several children.
    void Progress(int percent, qint64 position);
    // Every child has ended and is released. Nothing is told after it. With
    // several, the end is the first failed child's, the console all of theirs
    // in order, and the pictures all of theirs in order.
    void Finished(const RunEnd& end);

private:
    struct Child;

    EngineRun(std::vector<std::unique_ptr<platform::ChildProcess>> processes,
              unsigned durationSeconds);
    // Reads what is there now; false once the output is closed.
    bool ReadAvailable(Child& child);
    void HandleLine(Child& child, QByteArrayView line);
    // Tells the output's position of the child, or how far it has read where
    // that is further, with the others'.
    void TellProgress(Child& child, qint64 outputPosition);
    // The milliseconds of the range done, all children's together.
    qint64 Position() const;
    void OnChildEnded(Child& child);
    RunEnd JointEnd() const;

    std::vector<std::unique_ptr<Child>> children_;
    const unsigned duration_;
    int endedCount_ = 0;
    // The child whose failure ended the run; -1 while none failed.
    int failed_ = -1;
};
