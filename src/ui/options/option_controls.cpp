/*
 * Makes the combos, spin boxes and labels the panels share, each tagged with its id, and reads the
 * integer data of a list's chosen entry.
 */
#include "ui/options/option_controls.h"

#include "ui/controls/numbered.h"
#include "ui/controls/step_spin.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

void KeepSteadyWidth(QComboBox* combo) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Width comes from 16 characters, not from the entries, so refilling a list leaves it the same
    // size.
    combo->setMinimumContentsLength(16);
}

QComboBox* MakeCombo(int id, bool editable, QWidget* parent) {
    auto* combo = Numbered(new QComboBox(parent), id);
    KeepSteadyWidth(combo);
    combo->setEditable(editable);
    // Typed text is not added to the list as an entry.
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

CStepSpin* MakeSpin(int id, IntRange range, int step, QWidget* parent) {
    auto* spin = Numbered(new CStepSpin(parent), id);
    spin->setRange(range.minimum, range.maximum);
    spin->SetStep(step);
    return spin;
}

QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

void MarkEnds(QComboBox* list, int first, const QString& low, const QString& high) {
    const int last = list->count() - 1;
    // Example: first 1 and two entries give last 1, so nothing is marked.
    if (last <= first)
        return;
    list->setItemText(first, list->itemText(first) + low);
    list->setItemText(last, list->itemText(last) + high);
}

int SelectedData(const QComboBox* list, int none) {
    if (list->count() == 0)
        return none;
    // With nothing chosen (index -1), entry 0 is read.
    return list->itemData(std::max(list->currentIndex(), 0)).toInt();
}
