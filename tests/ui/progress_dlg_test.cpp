/*
 * Google tests that drive CProgressDlg and CBusyDlg the way a person would, with simulated clicks,
 * key presses and drags. Each child control is looked up by an object name equal to its numeric
 * IDC_ id. QSignalSpy records the signals the progress window sends to its owner, and
 * RecordingShell captures folders it asks to open. Each test builds its own window, so no state
 * carries over between tests.
 */
#include "desktop_doubles.h"
#include "ui/busy_dlg.h"
#include "ui/controls/elided_label.h"
#include "ui/progress_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Finds the child whose objectName is the decimal text of id. A miss records a failure naming the
// id, but the test keeps running and gets back whatever findChild returned.
template <typename Widget> Widget* Control(QWidget& window, int id) {
    auto* control = window.findChild<Widget*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

TEST(ProgressDlgTest, OpensWithTheChoicesItWasGiven) {
    RecordingShell shell;
    CProgressDlg normal({RunPriority::Normal, 4, QString()}, shell);
    EXPECT_EQ(Control<QComboBox>(normal, CProgressDlg::IDC_PRIORITY)->currentText(), "Normal");
    EXPECT_EQ(Control<QComboBox>(normal, CProgressDlg::IDC_THREADS)->currentText(), "4");
    // The threads list offers 32 entries, and a value of 4 selects the entry whose text is "4".
    EXPECT_EQ(Control<QComboBox>(normal, CProgressDlg::IDC_THREADS)->count(), 32);
    // The folder text is cut in the middle only when the window lacks room for it.
    EXPECT_EQ(Control<CElidedLabel>(normal, CProgressDlg::IDC_OUTPUT_FOLDER_TEXT)->FullText(),
              "Same as source file");
    // With no output folder given, there is nothing to open, so the folder button starts disabled.
    EXPECT_FALSE(Control<QPushButton>(normal, CProgressDlg::IDC_OUTPUT_FOLDER)->isEnabled());

    // A number of runs the list does not have: the list on "1", and the window's
    // own value untouched until a person picks.
    CProgressDlg odd({RunPriority::Idle, 40, "/srv/out"}, shell);
    EXPECT_EQ(Control<QComboBox>(odd, CProgressDlg::IDC_PRIORITY)->currentText(), "Idle");
    // 40 is not in the list, so the combo falls back to "1" while Threads() still reports 40.
    EXPECT_EQ(Control<QComboBox>(odd, CProgressDlg::IDC_THREADS)->currentText(), "1");
    EXPECT_EQ(odd.Threads(), 40);
    EXPECT_EQ(Control<CElidedLabel>(odd, CProgressDlg::IDC_OUTPUT_FOLDER_TEXT)->FullText(),
              "/srv/out");
    EXPECT_TRUE(Control<QPushButton>(odd, CProgressDlg::IDC_OUTPUT_FOLDER)->isEnabled());
}

TEST(ProgressDlgTest, TellsItsOwnerWhatThePersonChooses) {
    RecordingShell shell;
    QTemporaryDir folder;
    CProgressDlg dialog({RunPriority::Normal, 2, folder.path()}, shell);
    QSignalSpy cancels(&dialog, &CProgressDlg::CancelRequested);
    QSignalSpy priorities(&dialog, &CProgressDlg::PriorityChosen);
    QSignalSpy threads(&dialog, &CProgressDlg::ThreadsChosen);
    // The window is shown so that mouse and key events reach its controls.
    dialog.show();

    // Emitting activated directly stands in for a pick from the list. Index 3 of the priority list
    // is BelowNormal, and index 7 of the threads list is "8".
    emit Control<QComboBox>(dialog, CProgressDlg::IDC_PRIORITY)->activated(3);
    emit Control<QComboBox>(dialog, CProgressDlg::IDC_THREADS)->activated(7);
    EXPECT_EQ(priorities.takeFirst().at(0).value<RunPriority>(), RunPriority::BelowNormal);
    EXPECT_EQ(threads.takeFirst().at(0).toInt(), 8);
    // A pick updates the window's own value as well as sending the signal.
    EXPECT_EQ(dialog.Threads(), 8);

    QTest::mouseClick(Control<QPushButton>(dialog, CProgressDlg::IDC_CANCEL), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(dialog, CProgressDlg::IDC_CANCEL), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    // Two clicks plus Escape make three requests, since a repeat press is not swallowed. Return
    // must not trigger Cancel as a default button.
    EXPECT_EQ(cancels.size(), 3); // each press asks again; Enter asks nothing
    // close() returns false because the close is refused; the refusal still counts as a fourth
    // cancel request.
    EXPECT_FALSE(dialog.close()); // closing by hand is a Cancel
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(cancels.size(), 4);

    QTest::mouseClick(Control<QPushButton>(dialog, CProgressDlg::IDC_OUTPUT_FOLDER),
                      Qt::LeftButton);
    // The folder button hands the exact output path to the shell once.
    EXPECT_EQ(shell.opened, QStringList{folder.path()});
    Control<QWidget>(dialog, CProgressDlg::IDC_SHUT_DOWN)->setFocus();
    // Space only toggles the shut-down box while it has focus, hence the setFocus above.
    QTest::keyClick(Control<QWidget>(dialog, CProgressDlg::IDC_SHUT_DOWN), Qt::Key_Space);
    EXPECT_TRUE(dialog.ShutDownChecked());
}

TEST(ProgressDlgTest, ShowsWhatItsOwnerWritesAndGoesWhenFinished) {
    RecordingShell shell;
    // QPointer turns null when the window deletes itself after Finish, which is what the last
    // check waits for.
    QPointer<CProgressDlg> dialog = new CProgressDlg({RunPriority::Normal, 2, QString()}, shell);
    dialog->show();
    // The bar shows the percent whatever width it was laid out to, before and
    // after it was shown (it had its default width when its range was set).
    auto* bar = Control<QProgressBar>(*dialog, CProgressDlg::IDC_PROGRESS);
    auto* percent = Control<QLabel>(*dialog, CProgressDlg::IDC_PERCENT);
    for (const auto& [done, total] : std::vector<std::pair<qint64, qint64>>{
             {1, 100}, {15, 100}, {17, 100}, {2, 3}, {700, 700}, {900, 700}}) {
        dialog->SetProgress(done, total);
        // Reads the fill fraction from whatever range the bar chose, so the test does not depend
        // on its scale.
        const double shown =
            double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
        // Overshoot is clamped: 900/700 expects 100. Integer division truncates, so 2/3 gives
        // 200/3 = 66, and the bar may differ from that by one point.
        const int expected = int(std::min(done, total) * 100 / total);
        EXPECT_NEAR(shown * 100, expected, 1) << done << "/" << total;
        EXPECT_EQ(percent->text(), QString("%1%").arg(expected)) << done << "/" << total;
    }
    auto* timeLeft = Control<QLabel>(*dialog, CProgressDlg::IDC_TIME_LEFT);
    dialog->SetTimeLeft("00:03:10 left");
    EXPECT_EQ(timeLeft->text(), "00:03:10 left");
    // Work of unknown length moves the bar on and round again.
    dialog->ClearProgress();
    EXPECT_EQ(percent->text(), "");
    EXPECT_EQ(timeLeft->text(), "");
    // In pulsing mode every StepIt must move the bar. The run ends once a value falls below the
    // previous one, meaning it wrapped round, with at most 1000 steps allowed.
    int previous = bar->value();
    bool wrapped = false;
    for (int step = 0; step < 1000 && !wrapped; ++step) {
        dialog->StepIt();
        wrapped = bar->value() < previous;
        EXPECT_NE(bar->value(), previous);
        previous = bar->value();
    }
    EXPECT_TRUE(wrapped);
    dialog->SetStatus("Converting clip.mp4");
    EXPECT_EQ(Control<QLabel>(*dialog, CProgressDlg::IDC_STATUS)->text(), "Converting clip.mp4");
    dialog->SetProgress(42, 100);
    dialog->SetTimeLeft("00:03:10 left");
    // Its look, for the help page (tests/ui/update_screenshot.sh), once the
    // labels have the room their new texts ask for.
    dialog->layout()->activate();
    // Written to the current working directory.
    dialog->grab().save(QStringLiteral("progress.png"));

    dialog->Finish();
    // qWaitFor spins the event loop so the deferred deletion can happen, giving up after its
    // default timeout.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }));
}

TEST(ProgressDlgTest, MovesWhenItsFaceIsDragged) {
    RecordingShell shell;
    CProgressDlg dialog({RunPriority::Normal, 2, QString()}, shell);
    dialog.move(100, 100);
    dialog.show();
    // Waiting for exposure makes pos() reflect the real placed window before the drag starts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QPoint start = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseMove(&dialog, QPoint(42, 22));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(42, 22));
    // The press at (2,2) and release at (42,22) move the window by the same (40,20).
    EXPECT_EQ(dialog.pos(), start + QPoint(40, 20));
}

TEST(BusyDlgTest, CancelAndEscapeSetTheFlagAndLeaveItOpen) {
    // Each way of cancelling runs against a fresh dialog, so one case's flag cannot leak into the
    // next.
    const std::vector<std::pair<const char*, std::function<void(CBusyDlg&)>>> cancels = {
        {"Cancel",
         [](CBusyDlg& d) {
             QTest::mouseClick(Control<QPushButton>(d, CBusyDlg::IDC_CANCEL), Qt::LeftButton);
         }},
        {"Escape", [](CBusyDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"closed by hand", [](CBusyDlg& d) { d.close(); }},
    };
    for (const auto& [name, cancel] : cancels) {
        CBusyDlg dialog;
        dialog.show();
        // Return first proves that Enter alone never sets the flag.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_FALSE(dialog.IsCancelled()) << name;
        cancel(dialog);
        EXPECT_TRUE(dialog.IsCancelled()) << name;
        EXPECT_TRUE(dialog.isVisible()) << name;
    }
}

} // namespace
