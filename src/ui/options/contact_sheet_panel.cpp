/*
 * Edits the contact sheet's columns, rows and width in a group box, with a text line saying what
 * they give each source. The panel holds a reference to the caller's settings. Open copies the
 * three values into the controls, Edited lays the control values over a copy, and Keep writes them
 * back; the settings are not touched before Keep. Each value change reruns ShowCells on the edited
 * copy, so the text follows edits that are not yet kept.
 */
#include "ui/options/contact_sheet_panel.h"

#include "app/convert_settings.h"
#include "app/setting_ranges.h"
#include "engine/contact_sheet.h"
#include "ui/controls/numbered.h"
#include "ui/controls/step_spin.h"
#include "ui/options/opt_video_page.h"
#include "ui/options/option_controls.h"

#include <QGridLayout>
#include <QLabel>

ContactSheetPanel::ContactSheetPanel(ConvertSettings& settings, QWidget* parent)
    : QGroupBox(tr("Contact sheet"), parent), settings_(settings) {
    Numbered(this, COptVideoPage::IDC_CONTACT_SHEET);
    columns_ = MakeSpin(COptVideoPage::IDC_SHEET_COLUMNS, kContactSheetGridRange, 1, this);
    rows_ = MakeSpin(COptVideoPage::IDC_SHEET_ROWS, kContactSheetGridRange, 1, this);
    width_ = MakeSpin(COptVideoPage::IDC_SHEET_WIDTH, kContactSheetWidthRange, 16, this);
    width_->setSuffix(tr(" pixels"));
    cells_ = Numbered(new QLabel(this), COptVideoPage::IDC_SHEET_CELLS);
    cells_->setWordWrap(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(tr("Colu&mns:"), columns_, this), 0, 0);
    grid->addWidget(columns_, 0, 1);
    grid->addWidget(Label(tr("&Rows:"), rows_, this), 0, 2);
    grid->addWidget(rows_, 0, 3);
    grid->addWidget(Label(tr("Sheet wi&dth:"), width_, this), 0, 4);
    grid->addWidget(width_, 0, 5);
    grid->addWidget(cells_, 1, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    for (CStepSpin* field : {columns_, rows_, width_})
        connect(field, &QSpinBox::valueChanged, this, &ContactSheetPanel::ShowCells);
}

void ContactSheetPanel::Open() {
    columns_->setValue(settings_.ContactSheetColumns);
    rows_->setValue(settings_.ContactSheetRows);
    width_->setValue(settings_.ContactSheetWidth);
}

ConvertSettings ContactSheetPanel::Edited() const {
    // The copy keeps every other setting as it stands, so LayoutOf gets a full record while
    // settings_ stays untouched.
    ConvertSettings edited = settings_;
    edited.ContactSheetColumns = columns_->value();
    edited.ContactSheetRows = rows_->value();
    edited.ContactSheetWidth = width_->value();
    return edited;
}

void ContactSheetPanel::ShowCells() {
    const SheetLayout layout = LayoutOf(Edited());
    const int frames = layout.columns * layout.rows;
    // A grid too tall for the sheet gets narrower cells, the taller its frames
    // the narrower; frames of 4:3 and wider keep the whole width otherwise.
    if (layout.mostCellHeight * 4 >= layout.cellWidth * 3) {
        cells_->setText(tr("Each source gives one picture of %1 frames spread over it, each "
                           "%2 pixels wide.")
                            .arg(frames)
                            .arg(layout.cellWidth));
        return;
    }
    // This is the cell width a 16:9 frame reaches at the most height, rounded down to an even
    // number and capped at cellWidth. Height 100 gives 1600 / 9 = 177, which becomes 176.
    const int wideFrameCell = std::min(layout.cellWidth, layout.mostCellHeight * 16 / 9 / 2 * 2);
    cells_->setText(tr("Each source gives one picture of %1 frames spread over it, each "
                       "%2 pixels wide for 16:9 frames, narrower for taller ones.")
                        .arg(frames)
                        .arg(wideFrameCell));
}

CStepSpin* ContactSheetPanel::EmptyNumber() const {
    // Greyed fields are skipped, and the first empty field is returned in the order columns, rows,
    // width.
    for (CStepSpin* field : {columns_, rows_, width_}) {
        if (field->isEnabled() && field->cleanText().isEmpty())
            return field;
    }
    return nullptr;
}

void ContactSheetPanel::Keep() {
    // Going through Edited writes the same values ShowCells described.
    const ConvertSettings edited = Edited();
    settings_.ContactSheetColumns = edited.ContactSheetColumns;
    settings_.ContactSheetRows = edited.ContactSheetRows;
    settings_.ContactSheetWidth = edited.ContactSheetWidth;
}
