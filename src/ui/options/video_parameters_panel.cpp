/*
 * Builds the video half of the options page, fills it from a format record and the conversion-wide
 * settings, and writes it back. The constructor lays out the codec rows (head_) plus the frame
 * rate, size, aspect, crop and rotation controls, and Connect ties user actions to the rule
 * methods that enable and disable fields. Open and KeepSettings move the picture settings; Show
 * remembers the format in format_ and ApplyCodec refills the lists from the chosen codec's tables.
 * KeepFormat saves through SaveVideo, and CheckKept then checks the values already written, so
 * Show must come before any method that dereferences format_.
 */
#include "ui/options/video_parameters_panel.h"

#include "app/codec_tables.h"
#include "app/convert_settings.h"
#include "app/output_format.h"
#include "app/setting_ranges.h"
#include "app/text_numbers.h"
#include "ui/controls/numbered.h"
#include "ui/controls/step_spin.h"
#include "ui/message_boxes.h"
#include "ui/options/opt_video_page.h"
#include "ui/options/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>
#include <limits>

namespace {

// The size list's entries carry the size they stand for: a listed size, 0x0 (as
// stored) for "Same as original video", and no size for "Customize", whose size
// the width and height fields give.
enum class SizeEntry { None, Listed, SameAsSource, Custom };

// No data (an empty list has no current entry) gives None; a default QSize is invalid (-1x-1) and
// gives Custom; 0x0 is valid but empty and gives SameAsSource; any positive size such as 640x480
// gives Listed.
SizeEntry KindOf(const QVariant& data) {
    if (!data.isValid())
        return SizeEntry::None;
    const QSize size = data.toSize();
    if (!size.isValid())
        return SizeEntry::Custom;
    return size.isEmpty() ? SizeEntry::SameAsSource : SizeEntry::Listed;
}

struct SizeName {
    int width;
    int height;
    const char* name;
};

const SizeName kSizeNames[] = {
    {128, 96, "SQCIF 4:3"},      {176, 144, "QCIF 11:9"},        {240, 160, "HQVGA 3:2"},
    {320, 240, "QVGA 240p 4:3"}, {352, 288, "CIF 11:9"},         {480, 320, "HVGA 3:2"},
    {640, 360, "nHD 360p 16:9"}, {640, 480, "VGA 4:3"},          {704, 576, "4CIF 11:9"},
    {720, 480, "WVGA 480p 3:2"}, {720, 576, "DVD PAL 5:4"},      {800, 480, "WGA 5:3"},
    {800, 600, "SVGA 4:3"},      {960, 540, "qHD 540p 16:9"},    {1024, 576, "WSVGA 16:9"},
    {1024, 768, "XGA 4:3"},      {1280, 720, "HD 720p 16:9"},    {1280, 1024, "SXGA 5:4"},
    {1366, 768, "WXGA 16:9"},    {1408, 1152, "16CIF 11:9"},     {1440, 900, "WSXGA 16:10"},
    {1600, 900, "HD+ 16:9"},     {1600, 1200, "UXGA 4:3"},       {1920, 1080, "FHD 1080p 16:9"},
    {1920, 1200, "WUXGA 16:10"}, {2048, 1152, "2K 16:9"},        {2560, 1440, "QHD 1440p 16:9"},
    {3200, 1800, "WQXGA+ 16:9"}, {3840, 2160, "UHD 2160p 16:9"}, {4096, 2304, "4K 16:9"},
};

// A format made to a standard names its two sizes its own way.
QString SizeNameOf(const OutputFormat& format, int width, int height) {
    // A standard's format names only its own two sizes and never consults kSizeNames; NTSC is
    // tested first, so equal NTSC and PAL heights read as NTSC.
    if (const FixedTarget* target = format.fixedTarget) {
        const QString kind = QLatin1String(target->sizeName);
        if (width == target->width && height == target->ntscHeight)
            return kind + QStringLiteral(" NTSC");
        if (width == target->width && height == target->palHeight)
            return kind + QStringLiteral(" PAL");
        return QString();
    }
    // The first exact match of both sides wins; a size absent from the table gets no name and is
    // shown as bare numbers.
    for (const SizeName& entry : kSizeNames) {
        if (entry.width == width && entry.height == height)
            return entry.name;
    }
    return QString();
}

const char* const kAspects[] = {"16:10", "16:9", "5:4", "5:3", "4:3", "3:2", "1:1"};

// "Auto" stores no aspect; the others store their own text.
void FillAspects(QComboBox* list) {
    // SaveVideo looks the shown text up and stores the entry's data, so choosing "Auto" stores an
    // empty aspect, which ApplyCodec shows again as "Auto".
    list->addItem(QStringLiteral("Auto"), QString());
    for (const char* aspect : kAspects)
        list->addItem(QLatin1String(aspect), QLatin1String(aspect));
}

// The texts are only marked for translation under this class's context; the constructor translates
// each with tr when it fills the rotation list.
const struct {
    PictureTurn value;
    const char* text;
} kRotations[] = {
    {PictureTurn::None, QT_TRANSLATE_NOOP("VideoParametersPanel", "None")},
    {PictureTurn::Clockwise,
     QT_TRANSLATE_NOOP("VideoParametersPanel", "Rotate by 90 degrees clockwise")},
    {PictureTurn::ClockwiseFlipped,
     QT_TRANSLATE_NOOP("VideoParametersPanel",
                       "Rotate by 90 degrees clockwise and vertically flip")},
    {PictureTurn::Counterclockwise,
     QT_TRANSLATE_NOOP("VideoParametersPanel", "Rotate by 90 degrees counterclockwise")},
    {PictureTurn::CounterclockwiseFlipped,
     QT_TRANSLATE_NOOP("VideoParametersPanel",
                       "Rotate by 90 degrees counterclockwise and vertically flip")},
    {PictureTurn::FlipHorizontally, QT_TRANSLATE_NOOP("VideoParametersPanel", "Flip horizontally")},
    {PictureTurn::FlipVertically, QT_TRANSLATE_NOOP("VideoParametersPanel", "Flip vertically")},
};

// The rate is in bits per second and is divided as an integer: 128000 shows "128 kbps", 1500 shows
// "1 kbps".
QString BitRateText(int rate) {
    return QString::asprintf("%d kbps", rate / 1000);
}

// The scale CodecRows shows rates with: the codec's quality bounds and bit rate list, labelled by
// BitRateText.
RateScale ScaleOf(const VideoCodecInfo& codec) {
    return {codec.worstQuality, codec.bestQuality, codec.bitRates, true, BitRateText};
}

// Keeps a typed number times its scale inside int: 3000000 typed as kbps times 1000 is 3000000000,
// which becomes INT_MAX.
int ClampedInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// An editable list's value: the data of the entry shown, or for a text the user
// typed, its leading number in the list's unit (scale: stored units per typed
// unit). "Auto" and any text without a leading number read as 0.
int EditedInt(const QComboBox* list, int scale) {
    // findText matches the whole text exactly and case-sensitively, so only an unedited entry's
    // text finds its data.
    const int entry = list->findText(list->currentText());
    if (entry >= 0)
        return list->itemData(entry).toInt();
    // The leading number is widened to 64 bits before scaling, so the product cannot overflow
    // before ClampedInt; "700 kbps" typed with scale 1000 gives 700000.
    return ClampedInt(qint64(LeadingInt(QStringView(list->currentText()))) * scale);
}

// A frame rate as the list shows it, in the locale's form.
QString FrameRateText(double rate) {
    // Three decimals in the current locale: 29.97 shows "29.970 Hz", or "29,970 Hz" where the
    // decimal sign is a comma; EditedFrameRate relies on this same form to find entries by text.
    return QLocale().toString(rate, 'f', 3) + QStringLiteral(" Hz");
}

// The frame rate list's value; -1 for the source's own rate. A typed rate may
// have the locale's decimal sign.
double EditedFrameRate(const QComboBox* list) {
    const int entry = list->findText(list->currentText());
    if (entry >= 0)
        return list->itemData(entry).toDouble();
    QString typed = list->currentText();
    // The locale's decimal sign becomes a point before reading, so "25,5" typed under a comma
    // locale reads as 25.5.
    typed.replace(QLocale().decimalPoint(), QStringLiteral("."));
    const double rate = LeadingDouble(typed.toLatin1());
    // Zero, negative or unreadable text falls back to -1, the source's own rate; any other rate is
    // clamped to kFrameRateRange.
    return rate > 0 ? kFrameRateRange.Clamp(rate) : -1.0;
}

} // namespace

