#include "media/add_source_batch.h"

#include "media/add_source_file.h"
#include "media/source_list_model.h"
#include "platform/file_system.h"

#include <QFileInfo>
#include <QHash>
#include <QThread>
#include <algorithm>

namespace {

constexpr int kMaxThreads = 8;
constexpr size_t kListedFailures = 30;

} // namespace

AddSourceBatch::AddSourceBatch(SourceListModel& list, const MediaProbe& probe,
                               int requestAudioIndex, QObject* parent)
    : QObject(parent), list_(list), probe_(probe), requestAudioIndex_(requestAudioIndex),
      threadCount_(std::clamp(QThread::idealThreadCount(), 1, kMaxThreads)) {
    // A queued signal, not a functor posted from a worker: the functor would be
    // built on the worker and run here, handed over through locks inside Qt that
    // the thread checker cannot see.
    connect(this, &AddSourceBatch::SlotSettled, this, &AddSourceBatch::AppendReadyRows,
            Qt::QueuedConnection);
}

AddSourceBatch::~AddSourceBatch() {
    for (size_t i = 0; i < slots_.size(); ++i)
        dropped_[i] = true;
    // Bounded: a dropped in-process probe ends at its next read, an engine probe
    // with the engine's run on one regular file.
    for (std::thread& worker : workers_)
        worker.join();
}

void AddSourceBatch::SetThreadCount(int threads) {
    threadCount_ = std::clamp(threads, 1, kMaxThreads);
}

QString AddSourceBatch::ProgressText(int number, int total, const QString& path) {
    return tr("[%1/%2] Adding file %3...").arg(number).arg(total).arg(QFileInfo(path).fileName());
}

void AddSourceBatch::Start(const QStringList& paths, const QStringList& unnamable,
                           const QSet<QString>& searched) {
    Q_ASSERT(!running_ && slots_.empty());
    running_ = true;
    for (const QString& name : unnamable)
        failedFiles_.push_back({name, NameNotUtf8Reason()});
    paths_ = paths;
    searched_ = searched;
    slots_ = std::vector<Slot>(static_cast<size_t>(paths.size()));
    dropped_ = std::make_unique<std::atomic<bool>[]>(paths.size());
    // A path already in the list, or earlier in this batch, is not probed: the
    // list refuses it when its turn comes.
    QHash<QString, QString> firstPaths; // by key
    for (qsizetype i = 0; i < paths.size(); ++i) {
        Slot& slot = slots_[i];
        slot.key = platform::FileKey(paths[i]);
        slot.item = NewSourceItem(paths[i]);
        const SourceItem* listed = list_.paths().Find(slot.key);
        const QString earlier = listed ? listed->path : firstPaths.value(slot.key);
        if (!earlier.isEmpty()) {
            slot.state = State::Duplicate;
            if (platform::PathKey(earlier) != platform::PathKey(paths[i]))
                slot.sameFileAs = earlier;
            continue;
        }
        firstPaths.insert(slot.key, paths[i]);
        toProbe_.push_back(static_cast<int>(i));
    }
    // Plain threads: everything above is written before they start.
    const size_t threads = std::min(toProbe_.size(), static_cast<size_t>(threadCount_));
    for (size_t t = 0; t < threads; ++t) {
        workers_.emplace_back([this] {
            for (size_t next = nextToProbe_++; next < toProbe_.size(); next = nextToProbe_++)
                ProbeSlot(toProbe_[next]);
        });
    }
    if (!paths.isEmpty()) {
        emit Progress(1, static_cast<int>(paths.size()),
                      ProgressText(1, static_cast<int>(paths.size()), paths[0]));
    }
    // Rows that need no probe (duplicates), and the end of an empty batch, come
    // from the event loop as every other row does.
    emit SlotSettled(QPrivateSignal());
}

// On a worker.
void AddSourceBatch::ProbeSlot(int index) {
    if (dropped_[index])
        return;
    Slot& slot = slots_[index];
    QString reason;
    const MediaProbe::Outcome outcome = probe_.Probe(*slot.item, &dropped_[index], &reason);
    slot.reason = reason;
    // Released last: whoever sees the new state sees the item and the reason too.
    State state = State::Failed;
    switch (outcome) {
    case MediaProbe::Outcome::Loaded:
        state = State::Loaded;
        break;
    case MediaProbe::Outcome::NotMedia:
        state = State::NotMedia;
        break;
    case MediaProbe::Outcome::CdAudioFailed:
        state = State::CdAudioFailed;
        break;
    case MediaProbe::Outcome::Failed:
        break;
    }
    slot.state.store(state, std::memory_order_release);
    emit SlotSettled(QPrivateSignal());
}

