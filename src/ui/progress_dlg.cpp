/*
 * Shows the window of a running conversion batch. The constructor names the window and builds its
 * controls, then fills the two lists from the Setup and makes a repaint timer. The timer runs only
 * while the window is shown. The owner writes the status, the time left and the progress, either
 * as done of total or, for work of unknown length, as steps. The priority and thread lists keep
 * priority_ and threads_ up to date and report only a user's choice, by signal. The output folder
 * button opens the shown folder through the shell and is disabled while no folder is set.
 */
#include "ui/progress_dlg.h"

#include "app/convert_settings.h"
#include "platform/shell.h"
#include "ui/controls/elided_label.h"
#include "ui/controls/numbered.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace {

// The priorities in the order of the list.
const struct {
    // Untranslated source text; tr() translates it when FillLists adds the entry, so the table's
    // order is the list's order.
    const char* text;
    RunPriority priority;
} kPriorities[] = {
    {QT_TRANSLATE_NOOP("CProgressDlg", "High"), RunPriority::High},
    {QT_TRANSLATE_NOOP("CProgressDlg", "Above Normal"), RunPriority::AboveNormal},
    {QT_TRANSLATE_NOOP("CProgressDlg", "Normal"), RunPriority::Normal},
    {QT_TRANSLATE_NOOP("CProgressDlg", "Below Normal"), RunPriority::BelowNormal},
    {QT_TRANSLATE_NOOP("CProgressDlg", "Idle"), RunPriority::Idle},
};
constexpr int kRepaintMilliseconds = 100;
// The bar's range is fixed, so its position never depends on its laid-out
// width; a step of unknown work is a few pixels of whatever width it has.
constexpr int kBarRange = 1000;
// A step is about this many pixels of the bar's current width: with a bar 400 pixels wide, StepIt
// advances 2 * 1000 / 400 = 5 units.
constexpr int kStepPixels = 2;

} // namespace

