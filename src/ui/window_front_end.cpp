/*
 * Connects the conversion controller to the main window and its dialogs. Follow must be called
 * before a batch starts or the busy dialog opens: it stores controller_, to which both dialogs'
 * Cancel signals are connected. BatchStarted creates a CProgressDlg that the controller's signals
 * then update, each guarded by a null check on progress_. BatchEnded finishes the window and
 * clears progress_. The Status column is widened for a job that ended short and whose status text
 * does not fit. The narrow width is restored once rows are removed or the model is reset and no
 * remaining row needs the extra room.
 */
#include "ui/window_front_end.h"

#include "convert/conversion_controller.h"
#include "convert/time_left.h"
#include "media/source_list_model.h"
#include "platform/shell.h"
#include "ui/busy_dlg.h"
#include "ui/controls/sort_list.h"
#include "ui/main_dlg.h"
#include "ui/progress_dlg.h"
#include "ui/shutdown_dlg.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardPaths>

namespace {

// The Status column once a job's last word is too long for it.
constexpr int kWideStatusColumn = 500;

} // namespace

WindowFrontEnd::WindowFrontEnd(CMainDlg& window, platform::Shell& shell, platform::Power& power,
                               QObject* parent)
    : QObject(parent), window_(window), shell_(shell), power_(power) {
    const SourceListModel& model = window_.model();
    // Only removing rows or resetting the model can free the widened column, so only those signals
    // trigger a check.
    connect(&model, &QAbstractItemModel::rowsRemoved, this, &WindowFrontEnd::NarrowStatusColumn);
    connect(&model, &QAbstractItemModel::modelReset, this, &WindowFrontEnd::NarrowStatusColumn);
}

WindowFrontEnd::~WindowFrontEnd() {
    // progress_ is null after CloseProgressWindow, so this deletes only a window that is still
    // held.
    delete progress_;
    delete busy_;
}

void WindowFrontEnd::ShowMessage(const QString& text, Icon icon) {
    QMessageBox box(icon == Icon::Warning ? QMessageBox::Warning : QMessageBox::Information,
                    QStringLiteral("Quillmore"), text, QMessageBox::Ok, &window_);
    box.exec();
}

std::vector<int> WindowFrontEnd::SelectedRows() {
    return window_.SelectedRows();
}