void AddSourceBatch::AppendReadyRows() {
    const int total = static_cast<int>(slots_.size());
    while (running_) {
        if (next_ < total) {
            Slot& slot = slots_[next_];
            if (slot.state.load(std::memory_order_acquire) == State::Waiting)
                return;
            Conclude(slot, paths_[next_]);
            ++next_;
        }
        if (cancelRequested_ || next_ == total) {
            Finish();
            return;
        }
        emit Progress(next_ + 1, total, ProgressText(next_ + 1, total, paths_[next_]));
    }
}

void AddSourceBatch::Conclude(Slot& slot, const QString& path) {
    switch (slot.state.load(std::memory_order_acquire)) {
    case State::Loaded:
        // The list may have changed meanwhile: its own rule decides.
        if (!list_.paths().Contains(slot.key))
            list_.AppendSourceRow(std::move(slot.item), requestAudioIndex_, slot.key);
        break;
    case State::NotMedia:
        if (searched_.contains(path)) {
            ++leftOut_;
            break;
        }
        failedFiles_.push_back({path, slot.reason});
        break;
    case State::CdAudioFailed:
        cdAudioFailed_ = true;
        [[fallthrough]];
    case State::Failed:
        failedFiles_.push_back({path, slot.reason});
        break;
    case State::Duplicate:
        if (!slot.sameFileAs.isEmpty())
            sameFiles_.push_back({path, slot.sameFileAs});
        break;
    case State::Waiting:
        break;
    }
    slot.item.reset();
}

void AddSourceBatch::Cancel() {
    if (!running_ || cancelRequested_)
        return;
    cancelRequested_ = true;
    for (size_t i = next_ + 1; i < slots_.size(); ++i)
        dropped_[i] = true;
}

void AddSourceBatch::Finish() {
    running_ = false;
    for (size_t i = next_; i < slots_.size(); ++i)
        dropped_[i] = true;
    emit Finished();
}

QString AddSourceBatch::SameFilesMessage() const {
    QString message;
    for (size_t i = 0; i < sameFiles_.size() && i < kListedFailures; ++i) {
        message += tr("%1 is listed once: same file as %2\n")
                       .arg(sameFiles_[i].path, sameFiles_[i].listedPath);
    }
    if (sameFiles_.size() > kListedFailures)
        message += tr("<more files>...\n");
    return message.trimmed();
}

QString AddSourceBatch::FailureMessage() const {
    const QString leftOut =
        leftOut_ == 0   ? QString()
        : leftOut_ == 1 ? tr("1 file that is not video or audio was left out.")
                        : tr("%1 files that are not video or audio were left out.").arg(leftOut_);
    if (failedFiles_.empty())
        return leftOut;
    // One sentence a file; a reason may hold the reader's words in brackets.
    QString message;
    for (size_t i = 0; i < failedFiles_.size() && i < kListedFailures; ++i)
        message +=
            tr("%1 could not be loaded: %2.\n").arg(failedFiles_[i].path, failedFiles_[i].reason);
    if (failedFiles_.size() > kListedFailures)
        message += tr("<more files>...\n");
    if (std::any_of(failedFiles_.begin(), failedFiles_.end(),
                    [](const FailedFile& file) { return file.reason == NameNotUtf8Reason(); })) {
        message += tr("\nNames with bytes shown as \\xHH are not valid UTF-8 and cannot be "
                      "opened: please rename those files.\n");
    }
    if (!QFileInfo(probe_.tools().enginePath).isFile()) {
        message += tr(
            "\nSome files of the program are missing or corrupted. Please reinstall the program.");
    } else if (cdAudioFailed_) {
        message += tr(
            "\nIMPORTANT: please DO NOT add CDA file from hard drive, but from CD drive directly.");
    }
    message = message.trimmed();
    if (!leftOut.isEmpty())
        message += QStringLiteral("\n\n") + leftOut;
    return message;
}
