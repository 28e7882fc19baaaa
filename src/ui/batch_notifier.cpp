#include "ui/batch_notifier.h"

#include "convert/conversion_controller.h"
#include "platform/desktop_notifier.h"
#include "platform/shell.h"

#include <QApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

// What the notification says of a batch: how many of its sources were
// converted, and how many failed, were skipped or were cancelled.
QString BatchOutcomeText(const BatchSummary& summary) {
    int done = 0;
    int failed = 0;
    int skipped = 0;
    int cancelled = 0;
    for (const ConversionJob& job : summary.jobs) {
        if (!job.row.isValid())
            continue; // a join's own run: its sources' jobs tell how it went
        if (job.state == JobState::Succeeded)
            ++done;
        else if (job.state == JobState::Failed)
            ++failed;
        else if (job.state == JobState::Skipped)
            ++skipped;
        else if (job.state == JobState::Cancelled)
            ++cancelled;
    }
    QString text = done == 1 ? BatchNotifier::tr("1 conversion done")
                             : BatchNotifier::tr("%1 conversions done").arg(done);
    if (failed > 0)
        text += BatchNotifier::tr(", %1 failed").arg(failed);
    if (skipped > 0)
        text += BatchNotifier::tr(", %1 skipped").arg(skipped);
    if (cancelled > 0)
        text += BatchNotifier::tr(", %1 cancelled").arg(cancelled);
    return text;
}

} // namespace

BatchNotifier::BatchNotifier(const ConversionController& controller, platform::Shell& shell,
                             QObject* parent)
    : QObject(parent), shell_(shell), desktop_(platform::CreateDesktopNotifier()) {
    connect(&controller, &ConversionController::BatchStarted, this,
            [this](const BatchStart& start) {
                outputFolder_ = start.outputFolder;
                shownPercent_ = -1;
                ShowProgress(0, 1);
            });
    connect(&controller, &ConversionController::PhaseStarted, this, [this] { ShowProgress(0, 1); });
    connect(&controller, &ConversionController::OverallProgressChanged, this,
            &BatchNotifier::ShowProgress);
    connect(&controller, &ConversionController::BatchEnded, this, &BatchNotifier::OnBatchEnded);
    connect(desktop_.get(), &platform::DesktopNotifier::ActionInvoked, this, [this] {
        if (!notifiedFolder_.isEmpty())
            shell_.Open(notifiedFolder_);
    });
}

BatchNotifier::~BatchNotifier() = default;

void BatchNotifier::ShowProgress(qint64 done, qint64 total) {
    // The taskbar cannot show more than whole percents; fewer signals then.
    const int percent = total > 0 ? int(std::min<qint64>(100, done * 100 / total)) : 0;
    if (percent == shownPercent_)
        return;
    shownPercent_ = percent;
    desktop_->ShowProgress(percent / 100.0);
}

void BatchNotifier::OnBatchEnded(const BatchSummary& summary) {
    desktop_->HideProgress();
    // Asked while the progress window is still open: its closing would hand
    // activation back to the main window only later.
    if (QApplication::activeWindow())
        return;
    // The folder of the first output written, else the one the batch wrote into.
    QString folder = outputFolder_;
    for (const ConversionJob& job : summary.jobs) {
        if (job.state == JobState::Succeeded && !job.outputPath.isEmpty()) {
            folder = QFileInfo(job.outputPath).absolutePath();
            break;
        }
    }
    notifiedFolder_ = QFileInfo(folder).isDir() ? folder : QString();
    desktop_->Notify(summary.cancelled ? tr("Conversion cancelled") : tr("Conversion finished"),
                     BatchOutcomeText(summary),
                     notifiedFolder_.isEmpty() ? QString() : tr("Open Output Folder"));
}
