#include "engine/engine_run.h"

#include "engine/command_line.h"
#include "engine/output_line.h"

#include <QSocketNotifier>
#include <algorithm>
#include <vector>

namespace {

// How the priorities a person picks map to nice values.
int NicenessOf(RunPriority priority) {
    switch (priority) {
    case RunPriority::High:
        return -10;
    case RunPriority::AboveNormal:
        return -5;
    case RunPriority::Normal:
        break;
    case RunPriority::BelowNormal:
        return 10;
    case RunPriority::Idle:
        return 19;
    }
    return 0;
}

} // namespace

// One child of a run and what it has told.
struct EngineRun::Child {
    std::unique_ptr<platform::ChildProcess> process;
    // They go before the child that owns their descriptors.
    std::unique_ptr<QSocketNotifier> outputNotifier;
    std::unique_ptr<QSocketNotifier> endNotifier;
    LineSplitter splitter;
    ConsoleRecord console;
    RunEnd end;
    qint64 startOnClock = 0;
    qint64 outputPosition = -1; // the last it told; -1 before any
    bool told = false;
};

std::unique_ptr<EngineRun> EngineRun::Start(const std::vector<CommandLine>& commands,
                                            const QString& workingDir, unsigned durationSeconds,
                                            RunPriority priority, QString* error) {
    std::vector<std::unique_ptr<platform::ChildProcess>> processes;
    for (const CommandLine& command : commands) {
        std::unique_ptr<platform::ChildProcess> process = platform::ChildProcess::Start(
            command.arguments(), workingDir, NicenessOf(priority), error);
        if (!process)
            return nullptr; // those started end as they go
        processes.push_back(std::move(process));
    }
    return std::unique_ptr<EngineRun>(new EngineRun(std::move(processes), durationSeconds));
}

std::unique_ptr<EngineRun> EngineRun::Start(const CommandLine& command, const QString& workingDir,
                                            unsigned durationSeconds, RunPriority priority,
                                            QString* error) {
    return Start(std::vector<CommandLine>{command}, workingDir, durationSeconds, priority, error);
}

EngineRun::EngineRun(std::vector<std::unique_ptr<platform::ChildProcess>> processes,
                     unsigned durationSeconds)
    : duration_(durationSeconds) {
    for (std::unique_ptr<platform::ChildProcess>& process : processes) {
        auto child = std::make_unique<Child>();
        Child* each = child.get();
        child->outputNotifier =
            std::make_unique<QSocketNotifier>(process->outputDescriptor(), QSocketNotifier::Read);
        child->endNotifier =
            std::make_unique<QSocketNotifier>(process->endDescriptor(), QSocketNotifier::Read);
        child->process = std::move(process);
        connect(child->outputNotifier.get(), &QSocketNotifier::activated, this, [this, each] {
            // The output can close before the child ends; the end is the child's end.
            if (!ReadAvailable(*each))
                each->outputNotifier->setEnabled(false);
        });
        connect(child->endNotifier.get(), &QSocketNotifier::activated, this,
                [this, each] { OnChildEnded(*each); });
        children_.push_back(std::move(child));
    }
}

EngineRun::~EngineRun() {
    for (const std::unique_ptr<Child>& child : children_) {
        child->outputNotifier.reset();
        child->endNotifier.reset();
    }
}

void EngineRun::Terminate() {
    for (const std::unique_ptr<Child>& child : children_)
        if (child->process)
            child->process->Terminate();
}

void EngineRun::SetPriority(RunPriority priority) {
    for (const std::unique_ptr<Child>& child : children_)
        if (child->process)
            child->process->SetNiceness(NicenessOf(priority));
}

void EngineRun::SetRunStarts(const std::vector<qint64>& milliseconds) {
    for (size_t i = 0; i < children_.size() && i < milliseconds.size(); ++i)
        children_[i]->startOnClock = milliseconds[i];
}

