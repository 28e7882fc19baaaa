/*
 * Tests for the shutdown countdown dialog and for RunShutdownAfterConversion, using RecordingPower
 * so no test can switch the machine off. The countdown timer is fired by hand to avoid real
 * waiting. WhenShown answers each modal as it appears.
 */
#include "dialog_helpers.h"
#include "platform/power.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/shutdown_dlg.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Stands in for the machine's power: a test must never switch it off.
class RecordingPower final : public platform::Power {
public:
    // An empty refusal means PowerOff reports success.
    explicit RecordingPower(QString refusal = QString()) : refusal_(std::move(refusal)) {}
    bool PowerOff(QString* reason) override {
        ++requests;
        *reason = refusal_;
        return refusal_.isEmpty();
    }
    int requests = 0;

private:
    QString refusal_;
};

void Tick(QTimer* timer) {
    // Emits timeout synchronously, standing in for one timer period. The assert fails if the
    // object has no such signal.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
}

QString LabelText(const QWidget* dialog, int id) {
    return dialog->findChild<QLabel*>(QString::number(id))->text();
}

TEST(ShutdownDlgTest, CountsThirtySecondsDownInRedBoldTextOnTop) {
    // A large second argument keeps the countdown from ending on its own while the ticks are
    // driven by hand.
    CShutdownDlg dialog(nullptr, 3600 * 1000);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Quillmore");
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(LabelText(&dialog, CShutdownDlg::IDC_WARNING),
              "Quillmore is going to shut down the computer in 30 seconds...");
    // The countdown line stays blank until the first tick.
    EXPECT_EQ(LabelText(&dialog, CShutdownDlg::IDC_COUNTDOWN), "");
    for (int id : {CShutdownDlg::IDC_WARNING, CShutdownDlg::IDC_COUNTDOWN}) {
        const auto* label = dialog.findChild<QLabel*>(QString::number(id));
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    auto* timer = dialog.findChild<QTimer*>();
    Tick(timer);
    EXPECT_EQ(LabelText(&dialog, CShutdownDlg::IDC_COUNTDOWN), "30 seconds remaining");
    for (int tick = 2; tick <= 30; ++tick)
        Tick(timer);
    // Ticks 1 to 30 count from 30 down to 1.
    EXPECT_EQ(LabelText(&dialog, CShutdownDlg::IDC_COUNTDOWN), "1 seconds remaining");
    EXPECT_TRUE(dialog.isVisible());
    // The 31st tick closes the dialog as accepted.
    Tick(timer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ShutdownDlgTest, CancelKeepsTheMachineRunningAndSaysNothing) {
    RecordingPower power;
    QStringList modals;
    WhenShown<CShutdownDlg>([&](CShutdownDlg* modal) {
        modals << modal->objectName();
        // Pressing the button named after IDCANCEL declines the shutdown.
        modal->findChild<QPushButton*>(QString::number(IDCANCEL))->click();
    });
    RunShutdownAfterConversion(nullptr, power, 3600 * 1000);
    // Only the countdown dialog appeared, so a cancel produces no message box.
    EXPECT_EQ(modals, QStringList{"220"});
    EXPECT_EQ(power.requests, 0);
    // No modal window is left open afterwards.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(ShutdownDlgTest, TheEndOfTheCountdownPowersOffAndReportsARefusal) {
    RecordingPower accepting;
    // With a duration of 1, the countdown runs out on its own and the power is asked exactly once.
    RunShutdownAfterConversion(nullptr, accepting, 1);
    EXPECT_EQ(accepting.requests, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    RecordingPower refusing("Access denied");
    QString shown;
    // The countdown ends by itself; the refusal's message box is the next modal.
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    RunShutdownAfterConversion(nullptr, refusing, 1);
    EXPECT_EQ(refusing.requests, 1);
    EXPECT_EQ(shown, "Failed to shut down the computer (Access denied)");
}

} // namespace
