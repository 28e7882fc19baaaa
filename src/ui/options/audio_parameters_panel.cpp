/*
 * Edits the audio half of an output format in the options sheet: the shared head row holds the
 * enable box, the codec list and the bit-rate or quality control, and this panel adds sample rate,
 * channels and volume beneath it. Show() binds an OutputFormat and fills every control from it and
 * its chosen codec; the codec list, the enable box and the mode radios refill or re-enable the
 * controls; KeepFormat() writes the controls back into the same format. ApplyCodec, ShowRates and
 * SaveAudio dereference the chosen codec, so they need Show() to have bound a format with audio
 * codecs.
 */
#include "ui/options/audio_parameters_panel.h"

#include "app/codec_tables.h"
#include "app/output_format.h"
#include "app/setting_ranges.h"
#include "ui/controls/step_spin.h"
#include "ui/options/opt_video_page.h"
#include "ui/options/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

const char* const kChannelNames[] = {"Mono", "Stereo", "2.1", "4.0", "5.0", "5.1", "6.1", "7.1"};

// Whole thousands show as kbps, others with two decimals: 128000 gives "128 kbps", 1500 gives
// "1.50 kbps", 800 gives "800 bit".
QString BitRateText(int value) {
    if (value < 1000)
        return QString::asprintf("%d bit", value);
    if (value % 1000 != 0)
        return QString::asprintf("%.2f kbps", value / 1000.0);
    return QString::asprintf("%d kbps", value / 1000);
}

RateScale ScaleOf(const AudioCodecInfo& codec) {
    return {codec.worstQuality, codec.bestQuality, codec.bitRates, false, BitRateText};
}

} // namespace

AudioParametersPanel::AudioParametersPanel(QWidget* parent)
    : QWidget(parent),
      head_({COptVideoPage::IDC_ENABLE_AUDIO, COptVideoPage::IDC_AUDIO_CODEC,
             COptVideoPage::IDC_AUDIO_BIT_RATE_MODE, COptVideoPage::IDC_AUDIO_QUALITY_MODE,
             COptVideoPage::IDC_AUDIO_RATE_LABEL, COptVideoPage::IDC_AUDIO_RATE},
            {tr("&Enable Audio"), tr("Audio Co&dec: "), tr("Bi&t Rate:")},
            {&OutputFormat::AudioEnable, &OutputFormat::AudioCodec, &OutputFormat::AudioVBREnabled,
             &OutputFormat::AudioVBRQuality, &OutputFormat::AudioBitRate},
            false, this) {
    sampleRate_ = MakeCombo(COptVideoPage::IDC_SAMPLE_RATE, false, this);
    channels_ = MakeCombo(COptVideoPage::IDC_CHANNELS, false, this);
    volume_ = MakeSpin(COptVideoPage::IDC_VOLUME, kAudioVolumeRange, 10, this);

    // The head's grid takes rows 3 and 4 for the extra controls, so the head itself must leave
    // those rows free.
    QGridLayout* grid = head_.Grid();
    grid->addWidget(Label(tr("Sample &Rate:"), sampleRate_, this), 3, 2);
    grid->addWidget(sampleRate_, 3, 3);
    grid->addWidget(Label(tr("C&hannels:"), channels_, this), 4, 0);
    grid->addWidget(channels_, 4, 1);
    grid->addWidget(Label(tr("&Volume:"), volume_, this), 4, 2);
    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(volume_);
    volumeRow->addWidget(new QLabel(QStringLiteral("%"), this));
    volumeRow->addStretch(1);
    grid->addLayout(volumeRow, 4, 3);
    grid->setContentsMargins(0, 0, 0, 0);
    setLayout(grid);
    Connect();
}

void AudioParametersPanel::Connect() {
    connect(head_.codec, &QComboBox::activated, this, &AudioParametersPanel::ApplyCodec);
    connect(head_.enable, &QCheckBox::clicked, this, &AudioParametersPanel::AudioRule);
    connect(head_.bitRateMode, &QRadioButton::clicked, this, [this] { ShowRates(false); });
    connect(head_.qualityMode, &QRadioButton::clicked, this, [this] { ShowRates(true); });
}

const AudioCodecInfo* AudioParametersPanel::ChosenCodec() const {
    return format_ ? head_.Chosen(format_->audioCodecs) : nullptr;
}

void AudioParametersPanel::Show(OutputFormat& format) {
    format_ = &format;
    // Formats that use the Theora tool keep their volume control disabled whatever the enable box
    // says.
    volumeAllowed_ = !format.usesTheoraTool;
    if (!format.HasAudioCodecs()) {
        head_.ShowNoCodecs();
        // With no codecs the lists are emptied and the volume reset to 100, so no earlier format's
        // values stay visible.
        for (QComboBox* list : {sampleRate_, channels_})
            list->clear();
        volume_->setValue(100);
        AudioRule(false);
        return;
    }
    head_.ShowCodecs(format.audioCodecs, format);
    // ApplyCodec enables the volume and sample-rate controls, so the disabling below has to come
    // after it.
    ApplyCodec();
    if (!head_.ShowEnabled(format, format.category == FormatCategory::Audio))
        AudioRule(false);
}