VideoParametersPanel::VideoParametersPanel(ConvertSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings),
      head_({COptVideoPage::IDC_ENABLE_VIDEO, COptVideoPage::IDC_VIDEO_CODEC,
             COptVideoPage::IDC_VIDEO_BIT_RATE_MODE, COptVideoPage::IDC_VIDEO_QUALITY_MODE,
             COptVideoPage::IDC_VIDEO_RATE_LABEL, COptVideoPage::IDC_VIDEO_RATE},
            {tr("E&nable Video"), tr("Video &Codec:"), tr("&Bit Rate:")},
            {&OutputFormat::VideoEnable, &OutputFormat::VideoCodec, &OutputFormat::VideoVBREnabled,
             &OutputFormat::VideoVBRQuality, &OutputFormat::VideoBitRate},
            true, this) {
    frameRate_ = MakeCombo(COptVideoPage::IDC_FRAME_RATE, true, this);
    size_ = MakeCombo(COptVideoPage::IDC_SIZE, false, this);
    aspect_ = MakeCombo(COptVideoPage::IDC_ASPECT, true, this);
    FillAspects(aspect_);
    // The frame rate, size and aspect go into rows 3 and 4 of the codec rows' grid, so they line
    // up with the codec and rate fields above.
    QGridLayout* codecGrid = head_.Grid();
    codecGrid->addWidget(Label(tr("&Frame Rate:"), frameRate_, this), 3, 2);
    codecGrid->addWidget(frameRate_, 3, 3);
    codecGrid->addWidget(Label(tr("&Size: "), size_, this), 4, 0);
    codecGrid->addWidget(size_, 4, 1);
    codecGrid->addWidget(Label(tr("&Aspect Ratio:"), aspect_, this), 4, 2);
    codecGrid->addWidget(aspect_, 4, 3);

    width_ = MakeSpin(COptVideoPage::IDC_WIDTH, kPictureSideRange, 2, this);
    height_ = MakeSpin(COptVideoPage::IDC_HEIGHT, kPictureSideRange, 2, this);
    keepAspect_ = Numbered(new QCheckBox(tr("&Keep original aspect ratio when resize video"), this),
                           COptVideoPage::IDC_KEEP_ASPECT);
    padding_ = Numbered(
        new QCheckBox(tr("Add &padding if video does not fill entire width or height"), this),
        COptVideoPage::IDC_PADDING);
    deinterlace_ =
        Numbered(new QCheckBox(tr("De&interlace pictures"), this), COptVideoPage::IDC_DEINTERLACE);
    crop_ = Numbered(new QCheckBox(tr("Crop pict&ures"), this), COptVideoPage::IDC_CROP);
    cropLeft_ = MakeSpin(COptVideoPage::IDC_CROP_LEFT, kCropMarginRange, 2, this);
    cropRight_ = MakeSpin(COptVideoPage::IDC_CROP_RIGHT, kCropMarginRange, 2, this);
    cropTop_ = MakeSpin(COptVideoPage::IDC_CROP_TOP, kCropMarginRange, 2, this);
    cropBottom_ = MakeSpin(COptVideoPage::IDC_CROP_BOTTOM, kCropMarginRange, 2, this);
    sameAsLeft_ =
        Numbered(new QCheckBox(tr("Same as Left"), this), COptVideoPage::IDC_SAME_AS_LEFT);
    sameAsTop_ = Numbered(new QCheckBox(tr("Same as Top"), this), COptVideoPage::IDC_SAME_AS_TOP);
    rotateFlip_ = MakeCombo(COptVideoPage::IDC_ROTATE_FLIP, false, this);
    for (const auto& rotation : kRotations)
        AddChoice(rotateFlip_, tr(rotation.text), rotation.value);

    auto* grid = new QGridLayout;
    grid->addWidget(Label(tr("&Width:"), width_, this), 0, 0);
    grid->addWidget(width_, 0, 1);
    grid->addWidget(Label(tr("&Height: "), height_, this), 0, 2);
    grid->addWidget(height_, 0, 3);
    grid->addWidget(keepAspect_, 1, 0, 1, 6);
    grid->addWidget(padding_, 2, 0, 1, 6);
    grid->addWidget(deinterlace_, 3, 0, 1, 6);
    grid->addWidget(crop_, 4, 0, 1, 6);
    grid->addWidget(Label(tr("Left:"), cropLeft_, this), 5, 0);
    grid->addWidget(cropLeft_, 5, 1);
    grid->addWidget(Label(tr("Right:"), cropRight_, this), 5, 2);
    grid->addWidget(cropRight_, 5, 3);
    grid->addWidget(sameAsLeft_, 5, 4);
    grid->addWidget(Label(tr("Top:"), cropTop_, this), 6, 0);
    grid->addWidget(cropTop_, 6, 1);
    grid->addWidget(Label(tr("Bottom:"), cropBottom_, this), 6, 2);
    grid->addWidget(cropBottom_, 6, 3);
    grid->addWidget(sameAsTop_, 6, 4);
    grid->addWidget(Label(tr("Rotate && F&lip:"), rotateFlip_, this), 7, 0);
    grid->addWidget(rotateFlip_, 7, 1, 1, 5);
    grid->setColumnStretch(5, 1);

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addLayout(codecGrid);
    panel->addLayout(grid);
    // Connect runs last because it connects to signals of every control made above.
    Connect();
}

