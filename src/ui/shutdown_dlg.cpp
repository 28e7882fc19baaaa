/*
 * Counts down before the computer is shut down at the end of a conversion. A timer calls Tick,
 * which shows the seconds left in a second red label and accepts the dialog once they reach zero.
 * Cancel rejects it. RunShutdownAfterConversion runs the dialog modally and asks Power to power
 * off only if the dialog was accepted; when power-off fails with a reason, a warning names it.
 */
#include "ui/shutdown_dlg.h"

#include "platform/power.h"
#include "ui/controls/dialog_units.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/numbered.h"
#include "ui/controls/ok_cancel_buttons.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Builds a word-wrapped, top-left-aligned label in red, placed by a rectangle given in dialog
// units, so the layout scales with the dialog font.
QLabel* WarningLabel(QWidget* parent, int id, const QRect& dialogUnits) {
    auto* label = Numbered(new QLabel(parent), id);
    label->setGeometry(DialogUnitsToPixels(dialogUnits));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(MainSkin::Face(14, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(palette);
    return label;
}

} // namespace

CShutdownDlg::CShutdownDlg(QWidget* parent, int tickMilliseconds)
    : QDialog(parent), timer_(new QTimer(this)) {
    Numbered(this, IDD);
    setWindowTitle(QStringLiteral("Quillmore"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setFont(MainSkin::DialogFace());
    setFixedSize(DialogUnitsToPixels(QSize(316, 76)));

    warning_ = WarningLabel(this, IDC_WARNING, QRect(7, 7, 302, 26));
    // The number of seconds in the text is secondsRemaining_'s starting value, read before any
    // tick.
    warning_->setText(tr("%1 is going to shut down the computer in %2 seconds...")
                          .arg(QStringLiteral("Quillmore"))
                          .arg(secondsRemaining_));
    countdown_ = WarningLabel(this, IDC_COUNTDOWN, QRect(7, 36, 302, 15));

    auto* cancel = Numbered(new QPushButton(tr("Cancel"), this), IDCANCEL);
    cancel->setGeometry(DialogUnitsToPixels(QRect(134, 55, 47, 14)));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    connect(timer_, &QTimer::timeout, this, &CShutdownDlg::Tick);
    timer_->start(tickMilliseconds);
}

void CShutdownDlg::Tick() {
    // The label shows the count and then decrements it. Example: starting at 3, the first three
    // ticks show 3, 2 and 1, and the fourth tick stops the timer and accepts.
    if (secondsRemaining_ > 0) {
        countdown_->setText(tr("%1 seconds remaining").arg(secondsRemaining_));
        --secondsRemaining_;
        return;
    }
    timer_->stop();
    accept();
}

void RunShutdownAfterConversion(QWidget* owner, platform::Power& power, int tickMilliseconds) {
    CShutdownDlg countdown(owner, tickMilliseconds);
    // Cancel or closing the dialog gives a result other than Accepted, and nothing is shut down.
    if (countdown.exec() != QDialog::Accepted)
        return;
    QString reason;
    // A failure that gives no reason shows no message.
    if (power.PowerOff(&reason) || reason.isEmpty())
        return;
    QMessageBox::warning(owner, QStringLiteral("Quillmore"),
                         QObject::tr("Failed to shut down the computer (%1)").arg(reason));
}
