/*
 * Builds the Video and Audio page: a coloured list of the catalogue's formats above four panels,
 * and routes each step through them. Open loads the panels from the settings, fills the list
 * selecting SelectedFormat (else the first entry), records that entry in shownEntry_ and shows its
 * format. Choosing another entry, or leaving, first writes the controls back through
 * KeepShownEdits, and the list moves on only if that succeeds, so the controls keep showing the
 * format of shownEntry_. Leaving also makes the shown format's id SelectedFormat.
 */
#include "ui/options/opt_video_page.h"

#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/numbered.h"
#include "ui/controls/step_spin.h"
#include "ui/message_boxes.h"
#include "ui/options/audio_parameters_panel.h"
#include "ui/options/contact_sheet_panel.h"
#include "ui/options/option_controls.h"
#include "ui/options/video_parameters_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

COptVideoPage::COptVideoPage(ConvertSettings& settings, FormatCatalog& catalog,
                             const PictureSources& sources, QWidget* parent)
    : COptPage(parent), settings_(settings), catalog_(catalog) {
    Numbered(this, IDD);
    // Made before BuildFormatRow, which fetches layout() and casts it to QVBoxLayout to add the
    // format row first.
    auto* page = new QVBoxLayout(this);
    // Made in the order the Tab key visits them.
    BuildFormatRow();
    video_ = new VideoParametersPanel(settings_, this);
    pictures_ = new PictureSelectionPanel(settings_, sources, this);
    contactSheet_ = new ContactSheetPanel(settings_, this);
    // Beneath the others: a picture format, which has no sound, gives its room
    // to the choice of pictures.
    audio_ = new AudioParametersPanel(this);
    for (QWidget* panel : std::initializer_list<QWidget*>{video_, pictures_, contactSheet_, audio_})
        page->addWidget(panel);
    // The stretch takes the room of the panels ApplyFormat hides, so those shown stay packed at
    // the top.
    page->addStretch(1);
    // activated comes only from the user, so the page's own setCurrentIndex calls in
    // FillFormatList and OnFormatChosen do not re-enter OnFormatChosen.
    connect(formats_, &QComboBox::activated, this, &COptVideoPage::OnFormatChosen);
}

void COptVideoPage::BuildFormatRow() {
    formats_ = Numbered(new CColorCombo(this), IDC_FORMAT);
    KeepSteadyWidth(formats_);
    formats_->setMaxVisibleItems(20);
    auto* row = new QHBoxLayout;
    row->addWidget(Label(tr("&Output Format:"), formats_, this));
    row->addWidget(formats_, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

OutputFormat* COptVideoPage::ShownFormat() const {
    return formats_->Format(formats_->currentIndex());
}

// The list is filled after the panels are loaded; shownEntry_ must be set before ApplyFormat so
// later choices compare against it.
void COptVideoPage::Open() {
    video_->Open();
    pictures_->Open();
    contactSheet_->Open();
    FillFormatList();
    shownEntry_ = formats_->currentIndex();
    ApplyFormat();
}

void COptVideoPage::FillFormatList() {
    // Should several formats carry SelectedFormat's id, the last of them stays selected.
    for (const auto& format : catalog_.formats()) {
        const int entry = formats_->AddEntry(format->ListText(),
                                             MainSkin::CategoryColor(format->category), Qt::white);
        formats_->SetFormat(entry, format.get());
        if (format->id == settings_.SelectedFormat)
            formats_->setCurrentIndex(entry);
    }
    if (formats_->currentIndex() < 0)
        formats_->setCurrentIndex(0);
}

void COptVideoPage::ApplyFormat() {
    OutputFormat& format = *ShownFormat();
    video_->Show(format);
    audio_->Show(format);
    pictures_->ShowFor(format);
    // A contact sheet shows its own panel and no audio; a picture sequence also hides audio; any
    // other format hides the contact sheet panel.
    const bool sheet = format.IsContactSheet();
    contactSheet_->setVisible(sheet);
    audio_->setVisible(!format.IsPictureSequence() && !sheet);
    if (sheet)
        contactSheet_->ShowCells();
}

// A number field emptied by the user cannot be read.
bool COptVideoPage::HasEmptyNumber() {
    // Panels are asked in this order and the first empty field found gets the warning and the
    // focus.
    for (CStepSpin* field : {video_->EmptyNumber(), audio_->EmptyNumber(), pictures_->EmptyNumber(),
                             contactSheet_->EmptyNumber()}) {
        if (field) {
            ShowWarning(this, tr("Please enter an integer."));
            field->setFocus();
            return true;
        }
    }
    return false;
}

// The edits of the format shown so far stay in its record (the sheet's copy of
// the catalogue, written back on OK only) before another format shows; values
// that cannot be kept keep it shown.
void COptVideoPage::OnFormatChosen(int entry) {
    if (entry == shownEntry_)
        return;
    // Put back first, so that ShownFormat names the old format while its edits are kept, and the
    // list still names it if keeping fails.
    formats_->setCurrentIndex(shownEntry_);
    if (!KeepShownEdits())
        return;
    formats_->setCurrentIndex(entry);
    shownEntry_ = entry;
    ApplyFormat();
}

bool COptVideoPage::Leave() {
    if (!KeepShownEdits())
        return false;
    if (const OutputFormat* format = ShownFormat())
        settings_.SelectedFormat = format->id;
    return true;
}

// The picture and contact sheet values are kept before the format check, so they reach the
// settings even with no format shown; CheckKept's false keeps the page or the format in place.
bool COptVideoPage::KeepShownEdits() {
    if (HasEmptyNumber())
        return false;
    video_->KeepSettings();
    pictures_->Keep();
    contactSheet_->Keep();
    if (!ShownFormat())
        return true;
    video_->KeepFormat();
    audio_->KeepFormat();
    return video_->CheckKept();
}
