/*
 * Adds sources to the main window's model in four ways: files from the open dialog, a folder tree,
 * a DVD, or dropped paths. Files chosen by hand go straight to an AddSourceBatch. Folder searches
 * and drops run on a worker thread watched by search_, and DVD probing runs on one watched by
 * dvd_; their finished handlers continue on the event loop's thread. Each path opens the busy
 * dialog first. Its Cancel sets workerCancelled_ while a worker runs, or cancels batch_ once the
 * batch exists. BatchFinished reports failures as a warning and other notes as information.
 */
#include "ui/source_adder.h"

#include "media/add_source_batch.h"
#include "media/dvd_titles.h"
#include "media/search_folder.h"
#include "ui/busy_dlg.h"
#include "ui/file_dialogs.h"
#include "ui/main_dlg.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The first entry must stay "All Files": OpenFilters skips it when it collects the patterns. Every
// other entry must end in its patterns in parentheses.
const char* const kOpenFilters[] = {
    QT_TRANSLATE_NOOP("SourceAdder", "All Files (*.*)"),
    QT_TRANSLATE_NOOP("SourceAdder", "3GPP Files (*.3gp;*.3gpp)"),
    QT_TRANSLATE_NOOP("SourceAdder", "3GPP2 Files (*.3g2;*.3gp2)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Adobe Flash Files (*.swf)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Advanced Audio Coding (*.aac)"),
    QT_TRANSLATE_NOOP("SourceAdder", "AIFF Files (*.aiff;*.aif;*.aifc;*.afc)"),
    QT_TRANSLATE_NOOP("SourceAdder", "AMR Files (*.amr;*.awb)"),
    QT_TRANSLATE_NOOP("SourceAdder", "AU Files (*.au;*.snd)"),
    QT_TRANSLATE_NOOP("SourceAdder", "AVI Files (*.avi)"),
    QT_TRANSLATE_NOOP("SourceAdder", "CD Audio Files (*.cda)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Creative Voice Files (*.voc)"),
    QT_TRANSLATE_NOOP("SourceAdder", "CRI ADX Files (*.adx)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Dolby Digital AC-3 (*.ac3)"),
    QT_TRANSLATE_NOOP("SourceAdder", "DTS Files (*.dts)"),
    QT_TRANSLATE_NOOP("SourceAdder", "DV Video Files (*.dv;*.dif)"),
    QT_TRANSLATE_NOOP("SourceAdder", "DVD Video Files (*.vob;*.dvd)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Electronic Arts CDATA Files (*.cdata)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Flash Video Files (*.flv)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Free Lossless Audio Codec (*.flac;*.fla)"),
    QT_TRANSLATE_NOOP("SourceAdder", "H.264/MPEG4 AVC Video (*.m2ts;*.mts)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Matroska Files (*.mkv;*.mka)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Microsoft Digital Video Recording (*.dvr-ms)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MJPEG Video Files (*.mjpg;*.mjpeg)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MMF Files (*.mmf)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Monkey's Audio (*.ape;*.mac)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MP3 Files (*.mp3)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MPEG Audio Files (*.mpa;*.mpga;*.m2a)"),
    QT_TRANSLATE_NOOP("SourceAdder",
                      "MPEG Video Files (*.mpg;*.mpe;*.mpeg;*.m1v;*.mp2;*.m2v;*.mp1;*.mlv)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MPEG-4 Audio Files (*.m4a;*.m4b;*.mp4)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MPEG4 TS HD Video (*.ts)"),
    QT_TRANSLATE_NOOP("SourceAdder", "MPEG-4 Video Files (*.mp4;*.m4v;*.mpv;*.psp)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Musepack (*.mpc;*.mp+;*.mpp)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Nullsoft Audio/Video Files (*.nsv;*.nsa)"),
    QT_TRANSLATE_NOOP("SourceAdder", "NUT Files (*.nut)"),
    QT_TRANSLATE_NOOP("SourceAdder", "OGG Files (*.ogg;*.oga;*.ogm;*.ogv;*.ogx)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Opus Files (*.opus)"),
    QT_TRANSLATE_NOOP("SourceAdder", "QuickTime Files (*.mov;*.qt)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Raw h261 Files (*.h261)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Raw h263 Files (*.h263)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Raw h264 Video Files (*.h264;*.264)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Real Audio Files (*.ra;*.ram)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Real Media Files (*.rm;*.rmvb)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Speex (*.spx)"),
    QT_TRANSLATE_NOOP("SourceAdder", "The True Audio (*.tta)"),
    QT_TRANSLATE_NOOP("SourceAdder", "VCD Video Files (*.dat)"),
    QT_TRANSLATE_NOOP("SourceAdder", "WAV Files (*.wav;*.wave)"),
    QT_TRANSLATE_NOOP("SourceAdder", "WavPack Files (*.wv)"),
    QT_TRANSLATE_NOOP("SourceAdder", "WebM Files (*.webm)"),
    QT_TRANSLATE_NOOP("SourceAdder", "Windows Media Files (*.wma;*.asf;*.wmv;*.wm;*.wmd;*.xwmv)"),
    QT_TRANSLATE_NOOP("SourceAdder", "YUV Video Files (*.yuv)"),
};

