/*
 * Builds and drives the head a page half shares: an enable box, a codec list, two exclusive
 * rate-mode buttons and a rate list, in a grid the half extends through Grid(). Each half passes
 * member pointers in Fields, so the Show methods read a format's record and the Keep methods write
 * to it without knowing which half they serve. Showing a format goes through ShowEnabled, then
 * ShowCodecs or ShowNoCodecs, OfferModes, and ShowRates or ShowNoRates. ShowRates also sets
 * qualityShown_, and every rate entry carries its number as item data.
 */
#include "ui/options/codec_rows.h"

#include "app/codec_tables.h"
#include "ui/controls/numbered.h"
#include "ui/options/option_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

// The two rate modes: one at a time, keeping their room while hidden so the
// rows below stay where they are.
void PairModes(QRadioButton* bitRate, QRadioButton* quality, QWidget* parent) {
    // A QButtonGroup is exclusive by default, so ticking one mode unticks the other; the group is
    // owned by parent.
    auto* modes = new QButtonGroup(parent);
    for (QRadioButton* mode : {bitRate, quality}) {
        modes->addButton(mode);
        QSizePolicy policy = mode->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mode->setSizePolicy(policy);
    }
}

// Uses the CodecRows context, the one Q_DECLARE_TR_FUNCTIONS gives the class's tr(), so these free
// functions share its translations.
QString Tr(const char* text) {
    return QCoreApplication::translate("CodecRows", text);
}

// Marks of a quality list: the ends, and on request the usual steps of the two
// common scales.
QString QualityMark(int value, int worst, int best, bool scaleMarks) {
    // The ends are tested first, so an end value gets its end mark even where a scale step would
    // also match it.
    if (value == worst)
        return Tr(" (low quality, small size)");
    if (value == best)
        return Tr(" (high quality, big size)");
    if (!scaleMarks)
        return QString();
    // These two steps are marked only in a list whose worst value is 31.
    if (worst == 31 && value == 5)
        return Tr(" (good quality)");
    if (worst == 31 && value == 10)
        return Tr(" (medium quality)");
    // In a list whose worst value is 51, only 18, 22, 24 and 26 get marks.
    if (worst == 51) {
        switch (value) {
        case 18:
            return Tr(" (almost lossless)");
        case 22:
            return Tr(" (very good quality)");
        case 24:
            return Tr(" (good quality)");
        case 26:
            return Tr(" (normal quality)");
        default:
            break;
        }
    }
    return QString();
}

// One entry per value from worst to best, each with its value as data; the
// stored value, held in the range, is selected.
void FillQualityList(QComboBox* list, int worst, int best, int stored, bool scaleMarks) {
    // worst may be larger than best, as in a list from 31 down to 1. The loop counts in whichever
    // direction reaches best and stops after adding it, so both ends are included.
    const int step = worst < best ? 1 : -1;
    for (int value = worst;; value += step) {
        list->addItem(QString::number(value) + QualityMark(value, worst, best, scaleMarks), value);
        if (value == best)
            break;
    }
    // A stored value outside the range goes to the nearer end: worst 31, best 1 and stored 40 give
    // 31, the first entry. If findData still misses, index 0 is chosen.
    const int held = std::clamp(stored, std::min(worst, best), std::max(worst, best));
    list->setCurrentIndex(std::max(list->findData(held), 0));
}

} // namespace

// rateLabel is built from rate. This works because the header declares rate before rateLabel and
// members are initialised in declaration order; swapping those declarations would hand Label an
// unset pointer.
CodecRows::CodecRows(const Ids& ids, const Texts& texts, const Fields& fields, bool editableRate,
                     QWidget* parent)
    : enable(Numbered(new QCheckBox(texts.enable, parent), ids.enable)),
      codec(MakeCombo(ids.codec, false, parent)),
      bitRateMode(
          Numbered(new QRadioButton(tr("CBR (Constant Bit Rate)"), parent), ids.bitRateMode)),
      qualityMode(
          Numbered(new QRadioButton(tr("VBR (Variable Bit Rate)"), parent), ids.qualityMode)),
      rate(MakeCombo(ids.rate, editableRate, parent)),
      rateLabel(Numbered(Label(texts.rate, rate, parent), ids.rateLabel)), fields_(fields),
      grid_(new QGridLayout) {
    PairModes(bitRateMode, qualityMode, parent);
    grid_->addWidget(enable, 0, 0, 1, 2);
    grid_->addWidget(Label(texts.codec, codec, parent), 1, 0);
    // The codec list spans columns 1 to 3, and columns 1 and 3 both stretch. That leaves columns 2
    // and 3 of the rate row free for controls added through Grid().
    grid_->addWidget(codec, 1, 1, 1, 3);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(bitRateMode);
    modeRow->addWidget(qualityMode);
    modeRow->addStretch(1);
    grid_->addLayout(modeRow, 2, 1, 1, 3);
    grid_->addWidget(rateLabel, 3, 0);
    grid_->addWidget(rate, 3, 1);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnStretch(3, 1);
}