void VideoParametersPanel::Connect() {
    // activated and clicked fire only on user action, so the programmatic refills in Show and
    // ApplyCodec do not run these handlers again.
    connect(head_.codec, &QComboBox::activated, this, &VideoParametersPanel::ApplyCodec);
    connect(size_, &QComboBox::activated, this, &VideoParametersPanel::SizeRule);
    connect(head_.enable, &QCheckBox::clicked, this, &VideoParametersPanel::VideoRule);
    connect(head_.bitRateMode, &QRadioButton::clicked, this, [this] { ShowRates(false); });
    connect(head_.qualityMode, &QRadioButton::clicked, this, [this] { ShowRates(true); });
    connect(crop_, &QCheckBox::clicked, this, &VideoParametersPanel::CropRule);
    connect(sameAsLeft_, &QCheckBox::clicked, this,
            [this] { OnSameAs(sameAsLeft_, cropLeft_, cropRight_); });
    connect(sameAsTop_, &QCheckBox::clicked, this,
            [this] { OnSameAs(sameAsTop_, cropTop_, cropBottom_); });
    // valueChanged fires for programmatic changes too, so while "Same as Left" is checked the
    // right margin follows the left one even when Open loads it.
    connect(cropLeft_, &QSpinBox::valueChanged, this, [this](int value) {
        if (sameAsLeft_->isChecked())
            cropRight_->setValue(value);
    });
    connect(cropTop_, &QSpinBox::valueChanged, this, [this](int value) {
        if (sameAsTop_->isChecked())
            cropBottom_->setValue(value);
    });
}

