/*
 * Shows one run's command line and console output in a read-only, unwrapped, fixed-width text
 * view, with Close and a Copy button that puts the whole text, command line included, on the
 * clipboard.
 */
#include "ui/log_dlg.h"

#include "ui/controls/numbered.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

CLogDlg::CLogDlg(const QString& name, const QString& commandText, const QByteArray& console,
                 QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Log of %1").arg(name));
    text_ = Numbered(new QPlainTextEdit(this), IDC_TEXT);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The command first, as a shell shows what it runs.
    QString text = QStringLiteral("$ ") + commandText + QStringLiteral("\n\n");
    // The console bytes are decoded with the locale's 8-bit encoding; an empty output gets a note,
    // so the view never holds the command line alone.
    text += console.isEmpty() ? tr("(It wrote nothing.)") : QString::fromLocal8Bit(console);
    text_->setPlainText(text);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy =
        Numbered(buttons->addButton(tr("&Copy"), QDialogButtonBox::ActionRole), IDC_COPY);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(Text()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(760, 480);
    text_->setFocus();
}

void CLogDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base showEvent, so the view has its shown size when ensureCursorVisible
    // scrolls; the cursor lands at the start of the last line, not its end, so long lines show
    // from the left.
    QTextCursor lastLine = text_->textCursor();
    lastLine.movePosition(QTextCursor::End);
    lastLine.movePosition(QTextCursor::StartOfLine);
    text_->setTextCursor(lastLine);
    text_->ensureCursorVisible();
}

QString CLogDlg::Text() const {
    return text_->toPlainText();
}
