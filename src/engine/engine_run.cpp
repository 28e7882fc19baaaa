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

std::unique_ptr<EngineRun> EngineRun::Start(const CommandLine& command, const QString& workingDir,
                                            unsigned durationSeconds, RunPriority priority,
                                            QString* error) {
    std::unique_ptr<platform::ChildProcess> process =
        platform::ChildProcess::Start(command.arguments(), workingDir, NicenessOf(priority), error);
    if (!process)
        return nullptr;
    return std::unique_ptr<EngineRun>(new EngineRun(std::move(process), durationSeconds));
}

EngineRun::EngineRun(std::unique_ptr<platform::ChildProcess> process, unsigned durationSeconds)
    : process_(std::move(process)), outputNotifier_(std::make_unique<QSocketNotifier>(
                                        process_->outputDescriptor(), QSocketNotifier::Read)),
      endNotifier_(
          std::make_unique<QSocketNotifier>(process_->endDescriptor(), QSocketNotifier::Read)),
      duration_(durationSeconds) {
    connect(outputNotifier_.get(), &QSocketNotifier::activated, this, [this] {
        // The output can close before the child ends; the end is the child's end.
        if (!ReadAvailable())
            outputNotifier_->setEnabled(false);
    });
    connect(endNotifier_.get(), &QSocketNotifier::activated, this, &EngineRun::OnChildEnded);
}

EngineRun::~EngineRun() {
    // The notifiers go before the child that owns their descriptors.
    outputNotifier_.reset();
    endNotifier_.reset();
}

void EngineRun::Terminate() {
    if (process_)
        process_->Terminate();
}

void EngineRun::SetPriority(RunPriority priority) {
    if (process_)
        process_->SetNiceness(NicenessOf(priority));
}

bool EngineRun::ReadAvailable() {
    std::vector<char> buffer(LineSplitter::kReadSize);
    for (;;) {
        const qint64 count = process_->ReadAvailableOutput(buffer.data(), qint64(buffer.size()));
        if (count < 0)
            return true;
        if (count == 0)
            return false;
        splitter_.Feed(QByteArrayView(buffer.data(), count),
                       [this](QByteArrayView line) { HandleLine(line); });
    }
}

void EngineRun::HandleLine(QByteArrayView line) {
    // A picture is as far as its output has got; the read report tells how far
    // the input has. Those reports are the program's own, not what the engine
    // has to say: the console keeps the rest.
    const qint64 readBefore = end_.pictures.readMilliseconds();
    const PictureLog::Picture* picture = nullptr;
    if (end_.pictures.Take(line, &picture)) {
        if (picture)
            TellProgress(picture->milliseconds);
        else if (end_.pictures.readMilliseconds() != readBefore)
            TellProgress(outputPosition_);
        return;
    }
    console_.AppendLine(line);
    qint64 position = 0;
    switch (ReadOutputLine(line, &position)) {
    case OutputLineKind::Ignored:
        return;
    case OutputLineKind::Progress:
        // Reported pictures tell how far the output got on the run's clock; the
        // engine's line may count from its first picture instead.
        if (end_.pictures.pictures().empty())
            TellProgress(position);
        return;
    case OutputLineKind::Text:
        end_.NoteText(QString::fromLocal8Bit(line));
        return;
    }
}

void EngineRun::TellProgress(qint64 outputPosition) {
    outputPosition_ = outputPosition;
    const qint64 furthest = std::max(outputPosition, end_.pictures.readMilliseconds());
    // A clock that starts before the range is at its start until it gets there.
    const qint64 position =
        rangeStart_ > 0 ? std::max<qint64>(0, furthest - rangeStart_) : furthest;
    emit Progress(ProgressPercent(position, duration_), position);
}

void EngineRun::OnChildEnded() {
    // What the child wrote is in the pipe already. A program it left running may
    // hold the pipe open, so only what is there now is taken.
    outputNotifier_->setEnabled(false);
    endNotifier_->setEnabled(false);
    ReadAvailable();
    if (const std::optional<platform::ChildExit> exit = process_->Exit())
        end_.exit = *exit;
    process_.reset(); // ended: released without waiting
    end_.console = console_.Text();
    emit Finished(end_);
}