// Only values are loaded here; which crop fields are enabled follows crop_ when ApplySizes,
// DisableSizes or VideoRule next runs.
void VideoParametersPanel::Open() {
    deinterlace_->setChecked(settings_.VideoDeinterlace);
    crop_->setChecked(settings_.CropPictures);
    cropLeft_->setValue(settings_.CropLeft);
    cropRight_->setValue(settings_.CropRight);
    cropTop_->setValue(settings_.CropTop);
    cropBottom_->setValue(settings_.CropBottom);
    sameAsLeft_->setChecked(settings_.CropSameAsLeft);
    sameAsTop_->setChecked(settings_.CropSameAsTop);
    SelectChoice(rotateFlip_, settings_.RotateFlip);
}

const VideoCodecInfo* VideoParametersPanel::ChosenCodec() const {
    // Null until the first Show; otherwise the entry head_ has chosen among the format's video
    // codecs.
    return format_ ? head_.Chosen(format_->videoCodecs) : nullptr;
}

void VideoParametersPanel::Show(OutputFormat& format) {
    format_ = &format;
    // Formats of the Theora tool lose padding and rotation; paddingAllowedByFormat_ keeps this
    // verdict while ApplySizes narrows paddingAllowed_ per codec.
    paddingAllowed_ = paddingAllowedByFormat_ = rotateAllowed_ = !format.usesTheoraTool;
    // Without video codecs the lists are emptied and every control turned off; the early return
    // keeps ApplyCodec, which dereferences the chosen codec, from running.
    if (!format.HasVideoCodecs()) {
        head_.ShowNoCodecs();
        for (QComboBox* list : {frameRate_, aspect_, size_})
            list->clear();
        width_->setValue(0);
        height_->setValue(0);
        VideoRule(false);
        return;
    }
    head_.ShowCodecs(format.videoCodecs, format);
    // ApplyCodec enables controls for the codec first; when ShowEnabled returns false,
    // VideoRule(false) then turns them all off again.
    ApplyCodec();
    if (!head_.ShowEnabled(format, format.WritesPictures()))
        VideoRule(false);
}

