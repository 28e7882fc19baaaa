#pragma once

#include "media/media_probe.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class SourceListModel;
struct SourceItem;

// Adds a list of paths to the source list, the way every command that adds files
// ends: the probes run on a few threads of the batch's own, while the rows are appended on the
// list's thread strictly in the order of the paths, so the list, its refusal of
// duplicates, the progress and the failure message read exactly as if the files
// were added one by one. A busy dialog drives it: it shows Progress, calls
// Cancel from its Cancel button and closes on Finished; then FailureMessage,
// when not empty, is shown as a warning.
class AddSourceBatch : public QObject {
    Q_OBJECT

public:
    AddSourceBatch(SourceListModel& list, const MediaProbe& probe, int requestAudioIndex,
                   QObject* parent = nullptr);
    // Drops the probes still running and waits for them to end.
    ~AddSourceBatch() override;

    // Probes at most this many files at once; by default one per core, at most 8.
    void SetThreadCount(int threads);

    // Starts adding the paths and returns at once; the batch ends with Finished,
    // emitted from the event loop (also for an empty list). One batch per object.
    // Files a search found but cannot name (FoundFiles::unnamable) count as
    // files that failed to load, first. Of the paths a folder search found
    // (searched), those that are no media files are only counted (LeftOutCount):
    // nobody chose them one by one.
    void Start(const QStringList& paths, const QStringList& unnamable = {},
               const QSet<QString>& searched = {});
    bool IsRunning() const { return running_; }

    // The row of the file being added is the last one the batch appends; the
    // probes of the files after it are dropped.
    void Cancel();

    // How the batch went, once it has finished.
    bool WasCancelled() const { return cancelRequested_; }
    int FailedCount() const { return static_cast<int>(failedFiles_.size()); }
    struct FailedFile {
        QString path;
        QString reason;
    };
    const std::vector<FailedFile>& FailedFiles() const { return failedFiles_; }
    // A path left out because an earlier one, in the list or in this batch,
    // names the same file under another name (a link): it is listed once.
    struct SameFile {
        QString path;
        QString listedPath;
    };
    const std::vector<SameFile>& SameFiles() const { return sameFiles_; }
    // Files a folder search found that hold no video or audio.
    int LeftOutCount() const { return leftOut_; }
    // "PATH could not be loaded: REASON." for at most 30 files, and the hint
    // that fits; then the count of files that were left out as no media. Empty
    // when every file was loaded.
    QString FailureMessage() const;
    // One line per path listed once as the same file as another, at most 30:
    // "B is listed once: same file as A". Empty when there were none.
    QString SameFilesMessage() const;

    // "[%d/%d] Adding file %s..." for a file of the batch (number from 1).
    static QString ProgressText(int number, int total, const QString& path);

signals:
    // The file numbered `number` (from 1) of `total` is being added; text is
    // ProgressText's. The busy dialog shows the text and number of total.
    void Progress(int number, int total, const QString& text);
    void Finished();
    // A slot's state has moved on (on any thread); its row is appended on this
    // object's thread when its turn comes.
    void SlotSettled(QPrivateSignal);

private:
    enum class State { Waiting, Duplicate, Loaded, Failed, NotMedia, CdAudioFailed };
    struct Slot {
        std::unique_ptr<SourceItem> item;
        QString key;
        QString sameFileAs; // a Duplicate's earlier name, when it differs
        std::atomic<State> state = State::Waiting;
        QString reason;
    };

    void ProbeSlot(int index);
    void AppendReadyRows();
    void Conclude(Slot& slot, const QString& path);
    void Finish();

    SourceListModel& list_;
    const MediaProbe probe_;
    const int requestAudioIndex_;

    QStringList paths_;
    QSet<QString> searched_;
    // Written by a worker until its slot's state leaves Waiting; read by the
    // list's thread after that.
    std::vector<Slot> slots_;
    // One flag per slot, set when its probe is no longer wanted: a probe not
    // begun is skipped, one in flight ends early.
    std::unique_ptr<std::atomic<bool>[]> dropped_;

    int next_ = 0; // the slot whose row comes next
    bool running_ = false;
    bool cancelRequested_ = false;
    bool cdAudioFailed_ = false;
    std::vector<FailedFile> failedFiles_;
    std::vector<SameFile> sameFiles_;
    int leftOut_ = 0;

    int threadCount_;
    // The slots to probe, in path order; each worker takes the next one.
    std::vector<int> toProbe_;
    std::atomic<size_t> nextToProbe_{0};
    std::vector<std::thread> workers_;
};