void WindowFrontEnd::SelectRow(int row) {
    window_.list().selectionModel()->select(
        window_.model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void WindowFrontEnd::ScrollRowIntoView(int row) {
    window_.list().scrollTo(window_.model().index(row, 0));
}

int WindowFrontEnd::StatusTextWidth(const QString& status) const {
    // The view leaves a few pixels of margin on either side of a cell's text.
    return window_.list().fontMetrics().horizontalAdvance(status) + 8;
}

// A job that ended without its output, or only part of it, with more to say
// than the Status column shows widens the column once so the reason can be
// read. A success tells how many pictures and where first; its tooltip has the
// rest.
void WindowFrontEnd::WidenStatusColumnFor(const ConversionJob& job) {
    // Ended short means any state other than waiting, staging, running or succeeded.
    const bool endedShort = job.state != JobState::Waiting && job.state != JobState::Staging &&
                            job.state != JobState::Running && job.state != JobState::Succeeded;
    QHeaderView* header = window_.list().header();
    const int width = header->sectionSize(SourceListModel::ColumnStatus);
    // Example: a 200-pixel column and a status needing 350 widen the column to 500. A status
    // needing 180 leaves it alone, and so does a column already at 500 or more.
    if (!endedShort || width >= kWideStatusColumn || StatusTextWidth(job.status) <= width)
        return;
    // Only the width from before widening is recorded. Later jobs return early because the column
    // is already at least 500, so the original narrow width is kept.
    narrowStatusWidth_ = width;
    header->resizeSection(SourceListModel::ColumnStatus, kWideStatusColumn);
}

// The widened column goes back to its own width once the rows that needed it
// are gone, and takes the scroll bar it brought along.
void WindowFrontEnd::NarrowStatusColumn() {
    // Zero means the column was never widened, or has already been restored.
    if (narrowStatusWidth_ == 0)
        return;
    const SourceListModel& model = window_.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        // Any row whose status is still wider than the narrow width keeps the column wide.
        if (StatusTextWidth(model.CellText(row, SourceListModel::ColumnStatus)) >
            narrowStatusWidth_)
            return;
    }
    window_.list().header()->resizeSection(SourceListModel::ColumnStatus, narrowStatusWidth_);
    narrowStatusWidth_ = 0;
}

void WindowFrontEnd::SetMainWindowEnabled(bool enabled) {
    window_.SetControlsEnabled(enabled);
}

bool WindowFrontEnd::ChooseJoinedTarget(const QString& extension, QString* path) {
    const QString pattern = QStringLiteral("*.") + extension;
    // It starts where the outputs go, not where files were last added from.
    const ConvertSettings& settings = window_.settings();
    const QString folder =
        settings.DestOutputFolderOpt == OutputFolder::Specified
            ? settings.DestSpecifiedFolder
            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The filter offers only the given extension. Example: "mp4" gives "*.mp4 (*.mp4)".
    QFileDialog dialog(&window_, QString(), folder,
                       pattern + QStringLiteral(" (") + pattern + QStringLiteral(")"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    // Returns false on Cancel or when no file was chosen, and *path is then left unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    *path = dialog.selectedFiles().first();
    return true;
}

void WindowFrontEnd::Follow(ConversionController& controller) {
    controller_ = &controller;
    connect(&controller, &ConversionController::BatchStarted, this,
            &WindowFrontEnd::OpenProgressWindow);
    // The window shows where the outputs really go: where the planner put them,
    // which is the Documents folder when the chosen one could not be made.
    connect(&controller, &ConversionController::JobPlanned, this, [this](const ConversionJob& job) {
        // A folder is shown only when the window already names one, or when the job was redirected
        // to Documents. Outputs that go beside their sources keep showing "Same as source file".
        if (progress_ && !job.plannedPath.isEmpty() &&
            (!progress_->ShownOutputFolder().isEmpty() || !job.documentsBecause.isEmpty()))
            progress_->ShowOutputFolder(QFileInfo(job.plannedPath).absolutePath());
    });
    connect(&controller, &ConversionController::PhaseStarted, this, [this](const QString& text) {
        if (!progress_)
            return;
        progress_->SetStatus(text);
        progress_->ClearProgress();
    });
    connect(&controller, &ConversionController::ProgressStatusChanged, this,
            [this](const QString& text) {
                if (progress_)
                    progress_->SetStatus(text);
            });
    connect(&controller, &ConversionController::OverallProgressChanged, this,
            &WindowFrontEnd::ShowOverallProgress);
    connect(&controller, &ConversionController::TimeLeftChanged, this, [this](qint64 leftMs) {
        if (progress_)
            progress_->SetTimeLeft(TimeLeftText(leftMs));
    });
    connect(&controller, &ConversionController::ProgressStepped, this, [this] {
        if (progress_)
            progress_->StepIt();
    });
    connect(&controller, &ConversionController::BatchEnded, this,
            &WindowFrontEnd::CloseProgressWindow);
    connect(&controller, &ConversionController::JobChanged, this,
            &WindowFrontEnd::WidenStatusColumnFor);
}

void WindowFrontEnd::OpenBusyDialog(const QString& text) {
    // An open busy dialog is reused; it is created, shown and connected to Cancel only once.
    if (!busy_) {
        busy_ = new CBusyDlg(&window_);
        connect(busy_, &CBusyDlg::CancelRequested, controller_, &ConversionController::Cancel);
        busy_->show();
    }
    busy_->SetText(text);
    // With a range of 100, SetBusyProgress can pass the percent straight through as the position.
    busy_->SetRange(100);
    busy_->SetPosition(0);
}

void WindowFrontEnd::SetBusyProgress(int percent) {
    if (!busy_)
        return;
    busy_->SetPosition(percent);
    busy_->SetPercent(QStringLiteral("%1%").arg(percent));
}

void WindowFrontEnd::CloseBusyDialog() {
    if (busy_)
        busy_->Finish();
}

void WindowFrontEnd::OpenProgressWindow(const BatchStart& start) {
    // Any window from an earlier batch still held is deleted before the new one is made.
    delete progress_;
    progress_ =
        new CProgressDlg({start.priority, start.threads, start.outputFolder}, shell_, &window_);
    connect(progress_, &CProgressDlg::CancelRequested, controller_, &ConversionController::Cancel);
    connect(progress_, &CProgressDlg::PriorityChosen, controller_,
            &ConversionController::SetPriority);
    connect(progress_, &CProgressDlg::ThreadsChosen, controller_,
            &ConversionController::SetThreads);
    progress_->SetStatus(start.statusText);
    progress_->show();
}

void WindowFrontEnd::ShowOverallProgress(qint64 done, qint64 total) {
    // A total of 0 is ignored, so the bar keeps its last value instead of being set from a
    // meaningless ratio.
    if (progress_ && total > 0)
        progress_->SetProgress(done, total);
}

bool WindowFrontEnd::ShutDownChecked() {
    // Without a progress window, the answer is false.
    return progress_ && progress_->ShutDownChecked();
}

void WindowFrontEnd::CloseProgressWindow() {
    // After Finish, progress_ is cleared so the guarded handlers ignore controller signals that
    // arrive later.
    if (progress_)
        progress_->Finish();
    progress_ = nullptr;
}

void WindowFrontEnd::ShowInFileManager(const QString& path) {
    shell_.ShowInFileManager(path);
}

void WindowFrontEnd::RunShutdownCountdown() {
    RunShutdownAfterConversion(&window_, power_);
}
