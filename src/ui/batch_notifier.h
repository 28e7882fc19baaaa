#pragma once

#include <QObject>
#include <QString>
#include <memory>

class ConversionController;
struct BatchStart;
struct BatchSummary;
namespace platform {
class DesktopNotifier;
class Shell;
} // namespace platform

// Tells the desktop about the controller's batches, for whoever works in
// another window meanwhile: the overall progress on the taskbar entry while a
// batch runs, and when one ends while no window of the program is active, a
// notification of how it went ("12 conversions done, 1 failed") whose action
// opens the output folder.
class BatchNotifier : public QObject {
    Q_OBJECT

public:
    // Made before the front end follows the controller, so that at a batch's
    // end it sees which window is active before the progress window closes.
    BatchNotifier(const ConversionController& controller, platform::Shell& shell,
                  QObject* parent = nullptr);
    ~BatchNotifier() override;

private:
    void ShowProgress(qint64 done, qint64 total);
    void OnBatchEnded(const BatchSummary& summary);

    platform::Shell& shell_;
    std::unique_ptr<platform::DesktopNotifier> desktop_;
    QString outputFolder_;   // of the batch running, as its progress window shows it
    QString notifiedFolder_; // what the action of the last notification opens
    int shownPercent_ = -1;
};