void VideoParametersPanel::ApplyCodec() {
    const OutputFormat& format = *format_;
    // Reached only after ShowCodecs has filled the codec list, from Show or from the user choosing
    // a codec, so a codec is taken to be chosen.
    const VideoCodecInfo& codec = *ChosenCodec();
    const RateMode rateMode = head_.OfferModes(OfferedRateModes(codec), format);
    if (rateMode != RateMode::None)
        ShowRates(rateMode == RateMode::Quality);
    else
        head_.ShowNoRates();

    frameRate_->clear();
    frameRate_->setEnabled(codec.frameRates != nullptr);
    if (codec.frameRates) {
        // The codec's rate table ends with -1.0; each rate is stored as its entry's data, and
        // "Same as original video" is appended last with -1.
        for (const double* rate = codec.frameRates; *rate != -1.0; ++rate)
            frameRate_->addItem(FrameRateText(*rate), *rate);
        frameRate_->addItem(tr("Same as original video"), -1.0);
        // A stored rate is set as edit text rather than chosen by index, so a rate outside the
        // table still shows; a negative stored rate chooses the last entry, the source's rate.
        if (format.VideoFrameRate >= 0)
            frameRate_->setEditText(FrameRateText(format.VideoFrameRate));
        else
            frameRate_->setCurrentIndex(frameRate_->count() - 1);
    }

    aspect_->clear();
    // A format with no aspect leaves the list empty and disabled, and SaveVideo then leaves
    // VideoAspect untouched.
    const bool noAspect = format.HasNoAspect();
    aspect_->setEnabled(!noAspect);
    if (!noAspect) {
        FillAspects(aspect_);
        aspect_->setEditText(format.VideoAspect.isEmpty() ? QStringLiteral("Auto")
                                                          : format.VideoAspect);
    }

    if (codec.sizes)
        ApplySizes(codec);
    else
        DisableSizes();
    // A sheet's size is its width and grid, and it has no frame rate.
    if (format.IsContactSheet()) {
        // Runs after ApplySizes, which may just have enabled these controls.
        for (QWidget* control : std::initializer_list<QWidget*>{frameRate_, aspect_, size_, width_,
                                                                height_, keepAspect_, padding_})
            control->setEnabled(false);
    }
}

void VideoParametersPanel::ShowRates(bool quality) {
    head_.ShowRates(quality, ScaleOf(*ChosenCodec()), *format_);
}

