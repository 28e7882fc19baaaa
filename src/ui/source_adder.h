#pragma once

#include "media/dvd_titles.h"
#include "media/media_probe.h"
#include "media/search_folder.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QStringList>

class AddSourceBatch;
class CBusyDlg;
class CMainDlg;
class FileDialogs;

// The window's side of adding sources: the dialogs that choose them, and one
// adding batch at a time under the busy dialog, whose Cancel stops it after
// the current file. The window's controls rest from the search (or the
// batch's start) to the batch's end; files that failed to load are named in
// one warning afterwards. Nothing here waits: the search and the reading of a
// DVD run on a worker thread and the batch's signals drive the rest.
class SourceAdder : public QObject {
    Q_OBJECT

public:
    // The probe is chosen here, once: choosing runs the engine.
    SourceAdder(CMainDlg& window, FileDialogs& dialogs, QObject* parent = nullptr);

    // "&Add Files": the open dialog with every kind of source the program
    // reads; the files chosen are added as they are.
    void AddFiles();
    // "Add &Folder": the folder browser, then the files of its tree that pass
    // the extension filter.
    void AddFolder();
    // "Add &DVD": the folder browser, then the titles of the DVD there.
    void AddDvd();
    // Files and folders handed over at once, by a drop or by the desktop when
    // it starts the program: folders searched, files under the file rule.
    void AddDropped(const QStringList& paths);

    // The filters of the open dialog, in order, the first chosen.
    static const QStringList& OpenFilters();

private:
    void StartSearch(const QFuture<FoundFiles>& search);
    // Opens the busy dialog with this text for work on a worker thread.
    void StartWorker(const QString& text);
    void SearchFinished();
    void DvdProbed();
    void StartBatch(const FoundFiles& found);
    void BatchFinished();
    void OpenBusyDialog();
    void CloseBusyDialog();
    void ShowWarning(const QString& text);

    CMainDlg& window_;
    FileDialogs& dialogs_;
    const MediaProbe probe_;
    QPointer<CBusyDlg> busy_;
    QFutureWatcher<FoundFiles> search_;
    QFutureWatcher<ProbedDvd> dvd_;
    // The busy dialog's Cancel during a search or the reading of a DVD.
    bool workerCancelled_ = false;
    AddSourceBatch* batch_ = nullptr;
};