CProgressDlg::CProgressDlg(const Setup& setup, platform::Shell& shell, QWidget* parent)
    : WorkWindow(parent), shell_(shell), outputFolder_(setup.outputFolder),
      priority_(setup.priority), threads_(setup.threads) {
    Numbered(this, IDD);
    BuildControls();
    // Must follow BuildControls, because FillLists writes into the combo boxes and labels that
    // BuildControls creates.
    FillLists(setup);
    // The bar and texts follow at least ten times a second while a batch runs.
    repaint_ = new QTimer(this);
    repaint_->setInterval(kRepaintMilliseconds);
    // qOverload<> picks the argument-less update() among QWidget's overloads, so each timeout
    // schedules a repaint of the whole window.
    connect(repaint_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void CProgressDlg::BuildControls() {
    status_ = Numbered(new CElidedLabel(this), IDC_STATUS);
    percent_ = Numbered(new QLabel(this), IDC_PERCENT);
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    timeLeft_ = Numbered(new QLabel(this), IDC_TIME_LEFT);
    timeLeft_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar_ = Numbered(new QProgressBar(this), IDC_PROGRESS);
    bar_->setTextVisible(false);
    bar_->setRange(0, kBarRange);
    folderButton_ = Numbered(new QPushButton(tr("&Output Folder:"), this), IDC_OUTPUT_FOLDER);
    folderText_ = Numbered(new CElidedLabel(this), IDC_OUTPUT_FOLDER_TEXT);
    threadList_ = Numbered(new QComboBox(this), IDC_THREADS);
    priorityList_ = Numbered(new QComboBox(this), IDC_PRIORITY);
    shutDown_ = Numbered(new QCheckBox(tr("&Shut down the computer after converting"), this),
                         IDC_SHUT_DOWN);
    auto* cancel = Numbered(new QPushButton(tr("Cancel"), this), IDC_CANCEL);
    cancel->setAutoDefault(false);
    folderButton_->setAutoDefault(false);
    auto* threadsLabel = new QLabel(tr("&Threads:"), this);
    threadsLabel->setBuddy(threadList_);
    auto* priorityLabel = new QLabel(tr("&Priority:"), this);
    priorityLabel->setBuddy(priorityList_);

    auto* grid = new QGridLayout(this);
    grid->addWidget(status_, 0, 0, 1, 4);
    auto* figures = new QHBoxLayout;
    figures->addWidget(timeLeft_, 1);
    figures->addWidget(percent_);
    grid->addLayout(figures, 0, 4, 1, 2);
    grid->addWidget(bar_, 1, 0, 1, 6);
    grid->addWidget(folderButton_, 2, 0);
    grid->addWidget(folderText_, 2, 1, 1, 3);
    grid->addWidget(threadsLabel, 2, 4);
    grid->addWidget(threadList_, 2, 5);
    grid->addWidget(shutDown_, 3, 0, 1, 2);
    grid->addWidget(cancel, 3, 2, Qt::AlignCenter);
    grid->addWidget(priorityLabel, 3, 4);
    grid->addWidget(priorityList_, 3, 5);
    grid->setColumnStretch(3, 1);
    // The window is at least 100 average characters wide, so the elided status and folder texts
    // have room.
    setMinimumWidth(fontMetrics().averageCharWidth() * 100);

    connect(cancel, &QPushButton::clicked, this, &CProgressDlg::CancelRequested);
    connect(folderButton_, &QPushButton::clicked, this, &CProgressDlg::OpenOutputFolder);
}

void CProgressDlg::FillLists(const Setup& setup) {
    for (const auto& priority : kPriorities)
        priorityList_->addItem(tr(priority.text), int(priority.priority));
    // A priority missing from kPriorities gives findData -1, which leaves the list with no current
    // entry.
    priorityList_->setCurrentIndex(priorityList_->findData(int(setup.priority)));
    for (int threads = kMinConversionThreads; threads <= kMaxConversionThreads; ++threads)
        threadList_->addItem(QString::number(threads), threads);
    // A thread count outside kMinConversionThreads..kMaxConversionThreads gives -1, and std::max
    // shows the first entry instead.
    threadList_->setCurrentIndex(std::max(0, threadList_->findData(setup.threads)));
    ShowOutputFolder(outputFolder_);

    // Only a person's choice is told; filling the lists is not.
    connect(priorityList_, &QComboBox::activated, this, [this](int index) {
        // The item data holds the enum as an int, as FillLists stored it; it is cast back here.
        priority_ = RunPriority(priorityList_->itemData(index).toInt());
        emit PriorityChosen(priority_);
    });
    connect(threadList_, &QComboBox::activated, this, [this](int index) {
        threads_ = threadList_->itemData(index).toInt();
        emit ThreadsChosen(threads_);
    });
}

void CProgressDlg::ShowOutputFolder(const QString& folder) {
    outputFolder_ = folder;
    // An empty folder shows the "Same as source file" text and disables the button, since there is
    // then no single folder to open.
    folderText_->SetFullText(outputFolder_.isEmpty() ? tr("Same as source file") : outputFolder_);
    folderButton_->setEnabled(!outputFolder_.isEmpty());
}

void CProgressDlg::OpenOutputFolder() {
    // The folder is checked again at click time, because it may not exist or may have been removed
    // since it was shown.
    if (!outputFolder_.isEmpty() && QFileInfo(outputFolder_).isDir())
        shell_.Open(outputFolder_);
}

void CProgressDlg::SetStatus(const QString& text) {
    status_->SetFullText(text);
}

void CProgressDlg::SetProgress(qint64 done, qint64 total) {
    // done is clamped to 0..total, and a total of 0 or less counts as 1. Example: done 1500 of
    // total 1000 gives held 1000, a full bar and 100%; total 0 gives whole 1, with done held to 0
    // or 1.
    const qint64 held = std::clamp<qint64>(done, 0, std::max<qint64>(total, 1));
    const qint64 whole = std::max<qint64>(total, 1);
    // The product is taken in 64 bits before dividing, so large byte counts do not overflow.
    // Example: 250 of 1000 sets the bar to 250 and the text to 25%.
    bar_->setValue(static_cast<int>(held * kBarRange / whole));
    percent_->setText(QStringLiteral("%1%").arg(held * 100 / whole));
}

void CProgressDlg::SetTimeLeft(const QString& text) {
    timeLeft_->setText(text);
}

void CProgressDlg::ClearProgress() {
    bar_->setValue(0);
    percent_->clear();
    timeLeft_->clear();
}

void CProgressDlg::StepIt() {
    // Dividing by the bar's current width keeps a step at about two pixels. Example: a width of
    // 3000 gives 2000 / 3000 = 0, raised to 1; a width of 0 divides by 1 instead.
    const int step =
        std::max(1, kStepPixels * kBarRange / std::max(1, bar_->contentsRect().width()));
    const int next = bar_->value() + step;
    // Past the end, the value wraps to the start. Example: 998 + 5 = 1003 becomes 3.
    bar_->setValue(next > kBarRange ? next - kBarRange : next);
}

QString CProgressDlg::Status() const {
    return status_->FullText();
}

bool CProgressDlg::ShutDownChecked() const {
    return shutDown_->isChecked();
}

void CProgressDlg::showEvent(QShowEvent* event) {
    // The timer runs only while the window is visible, so a hidden window costs no repaints.
    repaint_->start();
    WorkWindow::showEvent(event);
}

void CProgressDlg::hideEvent(QHideEvent* event) {
    repaint_->stop();
    WorkWindow::hideEvent(event);
}