void AudioParametersPanel::ApplyCodec() {
    const AudioCodecInfo& codec = *ChosenCodec();
    // The head picks the mode from those the codec offers and the format's stored choice;
    // compression levels reuse the rate combo.
    const RateMode rateMode = head_.OfferModes(OfferedRateModes(codec), *format_);
    if (rateMode == RateMode::CompressionLevel) {
        ShowCompressionLevels(codec);
    } else if (rateMode != RateMode::None) {
        ShowRates(rateMode == RateMode::Quality);
    } else {
        head_.rateLabel->clear();
        head_.ShowNoRates();
    }
    FillSampleRatesAndChannels(codec);
    volume_->setValue(format_->AudioVolume);
    volume_->setEnabled(volumeAllowed_);
}

void AudioParametersPanel::ShowRates(bool quality) {
    head_.ShowRates(quality, ScaleOf(*ChosenCodec()), *format_);
}

void AudioParametersPanel::ShowCompressionLevels(const AudioCodecInfo& codec) {
    QComboBox* levels = head_.rate;
    head_.rateLabel->setText(tr("Co&mpression:"));
    levels->setEnabled(true);
    levels->clear();
    // The codec's bitRates list, ended by -1, holds compression levels here rather than bit rates.
    for (const int* level = codec.bitRates; *level != -1; ++level)
        levels->addItem(QString::number(*level), *level);
    levels->setItemText(0, levels->itemText(0) + tr(" (fast encoding, big size)"));
    const int last = levels->count() - 1;
    // A single level gets only the "fast" note, not both.
    if (last > 0)
        levels->setItemText(last, levels->itemText(last) + tr(" (slow encoding, small size)"));
    // A stored level missing from the list makes findData return -1, so the first level is chosen.
    levels->setCurrentIndex(std::max(levels->findData(format_->AudioCompressionLevel), 0));
}

// The sample-rate and channel lists of the codec.
void AudioParametersPanel::FillSampleRatesAndChannels(const AudioCodecInfo& codec) {
    sampleRate_->clear();
    sampleRate_->setEnabled(codec.sampleRates != nullptr);
    if (codec.sampleRates) {
        // Entry 0 is Auto with data 0, so MarkEnds starts at index 1 and a missing stored rate
        // falls back to Auto.
        sampleRate_->addItem(tr("Auto"), 0);
        for (const int* rate = codec.sampleRates; *rate != -1; ++rate)
            sampleRate_->addItem(QString::asprintf("%d Hz", *rate), *rate);
        MarkEnds(sampleRate_, 1, tr(" (low quality)"), tr(" (high quality)"));
        sampleRate_->setCurrentIndex(std::max(sampleRate_->findData(format_->AudioSampleRate), 0));
    }

    channels_->clear();
    channels_->setEnabled(codec.channelMask != 0);
    if (codec.channelMask == 0)
        return;
    channels_->addItem(tr("Auto"), 0);
    // Bit n of the mask stands for kChannelNames[n] and stores n + 1 channels: a mask of 0b11
    // gives Auto, Mono (1) and Stereo (2).
    for (int bit = 0; bit < 8; ++bit) {
        if (codec.channelMask & (1u << bit))
            channels_->addItem(QLatin1String(kChannelNames[bit]), bit + 1);
    }
    // A stored count the codec does not offer shows as a number, with no entry
    // chosen.
    channels_->setPlaceholderText(QString::number(format_->AudioChannels));
    channels_->setCurrentIndex(channels_->findData(format_->AudioChannels));
}

void AudioParametersPanel::AudioRule(bool on) {
    head_.Enable(on);
    channels_->setEnabled(on);
    // The sample-rate list stays off for codecs without rates, since that list is then empty.
    sampleRate_->setEnabled(on && sampleRate_->count() > 0);
    volume_->setEnabled(on && volumeAllowed_);
}

CStepSpin* AudioParametersPanel::EmptyNumber() const {
    // Hands back the volume spin only when it is enabled and blank, so the caller can point at the
    // field that still needs a number.
    return volume_->isEnabled() && volume_->cleanText().isEmpty() ? volume_ : nullptr;
}

void AudioParametersPanel::KeepFormat() {
    if (head_.KeepEnabled(*format_) && format_->HasAudioCodecs())
        SaveAudio();
}

void AudioParametersPanel::SaveAudio() {
    OutputFormat& format = *format_;
    const AudioCodecInfo& codec = *ChosenCodec();
    head_.KeepCodec(codec.name, format);

    QComboBox* rate = head_.rate;
    // With no entry chosen in the rate combo the value passed on is -1.
    const int value = rate->currentIndex() < 0 ? -1 : rate->currentData().toInt();
    const RateMode rateMode = UsedRateMode(OfferedRateModes(codec), head_.QualityShown());
    if (rateMode == RateMode::CompressionLevel)
        format.AudioCompressionLevel = value;
    head_.KeepRate(rateMode, value, format);
    if (codec.sampleRates)
        format.AudioSampleRate = SelectedData(sampleRate_, format.AudioSampleRate);
    format.AudioChannels = SelectedData(channels_, format.AudioChannels);
    // A volume of 0 leaves the stored volume unchanged.
    if (volume_->value() > 0)
        format.AudioVolume = volume_->value();
}
