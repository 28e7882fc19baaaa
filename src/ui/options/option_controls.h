#pragma once

#include "app/setting_ranges.h"

#include <QComboBox>
#include <algorithm>

class CStepSpin;
class QLabel;
class QString;
class QWidget;

// The makers and readers the Video and Audio page's panels share.

// Lists are refilled with every codec: their room stays the same and the
// layout's stretch gives them what the page has.
void KeepSteadyWidth(QComboBox* combo);
QComboBox* MakeCombo(int id, bool editable, QWidget* parent);
CStepSpin* MakeSpin(int id, IntRange range, int step, QWidget* parent);
QLabel* Label(const QString& text, QWidget* buddy, QWidget* parent);

// Ends of a list of more than one entry get their marks.
void MarkEnds(QComboBox* list, int first, const QString& low, const QString& high);

// The data of the entry chosen; none for an empty list.
int SelectedData(const QComboBox* list, int none);

// Lists whose entries stand for the values of a setting's choice.
template <typename Choice> void AddChoice(QComboBox* list, const QString& text, Choice value) {
    list->addItem(text, int(value));
}
template <typename Choice> void SelectChoice(QComboBox* list, Choice value) {
    list->setCurrentIndex(std::max(list->findData(int(value)), 0));
}
template <typename Choice> Choice ChosenChoice(const QComboBox* list, Choice none) {
    return Choice(SelectedData(list, int(none)));
}