bool EngineRun::ReadAvailable(Child& child) {
    std::vector<char> buffer(LineSplitter::kReadSize);
    for (;;) {
        const qint64 count =
            child.process->ReadAvailableOutput(buffer.data(), qint64(buffer.size()));
        if (count < 0)
            return true;
        if (count == 0)
            return false;
        child.splitter.Feed(QByteArrayView(buffer.data(), count),
                            [this, &child](QByteArrayView line) { HandleLine(child, line); });
    }
}

void EngineRun::HandleLine(Child& child, QByteArrayView line) {
    // A picture is as far as its output has got; the read report tells how far
    // the input has. Those reports are the program's own, not what the engine
    // has to say: the console keeps the rest.
    RunEnd& end = child.end;
    const qint64 readBefore = end.pictures.readMilliseconds();
    const PictureLog::Picture* picture = nullptr;
    if (end.pictures.Take(line, &picture)) {
        if (picture)
            TellProgress(child, picture->milliseconds);
        else if (end.pictures.readMilliseconds() != readBefore)
            TellProgress(child, child.outputPosition);
        return;
    }
    child.console.AppendLine(line);
    qint64 position = 0;
    switch (ReadOutputLine(line, &position)) {
    case OutputLineKind::Ignored:
        return;
    case OutputLineKind::Progress:
        // Reported pictures tell how far the output got on the run's clock; the
        // engine's line may count from its first picture instead.
        if (end.pictures.pictures().empty())
            TellProgress(child, position);
        return;
    case OutputLineKind::Text:
        end.NoteText(QString::fromLocal8Bit(line));
        return;
    }
}

void EngineRun::TellProgress(Child& child, qint64 outputPosition) {
    child.outputPosition = outputPosition;
    child.told = true;
    const qint64 position = Position();
    emit Progress(ProgressPercent(position, duration_), position);
}

qint64 EngineRun::Position() const {
    qint64 position = 0;
    for (size_t i = 0; i < children_.size(); ++i) {
        const Child& child = *children_[i];
        if (!child.told)
            continue;
        const qint64 furthest =
            std::max(child.outputPosition, child.end.pictures.readMilliseconds());
        // A clock that starts before the part is at its start until it gets there.
        qint64 done =
            child.startOnClock > 0 ? std::max<qint64>(0, furthest - child.startOnClock) : furthest;
        // A share is done at the next one's start.
        if (i + 1 < children_.size())
            done = std::clamp<qint64>(done, 0, children_[i + 1]->startOnClock - child.startOnClock);
        position += done;
    }
    return position;
}

void EngineRun::OnChildEnded(Child& child) {
    // What the child wrote is in the pipe already. A program it left running may
    // hold the pipe open, so only what is there now is taken.
    child.outputNotifier->setEnabled(false);
    child.endNotifier->setEnabled(false);
    ReadAvailable(child);
    if (const std::optional<platform::ChildExit> exit = child.process->Exit())
        child.end.exit = *exit;
    child.process.reset(); // ended: released without waiting
    child.end.console = child.console.Text();
    ++endedCount_;
    if (failed_ < 0 && !child.end.Succeeded()) {
        // The job fails with it: the others' work is for nothing.
        const auto found = std::find_if(children_.begin(), children_.end(),
                                        [&child](const auto& c) { return c.get() == &child; });
        failed_ = int(found - children_.begin());
        Terminate();
    }
    if (endedCount_ == int(children_.size()))
        emit Finished(JointEnd());
}

RunEnd EngineRun::JointEnd() const {
    RunEnd end = children_[size_t(std::max(0, failed_))]->end;
    if (children_.size() < 2)
        return end;
    end.console.clear();
    end.pictures = PictureLog();
    for (const std::unique_ptr<Child>& child : children_) {
        end.console += child->end.console;
        end.pictures.Append(child->end.pictures);
        end.inputDamaged = end.inputDamaged || child->end.inputDamaged;
    }
    return end;
}
