#pragma once

#include <QGroupBox>

class CStepSpin;
class QLabel;
struct ConvertSettings;

// The contact sheet's grid and width, with what they give each source's
// sheet. Shown for the contact sheet format only.
class ContactSheetPanel : public QGroupBox {
    Q_OBJECT

public:
    ContactSheetPanel(ConvertSettings& settings, QWidget* parent);

    // Fills the controls from the settings.
    void Open();
    // What the grid and width give each source's sheet.
    void ShowCells();
    // A number field the user emptied, which cannot be read; nullptr when none.
    CStepSpin* EmptyNumber() const;
    // Writes the controls into the settings.
    void Keep();

private:
    // The settings with the grid and width the controls hold.
    ConvertSettings Edited() const;

    ConvertSettings& settings_;
    CStepSpin* columns_ = nullptr;
    CStepSpin* rows_ = nullptr;
    CStepSpin* width_ = nullptr;
    QLabel* cells_ = nullptr;
};
