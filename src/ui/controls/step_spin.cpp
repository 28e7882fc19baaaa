/*
 * A spin box that moves one settable step per request, whatever count the request carries. The
 * range's span is taken in 64 bits so it cannot overflow int.
 */
#include "ui/controls/step_spin.h"

CStepSpin::CStepSpin(QWidget* parent) : QSpinBox(parent) {
    setSingleStep(1);
}

bool CStepSpin::SetStep(int step) {
    const qint64 span = static_cast<qint64>(maximum()) - minimum();
    if (step <= 0 || step >= span)
        return false;
    setSingleStep(step);
    return true;
}

void CStepSpin::stepBy(int steps) {
    if (steps != 0)
        QSpinBox::stepBy(steps > 0 ? 1 : -1);
}