// Remembered folders end in '/', as the texts that show them expect.
QString WithClosingSlash(const QString& folder) {
    // Example: "/home/me/Videos" becomes "/home/me/Videos/"; a folder that already ends in '/' is
    // returned as is.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

SourceAdder::SourceAdder(CMainDlg& window, FileDialogs& dialogs, QObject* parent)
    : QObject(parent), window_(window), dialogs_(dialogs),
      probe_(MediaProbe::Choose(window.tools())) {
    // The watchers emit finished on the event loop's thread, so the handlers may touch the window
    // and model.
    connect(&search_, &QFutureWatcher<FoundFiles>::finished, this, &SourceAdder::SearchFinished);
    connect(&dvd_, &QFutureWatcher<ProbedDvd>::finished, this, &SourceAdder::DvdProbed);
}

// Every kind of media file first, then every file, then each kind alone.
const QStringList& SourceAdder::OpenFilters() {
    // The static is built once, on the first call, so the texts are translated in the language
    // active at that moment.
    static const QStringList filters = [] {
        QStringList texts;
        QStringList media;
        for (const char* filter : kOpenFilters) {
            const QString text = tr(filter);
            texts.append(text);
            if (texts.size() > 1) { // not All Files
                const qsizetype open = text.lastIndexOf(u'(');
                // The text between the last '(' and the closing character. Example: "AVI Files
                // (*.avi)" gives "*.avi".
                media.append(text.mid(open + 1, text.size() - open - 2));
            }
        }
        // The joined patterns head the list, for example "All media files (*.3gp;*.3gpp;...)";
        // "All Files" comes second and each kind follows.
        texts.prepend(tr("All media files (%1)").arg(media.join(u';')));
        return texts;
    }();
    return filters;
}

// Files chosen by hand are taken as they are: no extension filter here. The
// dialog starts where files were last added from; without such a folder, in
// the Videos folder, else the home folder.
void SourceAdder::AddFiles() {
    ConvertSettings& settings = window_.settings();
    QString start = settings.LastAddFileDir;
    // The remembered folder is dropped if it is empty or no longer exists.
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
        start = WithClosingSlash(QFileInfo(videos).isDir() ? videos : QDir::homePath());
    }
    const QStringList files = dialogs_.ChooseFiles(&window_, OpenFilters(), start);
    if (files.isEmpty())
        return;
    // The remembered folder is the one holding the first chosen file.
    settings.LastAddFileDir = WithClosingSlash(QFileInfo(files.first()).absolutePath());
    OpenBusyDialog();
    // Only the chosen paths are filled in; the other two fields stay empty, since no search ran.
    // batch_ exists before any Cancel can arrive, so Cancel reaches the batch.
    StartBatch({files, {}, {}});
}

void SourceAdder::AddFolder() {
    ConvertSettings& settings = window_.settings();
    const QString folder =
        dialogs_.BrowseForFolder(&window_, tr("Please choose a folder:"), settings.Folder);
    if (folder.isEmpty())
        return;
    // The remembered folder gets the closing slash, while the search below uses the folder exactly
    // as chosen.
    settings.Folder = WithClosingSlash(folder);
    // The lambda captures the folder and a copy of the extension filter, so the worker thread
    // never reads the settings.
    StartSearch(QtConcurrent::run([folder, filter = settings.extensionFilter] {
        FoundFiles found;
        SearchFolder(found, folder, filter);
        return found;
    }));
}

void SourceAdder::AddDropped(const QStringList& paths) {
    // Dropped paths go through the same search as a folder, so dropped folders are searched and
    // dropped files meet the extension filter.
    StartSearch(QtConcurrent::run(CollectDroppedPaths, paths, window_.settings().extensionFilter));
}

