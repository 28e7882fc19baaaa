/*
 * A modal one-line prompt: the constructor lays out a line edit with OK and Cancel, OnOk refuses
 * an empty answer unless empty is allowed, and Ask runs it with the caller's text as the starting
 * value.
 */
#include "ui/input_name_dlg.h"

#include "ui/controls/numbered.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/message_boxes.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CInputNameDlg::CInputNameDlg(const QString& caption, const QString& text, const QString& word,
                             bool allowEmpty, QWidget* parent)
    : QDialog(parent), word_(word), allowEmpty_(allowEmpty) {
    Numbered(this, IDD);
    setWindowTitle(caption);
    edit_ = Numbered(new QLineEdit(text, this), IDC_NAME);
    edit_->setAccessibleName(word);
    // Wide enough for about 40 average characters of the edit's own font.
    edit_->setMinimumWidth(edit_->fontMetrics().averageCharWidth() * 40);
    QDialogButtonBox* buttons = MakeOkCancelButtons(this, &CInputNameDlg::OnOk);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

QString CInputNameDlg::Text() const {
    return edit_->text();
}

void CInputNameDlg::OnOk() {
    // Text of blanks alone is not empty and passes; on refusal the dialog stays open and the edit
    // gets the focus back.
    if (Text().isEmpty() && !allowEmpty_) {
        ShowWarning(this, tr("Please input a %1.").arg(word_));
        edit_->setFocus();
        return;
    }
    accept();
}

bool CInputNameDlg::Ask(QWidget* parent, const QString& caption, QString* text) {
    CInputNameDlg dialog(caption, *text, tr("name"), false, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *text = dialog.Text();
    return true;
}
