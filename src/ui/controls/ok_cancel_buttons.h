#pragma once

#include "ui/controls/numbered.h"

#include <QDialogButtonBox>
#include <QPushButton>

// The numbers every dialog gives its OK and Cancel buttons.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

// OK and Cancel, numbered 1 and 2 as every dialog numbers them: OK runs the
// dialog's own check, Cancel (and Escape) rejects.
template <typename Dialog>
QDialogButtonBox* MakeOkCancelButtons(Dialog* dialog, void (Dialog::*onOk)()) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    Numbered(buttons->button(QDialogButtonBox::Ok), IDOK);
    Numbered(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, onOk);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