// Each title set is probed by a run of the engine, on a slow drive for seconds:
// off the event loop's thread, under the busy dialog, whose Cancel drops the
// titles found.
void SourceAdder::AddDvd() {
    ConvertSettings& settings = window_.settings();
    const QString chosen = dialogs_.BrowseForFolder(
        &window_, tr("Please choose a DVD drive or folder:"), settings.DVDFolder);
    if (chosen.isEmpty())
        return;
    settings.DVDFolder = WithClosingSlash(chosen);
    StartWorker(tr("Reading DVD titles..."));
    // The probe gets the slash-terminated folder just stored in the settings.
    dvd_.setFuture(QtConcurrent::run(ProbeDvdFolder, settings.DVDFolder, window_.tools()));
}

void SourceAdder::DvdProbed() {
    // The busy dialog closes in either case; after a Cancel, the titles read are discarded.
    CloseBusyDialog();
    if (workerCancelled_)
        return;
    QString warning;
    // AddProbedDvd returns false with a warning text when the titles could not be added.
    if (!AddProbedDvd(window_.model(), dvd_.result(), window_.settings().RequestAudioIndex,
                      &warning))
        ShowWarning(warning);
}

// A large or slow tree is searched off the event loop's thread, under the busy
// dialog; its Cancel then drops what the search finds.
void SourceAdder::StartSearch(const QFuture<FoundFiles>& search) {
    StartWorker(tr("Searching files..."));
    search_.setFuture(search);
}

void SourceAdder::StartWorker(const QString& text) {
    OpenBusyDialog();
    busy_->SetText(text);
    // Reset after the dialog opens, so a Cancel from an earlier search or DVD read does not carry
    // over.
    workerCancelled_ = false;
}

void SourceAdder::SearchFinished() {
    const FoundFiles found = search_.result();
    // A cancelled search, or one that found no paths and nothing unnamable, ends here without a
    // batch.
    if (workerCancelled_ || (found.paths.isEmpty() && found.unnamable.isEmpty()))
        CloseBusyDialog();
    else
        StartBatch(found);
}

void SourceAdder::StartBatch(const FoundFiles& found) {
    const QStringList& paths = found.paths;
    // batch_ is set before the batch starts, so from now on the busy dialog's Cancel goes to the
    // batch, not to workerCancelled_.
    batch_ =
        new AddSourceBatch(window_.model(), probe_, window_.settings().RequestAudioIndex, this);
    CBusyDlg* busy = busy_;
    // The range is the number of paths, so the batch's file number in Progress places the bar
    // directly.
    busy->SetRange(static_cast<int>(paths.size()));
    busy->SetPosition(0);
    // The busy dialog is the connection's context, so the connection goes when the dialog is
    // destroyed; the second argument of Progress is unused.
    connect(batch_, &AddSourceBatch::Progress, busy, [busy](int number, int, const QString& text) {
        busy->SetText(text);
        busy->SetPosition(number);
    });
    connect(batch_, &AddSourceBatch::Finished, this, &SourceAdder::BatchFinished);
    batch_->Start(paths, found.unnamable, found.searched);
}

void SourceAdder::BatchFinished() {
    QString report = batch_->FailureMessage();
    if (const QString sameFiles = batch_->SameFilesMessage(); !sameFiles.isEmpty())
        report += (report.isEmpty() ? QString() : QStringLiteral("\n\n")) + sameFiles;
    // The failure count is read before the batch is released.
    const bool failed = batch_->FailedCount() > 0;
    batch_->deleteLater(); // it is still emitting
    batch_ = nullptr;
    CloseBusyDialog();
    // Files left out as no media or listed once alone are news, not trouble.
    if (failed)
        ShowWarning(report);
    else if (!report.isEmpty())
        QMessageBox::information(&window_, QStringLiteral("Quillmore"), report);
}

void SourceAdder::OpenBusyDialog() {
    window_.SetControlsEnabled(false);
    // A new busy dialog is made for each batch or search, with the window's controls disabled
    // until CloseBusyDialog.
    busy_ = new CBusyDlg(&window_);
    connect(busy_, &CBusyDlg::CancelRequested, this, [this] {
        // The choice depends on whether a batch has started yet: before that, only the flag can
        // stop the worker's result from being used.
        if (batch_)
            batch_->Cancel();
        else
            workerCancelled_ = true;
    });
    busy_->show();
}

void SourceAdder::CloseBusyDialog() {
    busy_->Finish();
    window_.SetControlsEnabled(true);
}

void SourceAdder::ShowWarning(const QString& text) {
    QMessageBox::warning(&window_, QStringLiteral("Quillmore"), text);
}