void VideoParametersPanel::ApplySizes(const VideoCodecInfo& codec) {
    const OutputFormat& format = *format_;
    size_->setEnabled(true);
    size_->clear();
    // A first entry with width -1 marks a fixed list: the marker is skipped, no "Same as original"
    // or "Customize" entries are added, and padding is turned off. Each list ends at width 0.
    const bool fixed = codec.sizes[0].width == -1;
    paddingAllowed_ = !fixed && paddingAllowedByFormat_;
    int selected = -1;
    for (const VideoSize* size = codec.sizes + (fixed ? 1 : 0); size->width != 0; ++size) {
        QString text = QString::asprintf("%dx%d", size->width, size->height);
        const QString name = SizeNameOf(format, size->width, size->height);
        if (!name.isEmpty())
            text = text.leftJustified(11) + u'(' + name + u')';
        // count() here is the index the entry is about to get.
        if (size->width == format.VideoWidth && size->height == format.VideoHeight)
            selected = size_->count();
        size_->addItem(text, QSize(size->width, size->height));
    }
    // Zeroed so a previous format's custom size does not stay in the fields.
    width_->setValue(0);
    height_->setValue(0);
    // No match in a fixed list chooses its last size. In an open list a stored size not listed but
    // non-zero, such as 1000x500, chooses "Customize" and fills the fields with it; 0x0 chooses
    // "Same as original video".
    if (fixed && selected < 0) {
        selected = size_->count() - 1;
    } else if (!fixed) {
        size_->addItem(tr("Same as original video"), QSize(0, 0));
        size_->addItem(tr("Customize"), QSize());
        if (selected < 0 && (format.VideoWidth != 0 || format.VideoHeight != 0)) {
            selected = size_->count() - 1;
            width_->setValue(format.VideoWidth);
            height_->setValue(format.VideoHeight);
        } else if (selected < 0) {
            selected = size_->count() - 2;
        }
    }
    size_->setCurrentIndex(selected);
    keepAspect_->setChecked(format.VideoKeepAspect);
    padding_->setChecked(format.AddPadding);
    // SizeRule runs after the choice so the fields' enabling matches the chosen entry.
    SizeRule();
    deinterlace_->setEnabled(true);
    crop_->setEnabled(true);
    CropRule(crop_->isChecked());
    rotateFlip_->setEnabled(rotateAllowed_);
}

void VideoParametersPanel::DisableSizes() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             size_, width_, height_, keepAspect_, padding_, deinterlace_, crop_, rotateFlip_})
        control->setEnabled(false);
    CropRule(false);
}

void VideoParametersPanel::VideoRule(bool on) {
    head_.Enable(on);
    for (QWidget* control :
         std::initializer_list<QWidget*>{frameRate_, aspect_, size_, deinterlace_, crop_})
        control->setEnabled(on);
    // The crop margins stay off whenever video is off, whatever the crop box holds.
    CropRule(on && crop_->isChecked());
    const SizeEntry chosen = KindOf(size_->currentData());
    const bool custom = on && chosen == SizeEntry::Custom;
    const bool sameAsSource = chosen == SizeEntry::SameAsSource;
    width_->setEnabled(custom);
    height_->setEnabled(custom);
    keepAspect_->setEnabled(on && !sameAsSource);
    // Padding needs video on, a size other than the source's, and a format and codec that allow
    // it.
    padding_->setEnabled(on && !sameAsSource && paddingAllowed_);
    rotateFlip_->setEnabled(on && rotateAllowed_);
}

void VideoParametersPanel::SizeRule() {
    const SizeEntry chosen = KindOf(size_->currentData());
    width_->setEnabled(chosen == SizeEntry::Custom);
    height_->setEnabled(chosen == SizeEntry::Custom);
    keepAspect_->setEnabled(chosen != SizeEntry::SameAsSource);
    // Unlike VideoRule this does not look at whether video is on; it only follows the size entry
    // chosen.
    padding_->setEnabled(chosen != SizeEntry::SameAsSource && paddingAllowed_);
}

void VideoParametersPanel::CropRule(bool on) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{cropLeft_, sameAsLeft_, cropTop_, sameAsTop_})
        control->setEnabled(on);
    // A mirrored right or bottom margin stays disabled, since it only copies the left or top one.
    cropRight_->setEnabled(on && !sameAsLeft_->isChecked());
    cropBottom_->setEnabled(on && !sameAsTop_->isChecked());
}

void VideoParametersPanel::OnSameAs(QCheckBox* same, CStepSpin* from, CStepSpin* to) {
    // Checking the box copies the value and locks the field; unchecking only unlocks it and keeps
    // the copied value.
    if (same->isChecked())
        to->setValue(from->value());
    to->setEnabled(!same->isChecked());
}

CStepSpin* VideoParametersPanel::EmptyNumber() const {
    // Only enabled fields count; the first empty one, in order from width to bottom margin, is
    // returned.
    for (CStepSpin* field : {width_, height_, cropLeft_, cropRight_, cropTop_, cropBottom_}) {
        if (field->isEnabled() && field->cleanText().isEmpty())
            return field;
    }
    return nullptr;
}