bool CodecRows::ShowEnabled(const OutputFormat& format, bool always) {
    // always overrides the stored flag and greys the box, so a half the format cannot do without
    // cannot be switched off.
    enable->setChecked(always || format.*fields_.enabled);
    enable->setEnabled(!always);
    // A list greyed by the format shown before comes back with its half.
    codec->setEnabled(enable->isChecked());
    return enable->isChecked();
}

void CodecRows::ShowNoCodecs() {
    enable->setChecked(false);
    enable->setEnabled(false);
    codec->clear();
    rate->clear();
    bitRateMode->hide();
    qualityMode->hide();
}

RateMode CodecRows::OfferModes(const RateModes& offered, const OutputFormat& format) {
    for (QRadioButton* mode : {bitRateMode, qualityMode}) {
        // The mode buttons show and work only when the codec offers a choice; while hidden they
        // keep their room through PairModes.
        mode->setVisible(offered.Choice());
        mode->setEnabled(offered.Choice());
    }
    return UsedRateMode(offered, format.*fields_.qualityChosen);
}

void CodecRows::ShowRates(bool quality, const RateScale& scale, const OutputFormat& format) {
    // The stored value of the mode asked for is read before the list is cleared and refilled.
    const int value = format.*(quality ? fields_.quality : fields_.bitRate);
    qualityShown_ = quality;
    rateLabel->setText(quality ? tr("&Quality:") : tr("&Bit Rate:"));
    rate->setEnabled(true);
    rate->clear();
    (quality ? qualityMode : bitRateMode)->setChecked(true);
    if (quality) {
        FillQualityList(rate, scale.worstQuality, scale.bestQuality, value, scale.qualitySteps);
        return;
    }
    // Auto carries 0. The table's rates follow it, up to the -1 that ends the table.
    rate->addItem(tr("Auto"), 0);
    for (const int* entry = scale.bitRates; *entry != -1; ++entry)
        rate->addItem(scale.bitRateText(*entry), *entry);
    // Index 1 is the first listed rate, because Auto holds index 0.
    MarkEnds(rate, 1, tr(" (low quality, small size)"), tr(" (high quality, big size)"));
    // A list with an edit field shows the stored rate even when it is not listed.
    if (rate->isEditable())
        rate->setEditText(value > 0 ? scale.bitRateText(value) : tr("Auto"));
    else
        rate->setCurrentIndex(std::max(rate->findData(value), 0));
}

bool CodecRows::KeepEnabled(OutputFormat& format) const {
    format.*fields_.enabled = enable->isChecked();
    return enable->isChecked();
}

void CodecRows::KeepCodec(const char* name, OutputFormat& format) const {
    format.*fields_.codec = QLatin1String(name);
}

void CodecRows::KeepRate(RateMode mode, int value, OutputFormat& format) const {
    // Only the two rate modes store anything; for any other mode the record is left unchanged.
    if (mode != RateMode::BitRate && mode != RateMode::Quality)
        return;
    const bool quality = mode == RateMode::Quality;
    format.*fields_.qualityChosen = quality;
    // The other mode's stored value is left as it was.
    format.*(quality ? fields_.quality : fields_.bitRate) = value;
}

void CodecRows::ShowNoRates() {
    rate->clear();
    // With the list empty, Enable cannot turn it back on, because Enable needs entries.
    rate->setEnabled(false);
    qualityShown_ = false;
}

void CodecRows::Enable(bool on) {
    for (QWidget* control : std::initializer_list<QWidget*>{codec, bitRateMode, qualityMode})
        control->setEnabled(on);
    // The rate list comes back only when it has entries, so after ShowNoRates it stays grey even
    // when the half is switched on.
    rate->setEnabled(on && rate->count() > 0);
}