void VideoParametersPanel::KeepSettings() {
    // Written whatever the controls' enabled state, so a disabled crop keeps its last margins.
    settings_.VideoDeinterlace = deinterlace_->isChecked();
    settings_.CropPictures = crop_->isChecked();
    settings_.CropLeft = cropLeft_->value();
    settings_.CropRight = cropRight_->value();
    settings_.CropTop = cropTop_->value();
    settings_.CropBottom = cropBottom_->value();
    settings_.CropSameAsLeft = sameAsLeft_->isChecked();
    settings_.CropSameAsTop = sameAsTop_->isChecked();
}

void VideoParametersPanel::KeepFormat() {
    // SaveVideo runs only when head_.KeepEnabled returns true and the format has codecs, so
    // ChosenCodec is never dereferenced when the codec list is empty.
    if (head_.KeepEnabled(*format_) && format_->HasVideoCodecs())
        SaveVideo();
}

void VideoParametersPanel::SaveVideo() {
    OutputFormat& format = *format_;
    const VideoCodecInfo& codec = *ChosenCodec();
    head_.KeepCodec(codec.name, format);

    const bool qualityShown = head_.QualityShown();
    // A quality is taken as typed, and a bit rate is typed in kbps but stored in bits per second:
    // "800" typed as a bit rate stores 800000.
    const int value = EditedInt(head_.rate, qualityShown ? 1 : 1000);
    head_.KeepRate(UsedRateMode(OfferedRateModes(codec), qualityShown), value, format);

    if (codec.frameRates) {
        format.VideoFrameRate = EditedFrameRate(frameRate_);
    }
    if (!format.HasNoAspect()) {
        // MatchFixedString compares case-insensitively, so " auto " finds Auto and stores an empty
        // aspect; an unlisted aspect is stored trimmed and lowercased.
        const int entry = aspect_->findText(aspect_->currentText().trimmed(), Qt::MatchFixedString);
        format.VideoAspect = entry >= 0 ? aspect_->itemData(entry).toString()
                                        : aspect_->currentText().trimmed().toLower();
    }

    if (codec.sizes) {
        // With no current entry (-1) the first entry is read. Customize takes the width and height
        // fields; any other entry gives its own size, 0x0 for the source's size, while an empty
        // list gives -1x-1, which CheckKept refuses.
        const QVariant entry = size_->itemData(std::max(size_->currentIndex(), 0));
        const QSize size = KindOf(entry) == SizeEntry::Custom
                               ? QSize(width_->value(), height_->value())
                               : entry.toSize();
        format.VideoWidth = size.width();
        format.VideoHeight = size.height();
        format.VideoKeepAspect = keepAspect_->isChecked();
        format.AddPadding = padding_->isChecked();
    }
    // The rotation is conversion-wide but is written here with the format, not in KeepSettings; no
    // choice stores None.
    settings_.RotateFlip = ChosenChoice(rotateFlip_, PictureTurn::None);
}

bool VideoParametersPanel::CheckKept() {
    // Checks the kept values, not the controls, so it must follow KeepFormat and KeepSettings;
    // with video off nothing is checked.
    if (!head_.enable->isChecked())
        return true;
    const auto refuse = [this](const QString& message, QWidget* focus) {
        ShowWarning(this, message);
        focus->setFocus();
        return false;
    };
    if (format_->VideoWidth < 0 || format_->VideoHeight < 0)
        return refuse(tr("Please enter a valid video size.\n"), size_);
    // 0x0 passes, but an odd side such as 641x480 is refused.
    if (format_->VideoWidth % 2 != 0 || format_->VideoHeight % 2 != 0)
        return refuse(tr("Video size must be a multiple of 2.\n"), size_);
    if (!crop_->isChecked())
        return true;
    // Margins are checked only with cropping on; any failing margin puts the focus on the left
    // one.
    const int margins[] = {settings_.CropLeft, settings_.CropRight, settings_.CropTop,
                           settings_.CropBottom};
    if (std::any_of(std::begin(margins), std::end(margins), [](int m) { return m < 0; }))
        return refuse(tr("Please enter a valid crop value.\n"), cropLeft_);
    if (std::any_of(std::begin(margins), std::end(margins), [](int m) { return m % 2 != 0; }))
        return refuse(tr("Crop value must be a multiple of 2.\n"), cropLeft_);
    return true;
}
