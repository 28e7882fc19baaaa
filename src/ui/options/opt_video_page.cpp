#include "ui/options/opt_video_page.h"

#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/setting_ranges.h"
#include "app/text_numbers.h"
#include "engine/contact_sheet.h"
#include "engine/picture_picks.h"
#include "media/source_list_model.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/numbered.h"
#include "ui/controls/preview_strip.h"
#include "ui/controls/step_spin.h"
#include "ui/message_boxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace {

// The size list's entries carry the size they stand for: a listed size, 0x0 (as
// stored) for "Same as original video", and no size for "Customize", whose size
// the width and height fields give.
enum class SizeEntry { None, Listed, SameAsSource, Custom };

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
    if (const FixedTarget* target = format.fixedTarget) {
        const QString kind = QLatin1String(target->sizeName);
        if (width == target->width && height == target->ntscHeight)
            return kind + QStringLiteral(" NTSC");
        if (width == target->width && height == target->palHeight)
            return kind + QStringLiteral(" PAL");
        return QString();
    }
    for (const SizeName& entry : kSizeNames) {
        if (entry.width == width && entry.height == height)
            return entry.name;
    }
    return QString();
}

const char* const kAspects[] = {"16:10", "16:9", "5:4", "5:3", "4:3", "3:2", "1:1"};

// "Auto" stores no aspect; the others store their own text.
void FillAspects(QComboBox* list) {
    list->addItem(QStringLiteral("Auto"), QString());
    for (const char* aspect : kAspects)
        list->addItem(QLatin1String(aspect), QLatin1String(aspect));
}

const char* const kRotations[] = {
    QT_TRANSLATE_NOOP("COptVideoPage", "None"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Rotate by 90 degrees clockwise"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Rotate by 90 degrees clockwise and vertically flip"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Rotate by 90 degrees counterclockwise"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Rotate by 90 degrees counterclockwise and vertically flip"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Flip horizontally"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Flip vertically"),
};

// In the order of the stored values (kPicturesEveryFrame on).
const char* const kPictureSelections[] = {
    QT_TRANSLATE_NOOP("COptVideoPage", "Every frame"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Every Nth frame"),
    QT_TRANSLATE_NOOP("COptVideoPage", "One picture every N seconds"),
    QT_TRANSLATE_NOOP("COptVideoPage", "N pictures spread over the video"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Keyframes only"),
    QT_TRANSLATE_NOOP("COptVideoPage", "The first frame of each scene"),
};

// In the order of the stored values (kPictureNamesNumbers on).
const char* const kPictureNameChoices[] = {
    QT_TRANSLATE_NOOP("COptVideoPage", "Numbers (clip_001.jpg)"),
    QT_TRANSLATE_NOOP("COptVideoPage", "Times in the video (clip_00-01-23.456.jpg)"),
};

// The tally names this many sources, and how many more there are.
constexpr int kMostTallied = 4;
// Edits this close together start one preview.
constexpr int kPreviewDelayMs = 300;

const char* const kChannelNames[] = {"Mono", "Stereo", "2.1", "4.0", "5.0", "5.1", "6.1", "7.1"};

QString Tr(const char* text) {
    return QCoreApplication::translate("COptVideoPage", text);
}

// Lists are refilled with every codec: their room stays the same and the
// layout's stretch gives them what the page has.
void KeepSteadyWidth(QComboBox* combo) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(16);
}

QComboBox* MakeCombo(int id, bool editable, QWidget* parent) {
    auto* combo = Numbered(new QComboBox(parent), id);
    KeepSteadyWidth(combo);
    combo->setEditable(editable);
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

// The two rate modes: one at a time, keeping their room while hidden so the
// rows below stay where they are.
void PairModes(QRadioButton* bitRate, QRadioButton* quality, QWidget* parent) {
    auto* modes = new QButtonGroup(parent);
    for (QRadioButton* mode : {bitRate, quality}) {
        modes->addButton(mode);
        QSizePolicy policy = mode->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        mode->setSizePolicy(policy);
    }
}

// The head the video and audio halves share: the enable box, the codec list,
// the rate modes and the rate list, in columns 0 and 1 of rows 0 to 3.
QGridLayout* CodecRows(QCheckBox* enable, QLabel* codecLabel, QComboBox* codec,
                       QRadioButton* bitRate, QRadioButton* quality, QLabel* rateLabel,
                       QComboBox* rate) {
    auto* grid = new QGridLayout;
    grid->addWidget(enable, 0, 0, 1, 2);
    grid->addWidget(codecLabel, 1, 0);
    grid->addWidget(codec, 1, 1, 1, 3);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(bitRate);
    modeRow->addWidget(quality);
    modeRow->addStretch(1);
    grid->addLayout(modeRow, 2, 1, 1, 3);
    grid->addWidget(rateLabel, 3, 0);
    grid->addWidget(rate, 3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return grid;
}

// Marks of a quality list: the ends, and for video the usual steps of the two
// common scales.
QString QualityMark(int value, int worst, int best, bool scaleMarks) {
    if (value == worst)
        return Tr(" (low quality, small size)");
    if (value == best)
        return Tr(" (high quality, big size)");
    if (!scaleMarks)
        return QString();
    if (worst == 31 && value == 5)
        return Tr(" (good quality)");
    if (worst == 31 && value == 10)
        return Tr(" (medium quality)");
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
    const int step = worst < best ? 1 : -1;
    for (int value = worst;; value += step) {
        list->addItem(QString::number(value) + QualityMark(value, worst, best, scaleMarks), value);
        if (value == best)
            break;
    }
    const int held = std::clamp(stored, std::min(worst, best), std::max(worst, best));
    list->setCurrentIndex(std::max(list->findData(held), 0));
}

// Ends of a list of more than one entry get their marks.
void MarkEnds(QComboBox* list, int first, const QString& low, const QString& high) {
    const int last = list->count() - 1;
    if (last <= first)
        return;
    list->setItemText(first, list->itemText(first) + low);
    list->setItemText(last, list->itemText(last) + high);
}

QString AudioRateText(int value) {
    if (value < 1000)
        return QString::asprintf("%d bit", value);
    if (value % 1000 != 0)
        return QString::asprintf("%.2f kbps", value / 1000.0);
    return QString::asprintf("%d kbps", value / 1000);
}

int ClampedInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// An editable list's value: the data of the entry shown, or for a text the user
// typed, its leading number in the list's unit (scale: stored units per typed
// unit). "Auto" and any text without a leading number read as 0.
int EditedInt(const QComboBox* list, int scale) {
    const int entry = list->findText(list->currentText());
    if (entry >= 0)
        return list->itemData(entry).toInt();
    return ClampedInt(qint64(LeadingInt(QStringView(list->currentText()))) * scale);
}

// The frame rate list's value; -1 for the source's own rate.
double EditedFrameRate(const QComboBox* list) {
    const int entry = list->findText(list->currentText());
    if (entry >= 0)
        return list->itemData(entry).toDouble();
    const double rate = LeadingDouble(list->currentText().toLatin1());
    return rate > 0 ? kFrameRateRange.Clamp(rate) : -1.0;
}

int SelectedData(const QComboBox* list, int none) {
    if (list->count() == 0)
        return none;
    return list->itemData(std::max(list->currentIndex(), 0)).toInt();
}

} // namespace

COptVideoPage::COptVideoPage(ConvertSettings& settings, FormatCatalog& catalog,
                             const PictureSources& sources, QWidget* parent)
    : COptPage(parent), settings_(settings), catalog_(catalog), sources_(sources) {
    Numbered(this, IDD);
    auto* page = new QVBoxLayout(this);
    // Made in the order the Tab key visits them.
    BuildFormatRow();
    BuildVideoControls();
    BuildPictureControls();
    BuildPictureSelection();
    BuildContactSheet();
    BuildAudioControls();
    page->addStretch(1);
    Connect();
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

void COptVideoPage::BuildVideoControls() {
    enableVideo_ = Numbered(new QCheckBox(tr("E&nable Video"), this), IDC_ENABLE_VIDEO);
    videoCodec_ = MakeCombo(IDC_VIDEO_CODEC, false, this);
    videoBitRateMode_ =
        Numbered(new QRadioButton(tr("CBR (Constant Bit Rate)"), this), IDC_VIDEO_BIT_RATE_MODE);
    videoQualityModeButton_ =
        Numbered(new QRadioButton(tr("VBR (Variable Bit Rate)"), this), IDC_VIDEO_QUALITY_MODE);
    PairModes(videoBitRateMode_, videoQualityModeButton_, this);
    videoRate_ = MakeCombo(IDC_VIDEO_RATE, true, this);
    videoRateLabel_ = Numbered(Label(tr("&Bit Rate:"), videoRate_, this), IDC_VIDEO_RATE_LABEL);
    frameRate_ = MakeCombo(IDC_FRAME_RATE, true, this);
    size_ = MakeCombo(IDC_SIZE, false, this);
    aspect_ = MakeCombo(IDC_ASPECT, true, this);
    FillAspects(aspect_);

    QGridLayout* grid =
        CodecRows(enableVideo_, Label(tr("Video &Codec:"), videoCodec_, this), videoCodec_,
                  videoBitRateMode_, videoQualityModeButton_, videoRateLabel_, videoRate_);
    grid->addWidget(Label(tr("&Frame Rate:"), frameRate_, this), 3, 2);
    grid->addWidget(frameRate_, 3, 3);
    grid->addWidget(Label(tr("&Size: "), size_, this), 4, 0);
    grid->addWidget(size_, 4, 1);
    grid->addWidget(Label(tr("&Aspect Ratio:"), aspect_, this), 4, 2);
    grid->addWidget(aspect_, 4, 3);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void COptVideoPage::BuildPictureControls() {
    width_ = MakeSpin(IDC_WIDTH, kPictureSideRange, 2, this);
    height_ = MakeSpin(IDC_HEIGHT, kPictureSideRange, 2, this);
    keepAspect_ = Numbered(new QCheckBox(tr("&Keep original aspect ratio when resize video"), this),
                           IDC_KEEP_ASPECT);
    padding_ = Numbered(
        new QCheckBox(tr("Add &padding if video does not fill entire width or height"), this),
        IDC_PADDING);
    deinterlace_ = Numbered(new QCheckBox(tr("De&interlace pictures"), this), IDC_DEINTERLACE);
    crop_ = Numbered(new QCheckBox(tr("Crop pict&ures"), this), IDC_CROP);
    cropLeft_ = MakeSpin(IDC_CROP_LEFT, kCropMarginRange, 2, this);
    cropRight_ = MakeSpin(IDC_CROP_RIGHT, kCropMarginRange, 2, this);
    cropTop_ = MakeSpin(IDC_CROP_TOP, kCropMarginRange, 2, this);
    cropBottom_ = MakeSpin(IDC_CROP_BOTTOM, kCropMarginRange, 2, this);
    sameAsLeft_ = Numbered(new QCheckBox(tr("Same as Left"), this), IDC_SAME_AS_LEFT);
    sameAsTop_ = Numbered(new QCheckBox(tr("Same as Top"), this), IDC_SAME_AS_TOP);
    rotateFlip_ = MakeCombo(IDC_ROTATE_FLIP, false, this);
    for (int i = 0; i < int(std::size(kRotations)); ++i)
        rotateFlip_->addItem(Tr(kRotations[i]), i);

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
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void COptVideoPage::BuildAudioControls() {
    enableAudio_ = Numbered(new QCheckBox(tr("&Enable Audio"), this), IDC_ENABLE_AUDIO);
    audioCodec_ = MakeCombo(IDC_AUDIO_CODEC, false, this);
    audioBitRateMode_ =
        Numbered(new QRadioButton(tr("CBR (Constant Bit Rate)"), this), IDC_AUDIO_BIT_RATE_MODE);
    audioQualityModeButton_ =
        Numbered(new QRadioButton(tr("VBR (Variable Bit Rate)"), this), IDC_AUDIO_QUALITY_MODE);
    PairModes(audioBitRateMode_, audioQualityModeButton_, this);
    audioRate_ = MakeCombo(IDC_AUDIO_RATE, false, this);
    audioRateLabel_ = Numbered(Label(tr("Bi&t Rate:"), audioRate_, this), IDC_AUDIO_RATE_LABEL);
    sampleRate_ = MakeCombo(IDC_SAMPLE_RATE, false, this);
    channels_ = MakeCombo(IDC_CHANNELS, false, this);
    volume_ = MakeSpin(IDC_VOLUME, kAudioVolumeRange, 10, this);

    QGridLayout* grid =
        CodecRows(enableAudio_, Label(tr("Audio Co&dec: "), audioCodec_, this), audioCodec_,
                  audioBitRateMode_, audioQualityModeButton_, audioRateLabel_, audioRate_);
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
    // In a block of its own: a picture format, which has no sound, gives its
    // room to the choice of pictures.
    audio_ = new QWidget(this);
    grid->setContentsMargins(0, 0, 0, 0);
    audio_->setLayout(grid);
    static_cast<QVBoxLayout*>(layout())->addWidget(audio_);
}

void COptVideoPage::BuildPictureSelection() {
    pictureSelection_ = MakeCombo(IDC_PICTURE_SELECTION, false, this);
    for (int i = 0; i < int(std::size(kPictureSelections)); ++i)
        pictureSelection_->addItem(Tr(kPictureSelections[i]), i);
    pictureNames_ = MakeCombo(IDC_PICTURE_NAMES, false, this);
    for (int i = 0; i < int(std::size(kPictureNameChoices)); ++i)
        pictureNames_->addItem(Tr(kPictureNameChoices[i]), i);
    pictureEvery_ = Numbered(new QDoubleSpinBox(this), IDC_PICTURE_EVERY);
    pictureCount_ = MakeSpin(IDC_PICTURE_COUNT, kPictureCountRange, 1, this);
    sceneThreshold_ = Numbered(new QDoubleSpinBox(this), IDC_SCENE_THRESHOLD);
    sceneThreshold_->setRange(0.0, 1.0);
    sceneThreshold_->setDecimals(2);
    sceneThreshold_->setSingleStep(0.05);
    pictureTally_ = Numbered(new QLabel(this), IDC_PICTURE_TALLY);
    pictureTally_->setWordWrap(true);
    preview_ = Numbered(new CPreviewStrip(this), IDC_PICTURE_PREVIEW);
    previewDelay_ = new QTimer(this);
    previewDelay_->setSingleShot(true);
    previewDelay_->setInterval(kPreviewDelayMs);

    pictures_ = Numbered(new QGroupBox(tr("Pictures"), this), IDC_PICTURES);
    auto* grid = new QGridLayout(pictures_);
    grid->addWidget(Label(tr("Frames to &get:"), pictureSelection_, this), 0, 0);
    grid->addWidget(pictureSelection_, 0, 1, 1, 5);
    grid->addWidget(Label(tr("Ever&y:"), pictureEvery_, this), 1, 0);
    grid->addWidget(pictureEvery_, 1, 1);
    grid->addWidget(Label(tr("In all:"), pictureCount_, this), 1, 2);
    grid->addWidget(pictureCount_, 1, 3);
    grid->addWidget(Label(tr("Scene change above:"), sceneThreshold_, this), 1, 4);
    grid->addWidget(sceneThreshold_, 1, 5);
    grid->addWidget(Label(tr("Na&mes:"), pictureNames_, this), 2, 0);
    grid->addWidget(pictureNames_, 2, 1, 1, 5);
    grid->addWidget(pictureTally_, 3, 0, 1, 6);
    grid->addWidget(preview_, 4, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(pictures_);
}

void COptVideoPage::BuildContactSheet() {
    sheetColumns_ = MakeSpin(IDC_SHEET_COLUMNS, kContactSheetGridRange, 1, this);
    sheetRows_ = MakeSpin(IDC_SHEET_ROWS, kContactSheetGridRange, 1, this);
    sheetWidth_ = MakeSpin(IDC_SHEET_WIDTH, kContactSheetWidthRange, 16, this);
    sheetWidth_->setSuffix(tr(" pixels"));
    sheetCells_ = Numbered(new QLabel(this), IDC_SHEET_CELLS);
    sheetCells_->setWordWrap(true);

    contactSheet_ = Numbered(new QGroupBox(tr("Contact sheet"), this), IDC_CONTACT_SHEET);
    auto* grid = new QGridLayout(contactSheet_);
    grid->addWidget(Label(tr("Colu&mns:"), sheetColumns_, this), 0, 0);
    grid->addWidget(sheetColumns_, 0, 1);
    grid->addWidget(Label(tr("&Rows:"), sheetRows_, this), 0, 2);
    grid->addWidget(sheetRows_, 0, 3);
    grid->addWidget(Label(tr("Sheet wi&dth:"), sheetWidth_, this), 0, 4);
    grid->addWidget(sheetWidth_, 0, 5);
    grid->addWidget(sheetCells_, 1, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    static_cast<QVBoxLayout*>(layout())->addWidget(contactSheet_);
}

void COptVideoPage::Connect() {
    connect(formats_, &QComboBox::activated, this, &COptVideoPage::OnFormatChosen);
    connect(videoCodec_, &QComboBox::activated, this, &COptVideoPage::ApplyVideoCodec);
    connect(size_, &QComboBox::activated, this, &COptVideoPage::SizeRule);
    connect(enableVideo_, &QCheckBox::clicked, this, &COptVideoPage::VideoRule);
    connect(videoBitRateMode_, &QRadioButton::clicked, this,
            [this] { BuildVideoRateList(false, ShownFormat()->VideoBitRate); });
    connect(videoQualityModeButton_, &QRadioButton::clicked, this,
            [this] { BuildVideoRateList(true, ShownFormat()->VideoVBRQuality); });
    connect(crop_, &QCheckBox::clicked, this, &COptVideoPage::CropRule);
    connect(sameAsLeft_, &QCheckBox::clicked, this,
            [this] { OnSameAs(sameAsLeft_, cropLeft_, cropRight_); });
    connect(sameAsTop_, &QCheckBox::clicked, this,
            [this] { OnSameAs(sameAsTop_, cropTop_, cropBottom_); });
    connect(cropLeft_, &QSpinBox::valueChanged, this, [this](int value) {
        if (sameAsLeft_->isChecked())
            cropRight_->setValue(value);
    });
    connect(cropTop_, &QSpinBox::valueChanged, this, [this](int value) {
        if (sameAsTop_->isChecked())
            cropBottom_->setValue(value);
    });
    connect(pictureSelection_, &QComboBox::activated, this, [this] {
        PictureSelectionRule();
        previewDelay_->start();
    });
    for (QDoubleSpinBox* field : {pictureEvery_, sceneThreshold_})
        connect(field, &QDoubleSpinBox::valueChanged, previewDelay_, qOverload<>(&QTimer::start));
    connect(pictureCount_, &QSpinBox::valueChanged, previewDelay_, qOverload<>(&QTimer::start));
    connect(previewDelay_, &QTimer::timeout, this, &COptVideoPage::ShowWhatPicturesCome);
    for (CStepSpin* field : {sheetColumns_, sheetRows_, sheetWidth_})
        connect(field, &QSpinBox::valueChanged, this, &COptVideoPage::ShowSheetCells);
    connect(audioCodec_, &QComboBox::activated, this, &COptVideoPage::ApplyAudioCodec);
    connect(enableAudio_, &QCheckBox::clicked, this, &COptVideoPage::AudioRule);
    connect(audioBitRateMode_, &QRadioButton::clicked, this,
            [this] { BuildAudioRateList(false, ShownFormat()->AudioBitRate); });
    connect(audioQualityModeButton_, &QRadioButton::clicked, this,
            [this] { BuildAudioRateList(true, ShownFormat()->AudioVBRQuality); });
}

OutputFormat* COptVideoPage::ShownFormat() const {
    return formats_->Format(formats_->currentIndex());
}

const VideoCodecInfo* COptVideoPage::ChosenVideoCodec() const {
    const OutputFormat* format = ShownFormat();
    if (!format || format->videoCodecs.empty())
        return nullptr;
    return format->videoCodecs[std::max(videoCodec_->currentIndex(), 0)];
}

const AudioCodecInfo* COptVideoPage::ChosenAudioCodec() const {
    const OutputFormat* format = ShownFormat();
    if (!format || format->audioCodecs.empty())
        return nullptr;
    return format->audioCodecs[std::max(audioCodec_->currentIndex(), 0)];
}

void COptVideoPage::Open() {
    deinterlace_->setChecked(settings_.VideoDeinterlace != 0);
    crop_->setChecked(settings_.CropPictures != 0);
    cropLeft_->setValue(settings_.CropLeft);
    cropRight_->setValue(settings_.CropRight);
    cropTop_->setValue(settings_.CropTop);
    cropBottom_->setValue(settings_.CropBottom);
    sameAsLeft_->setChecked(settings_.CropSameAsLeft != 0);
    sameAsTop_->setChecked(settings_.CropSameAsTop != 0);
    pictureSelection_->setCurrentIndex(
        std::max(pictureSelection_->findData(settings_.PictureSelection), 0));
    PictureSelectionRule();
    pictureEvery_->setValue(settings_.PictureEvery);
    pictureCount_->setValue(settings_.PictureCount);
    sceneThreshold_->setValue(settings_.SceneThreshold);
    pictureNames_->setCurrentIndex(std::max(pictureNames_->findData(settings_.PictureNames), 0));
    sheetColumns_->setValue(settings_.ContactSheetColumns);
    sheetRows_->setValue(settings_.ContactSheetRows);
    sheetWidth_->setValue(settings_.ContactSheetWidth);
    FillFormatList();
    shownEntry_ = formats_->currentIndex();
    ApplyFormat();
    rotateFlip_->setCurrentIndex(std::max(rotateFlip_->findData(settings_.RotateFlip), 0));
}

void COptVideoPage::FillFormatList() {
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

// Fills a codec list with the format's codecs and selects the stored one.
template <typename Codec>
void FillCodecs(QComboBox* list, const std::vector<const Codec*>& codecs, const QString& stored) {
    list->clear();
    for (const Codec* codec : codecs)
        list->addItem(QString::fromLatin1(codec->description));
    const auto chosen = std::find_if(codecs.begin(), codecs.end(), [&](const Codec* codec) {
        return stored == QLatin1String(codec->name);
    });
    list->setCurrentIndex(chosen == codecs.end() ? 0 : int(chosen - codecs.begin()));
}

void COptVideoPage::ApplyFormat() {
    const OutputFormat& format = *ShownFormat();
    const bool theora = format.usesTheoraTool;
    volumeAllowed_ = paddingAllowed_ = paddingAllowedByFormat_ = rotateAllowed_ = !theora;

    if (format.HasVideoCodecs()) {
        FillCodecs(videoCodec_, format.videoCodecs, format.VideoCodec);
        ApplyVideoCodec();
        const bool picture = format.WritesPictures();
        enableVideo_->setChecked(picture || format.VideoEnable);
        enableVideo_->setEnabled(!picture);
        // A list greyed by the format shown before comes back with its video.
        videoCodec_->setEnabled(enableVideo_->isChecked());
        if (!enableVideo_->isChecked())
            VideoRule(false);
    } else {
        enableVideo_->setChecked(false);
        enableVideo_->setEnabled(false);
        for (QComboBox* list : {videoCodec_, videoRate_, frameRate_, aspect_, size_})
            list->clear();
        videoBitRateMode_->hide();
        videoQualityModeButton_->hide();
        width_->setValue(0);
        height_->setValue(0);
        VideoRule(false);
    }

    if (format.HasAudioCodecs()) {
        FillCodecs(audioCodec_, format.audioCodecs, format.AudioCodec);
        ApplyAudioCodec();
        const bool audioOnly = format.category == FormatCategory::Audio;
        enableAudio_->setChecked(audioOnly || format.AudioEnable);
        enableAudio_->setEnabled(!audioOnly);
        audioCodec_->setEnabled(enableAudio_->isChecked());
        if (!enableAudio_->isChecked())
            AudioRule(false);
    } else {
        enableAudio_->setChecked(false);
        enableAudio_->setEnabled(false);
        for (QComboBox* list : {audioCodec_, audioRate_, sampleRate_, channels_})
            list->clear();
        audioBitRateMode_->hide();
        audioQualityModeButton_->hide();
        volume_->setValue(100);
        AudioRule(false);
    }
    previewDelay_->stop();
    ShowWhatPicturesCome();
}

void COptVideoPage::ApplyVideoCodec() {
    const OutputFormat& format = *ShownFormat();
    const VideoCodecInfo& codec = *ChosenVideoCodec();
    const RateModes offered = OfferedRateModes(codec);
    for (QRadioButton* mode : {videoBitRateMode_, videoQualityModeButton_}) {
        mode->setVisible(offered.Choice());
        mode->setEnabled(offered.Choice());
    }
    const RateMode rateMode = UsedRateMode(offered, format.VideoVBREnabled == 1);
    if (rateMode != RateMode::None) {
        const bool quality = rateMode == RateMode::Quality;
        BuildVideoRateList(quality, quality ? format.VideoVBRQuality : format.VideoBitRate);
    } else {
        videoRate_->clear();
        videoRate_->setEnabled(false);
        videoQualityMode_ = false;
    }

    frameRate_->clear();
    frameRate_->setEnabled(codec.frameRates != nullptr);
    if (codec.frameRates) {
        for (const double* rate = codec.frameRates; *rate != -1.0; ++rate)
            frameRate_->addItem(QString::asprintf("%.3f Hz", *rate), *rate);
        frameRate_->addItem(tr("Same as original video"), -1.0);
        if (format.VideoFrameRate >= 0)
            frameRate_->setEditText(QString::asprintf("%.3f Hz", format.VideoFrameRate));
        else
            frameRate_->setCurrentIndex(frameRate_->count() - 1);
    }

    aspect_->clear();
    const bool noAspect = format.VideoAspect.startsWith(u'N');
    aspect_->setEnabled(!noAspect);
    if (!noAspect) {
        FillAspects(aspect_);
        aspect_->setEditText(format.VideoAspect.isEmpty() ? QStringLiteral("Auto")
                                                          : format.VideoAspect);
    }

    if (codec.sizes)
        ApplySizes(format, codec);
    else
        DisableSizes();
    // A sheet's size is its width and grid, and it has no frame rate.
    if (format.IsContactSheet()) {
        for (QWidget* control : std::initializer_list<QWidget*>{frameRate_, aspect_, size_, width_,
                                                                height_, keepAspect_, padding_})
            control->setEnabled(false);
    }
}

void COptVideoPage::BuildVideoRateList(bool qualityMode, int value) {
    const VideoCodecInfo& codec = *ChosenVideoCodec();
    videoQualityMode_ = qualityMode;
    videoRateLabel_->setText(qualityMode ? tr("&Quality:") : tr("&Bit Rate:"));
    videoRate_->setEnabled(true);
    videoRate_->clear();
    (qualityMode ? videoQualityModeButton_ : videoBitRateMode_)->setChecked(true);
    if (qualityMode) {
        FillQualityList(videoRate_, codec.worstQuality, codec.bestQuality, value, true);
        return;
    }
    videoRate_->addItem(tr("Auto"), 0);
    for (const int* rate = codec.bitRates; *rate != -1; ++rate)
        videoRate_->addItem(QString::asprintf("%d kbps", *rate / 1000), *rate);
    MarkEnds(videoRate_, 1, tr(" (low quality, small size)"), tr(" (high quality, big size)"));
    // The list has an edit field: the stored rate shows even when it is not
    // listed.
    videoRate_->setEditText(value > 0 ? QString::asprintf("%d kbps", value / 1000) : tr("Auto"));
}

void COptVideoPage::ApplySizes(const OutputFormat& format, const VideoCodecInfo& codec) {
    size_->setEnabled(true);
    size_->clear();
    const bool fixed = codec.sizes[0].width == -1;
    paddingAllowed_ = !fixed && paddingAllowedByFormat_;
    int selected = -1;
    for (const VideoSize* size = codec.sizes + (fixed ? 1 : 0); size->width != 0; ++size) {
        QString text = QString::asprintf("%dx%d", size->width, size->height);
        const QString name = SizeNameOf(format, size->width, size->height);
        if (!name.isEmpty())
            text = text.leftJustified(11) + u'(' + name + u')';
        if (size->width == format.VideoWidth && size->height == format.VideoHeight)
            selected = size_->count();
        size_->addItem(text, QSize(size->width, size->height));
    }
    width_->setValue(0);
    height_->setValue(0);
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
    keepAspect_->setChecked(format.VideoKeepAspect != 0);
    padding_->setChecked(format.AddPadding != 0);
    SizeRule();
    deinterlace_->setEnabled(true);
    crop_->setEnabled(true);
    CropRule(crop_->isChecked());
    rotateFlip_->setEnabled(rotateAllowed_);
}

void COptVideoPage::DisableSizes() {
    for (QWidget* control : std::initializer_list<QWidget*>{
             size_, width_, height_, keepAspect_, padding_, deinterlace_, crop_, rotateFlip_})
        control->setEnabled(false);
    CropRule(false);
}

void COptVideoPage::ApplyAudioCodec() {
    const OutputFormat& format = *ShownFormat();
    const AudioCodecInfo& codec = *ChosenAudioCodec();
    const RateModes offered = OfferedRateModes(codec);
    for (QRadioButton* mode : {audioBitRateMode_, audioQualityModeButton_}) {
        mode->setVisible(offered.Choice());
        mode->setEnabled(offered.Choice());
    }
    const RateMode rateMode = UsedRateMode(offered, format.AudioVBREnabled == 1);
    if (rateMode == RateMode::CompressionLevel) {
        audioRateLabel_->setText(tr("Co&mpression:"));
        audioRate_->setEnabled(true);
        audioRate_->clear();
        for (const int* level = codec.bitRates; *level != -1; ++level)
            audioRate_->addItem(QString::number(*level), *level);
        audioRate_->setItemText(0, audioRate_->itemText(0) + tr(" (fast encoding, big size)"));
        const int last = audioRate_->count() - 1;
        if (last > 0)
            audioRate_->setItemText(last, audioRate_->itemText(last) +
                                              tr(" (slow encoding, small size)"));
        audioRate_->setCurrentIndex(
            std::max(audioRate_->findData(format.AudioCompressionLevel), 0));
    } else if (rateMode != RateMode::None) {
        const bool qualityMode = rateMode == RateMode::Quality;
        BuildAudioRateList(qualityMode, qualityMode ? format.AudioVBRQuality : format.AudioBitRate);
    } else {
        audioRateLabel_->clear();
        audioRate_->clear();
        audioRate_->setEnabled(false);
        audioQualityMode_ = false;
    }
    FillAudioRates(format, codec);
    volume_->setValue(format.AudioVolume);
    volume_->setEnabled(volumeAllowed_);
}

void COptVideoPage::BuildAudioRateList(bool qualityMode, int value) {
    const AudioCodecInfo& codec = *ChosenAudioCodec();
    audioQualityMode_ = qualityMode;
    audioRateLabel_->setText(qualityMode ? tr("&Quality:") : tr("&Bit Rate:"));
    audioRate_->setEnabled(true);
    audioRate_->clear();
    (qualityMode ? audioQualityModeButton_ : audioBitRateMode_)->setChecked(true);
    if (qualityMode) {
        FillQualityList(audioRate_, codec.worstQuality, codec.bestQuality, value, false);
        return;
    }
    audioRate_->addItem(tr("Auto"), 0);
    for (const int* rate = codec.bitRates; *rate != -1; ++rate)
        audioRate_->addItem(AudioRateText(*rate), *rate);
    MarkEnds(audioRate_, 1, tr(" (low quality, small size)"), tr(" (high quality, big size)"));
    audioRate_->setCurrentIndex(std::max(audioRate_->findData(value), 0));
}

// The sample-rate and channel lists of the codec.
void COptVideoPage::FillAudioRates(const OutputFormat& format, const AudioCodecInfo& codec) {
    sampleRate_->clear();
    sampleRate_->setEnabled(codec.sampleRates != nullptr);
    if (codec.sampleRates) {
        sampleRate_->addItem(tr("Auto"), 0);
        for (const int* rate = codec.sampleRates; *rate != -1; ++rate)
            sampleRate_->addItem(QString::asprintf("%d Hz", *rate), *rate);
        MarkEnds(sampleRate_, 1, tr(" (low quality)"), tr(" (high quality)"));
        sampleRate_->setCurrentIndex(std::max(sampleRate_->findData(format.AudioSampleRate), 0));
    }

    channels_->clear();
    channels_->setEnabled(codec.channelMask != 0);
    if (codec.channelMask == 0)
        return;
    channels_->addItem(tr("Auto"), 0);
    for (int bit = 0; bit < 8; ++bit) {
        if (codec.channelMask & (1u << bit))
            channels_->addItem(QLatin1String(kChannelNames[bit]), bit + 1);
    }
    // A stored count the codec does not offer shows as a number, with no entry
    // chosen.
    channels_->setPlaceholderText(QString::number(format.AudioChannels));
    channels_->setCurrentIndex(channels_->findData(format.AudioChannels));
}

void COptVideoPage::VideoRule(bool on) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{videoCodec_, videoBitRateMode_, videoQualityModeButton_,
                                         frameRate_, aspect_, size_, deinterlace_, crop_})
        control->setEnabled(on);
    videoRate_->setEnabled(on && videoRate_->count() > 0);
    CropRule(on && crop_->isChecked());
    const SizeEntry chosen = KindOf(size_->currentData());
    const bool custom = on && chosen == SizeEntry::Custom;
    const bool sameAsSource = chosen == SizeEntry::SameAsSource;
    width_->setEnabled(custom);
    height_->setEnabled(custom);
    keepAspect_->setEnabled(on && !sameAsSource);
    padding_->setEnabled(on && !sameAsSource && paddingAllowed_);
    rotateFlip_->setEnabled(on && rotateAllowed_);
}

void COptVideoPage::SizeRule() {
    const SizeEntry chosen = KindOf(size_->currentData());
    width_->setEnabled(chosen == SizeEntry::Custom);
    height_->setEnabled(chosen == SizeEntry::Custom);
    keepAspect_->setEnabled(chosen != SizeEntry::SameAsSource);
    padding_->setEnabled(chosen != SizeEntry::SameAsSource && paddingAllowed_);
}

void COptVideoPage::CropRule(bool on) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{cropLeft_, sameAsLeft_, cropTop_, sameAsTop_})
        control->setEnabled(on);
    cropRight_->setEnabled(on && !sameAsLeft_->isChecked());
    cropBottom_->setEnabled(on && !sameAsTop_->isChecked());
}

void COptVideoPage::OnSameAs(QCheckBox* same, CStepSpin* from, CStepSpin* to) {
    if (same->isChecked())
        to->setValue(from->value());
    to->setEnabled(!same->isChecked());
}

void COptVideoPage::PictureSelectionRule() {
    const int mode = SelectedData(pictureSelection_, kPicturesEveryFrame);
    const bool frames = mode == kPicturesEveryNthFrame;
    const bool seconds = mode == kPicturesEverySeconds;
    pictureEvery_->setEnabled(frames || seconds);
    // Frames apart are whole; seconds may be parts of one.
    const double value = pictureEvery_->value();
    pictureEvery_->setDecimals(seconds ? 3 : 0);
    pictureEvery_->setRange(seconds ? 0.001 : 1.0, 1000000.0);
    pictureEvery_->setSuffix(seconds ? tr(" seconds") : tr(" frames"));
    pictureEvery_->setValue(value);
    pictureCount_->setEnabled(mode == kPicturesInAll);
    sceneThreshold_->setEnabled(mode == kPicturesSceneChanges);
}

ConvertSettings COptVideoPage::EditedPictureSettings() const {
    ConvertSettings edited = settings_;
    edited.PictureSelection = SelectedData(pictureSelection_, kPicturesEveryFrame);
    edited.PictureEvery = pictureEvery_->value();
    edited.PictureCount = pictureCount_->value();
    edited.SceneThreshold = sceneThreshold_->value();
    return edited;
}

void COptVideoPage::ShowWhatPicturesCome() {
    const OutputFormat* format = ShownFormat();
    const bool sequence = format && format->IsPictureSequence();
    const bool sheet = format && format->IsContactSheet();
    pictures_->setVisible(sequence);
    contactSheet_->setVisible(sheet);
    audio_->setVisible(!sequence && !sheet);
    if (sheet)
        ShowSheetCells();
    if (!sequence) {
        preview_->ShowText(QString());
        return;
    }
    const ConvertSettings edited = EditedPictureSettings();
    const int rows = sources_.list ? sources_.list->rowCount() : 0;
    QStringList lines;
    for (int row = 0; row < std::min(rows, kMostTallied); ++row) {
        const SourceItem& source = *sources_.list->Item(row);
        const QString name = QFileInfo(source.path).fileName();
        bool exact = false;
        const qint64 count = PicturesOf(source, *format, edited, &exact);
        if (source.videoStream.isEmpty())
            lines << tr("%1: no video").arg(name);
        else if (count > 0)
            lines << (exact ? tr("%1: %2") : tr("%1: about %2"))
                         .arg(name, count == 1 ? tr("1 picture") : tr("%1 pictures").arg(count));
        else if (edited.PictureSelection == kPicturesKeyframes)
            lines << tr("%1: one picture per keyframe").arg(name);
        else if (edited.PictureSelection == kPicturesSceneChanges)
            lines << tr("%1: one picture per scene").arg(name);
        else
            lines << tr("%1: as many as its length gives").arg(name);
    }
    if (rows == kMostTallied + 1)
        lines << tr("and 1 more source");
    else if (rows > kMostTallied)
        lines << tr("and %1 more sources").arg(rows - kMostTallied);
    pictureTally_->setText(rows > 0 ? lines.join(u'\n')
                                    : tr("Add videos to the list to see how many pictures each "
                                         "gives."));

    const SourceItem* chosen = sources_.list ? sources_.list->Item(sources_.chosenRow) : nullptr;
    if (!chosen)
        preview_->ShowText(tr("Select a video in the list to see its first pictures here."));
    else if (chosen->videoStream.isEmpty())
        preview_->ShowText(tr("The selected source has no video."));
    else
        preview_->Show(*chosen, edited);
}

ConvertSettings COptVideoPage::EditedSheetSettings() const {
    ConvertSettings edited = settings_;
    edited.ContactSheetColumns = sheetColumns_->value();
    edited.ContactSheetRows = sheetRows_->value();
    edited.ContactSheetWidth = sheetWidth_->value();
    return edited;
}

void COptVideoPage::ShowSheetCells() {
    const SheetLayout layout = LayoutOf(EditedSheetSettings());
    const int frames = layout.columns * layout.rows;
    // A grid too tall for the sheet gets narrower cells, the taller its frames
    // the narrower; frames of 4:3 and wider keep the whole width otherwise.
    if (layout.mostCellHeight * 4 >= layout.cellWidth * 3) {
        sheetCells_->setText(tr("Each source gives one picture of %1 frames spread over it, each "
                                "%2 pixels wide.")
                                 .arg(frames)
                                 .arg(layout.cellWidth));
        return;
    }
    const int wideFrameCell = std::min(layout.cellWidth, layout.mostCellHeight * 16 / 9 / 2 * 2);
    sheetCells_->setText(tr("Each source gives one picture of %1 frames spread over it, each "
                            "%2 pixels wide for 16:9 frames, narrower for taller ones.")
                             .arg(frames)
                             .arg(wideFrameCell));
}

void COptVideoPage::AudioRule(bool on) {
    for (QWidget* control : std::initializer_list<QWidget*>{audioCodec_, audioBitRateMode_,
                                                            audioQualityModeButton_, channels_})
        control->setEnabled(on);
    audioRate_->setEnabled(on && audioRate_->count() > 0);
    sampleRate_->setEnabled(on && sampleRate_->count() > 0);
    volume_->setEnabled(on && volumeAllowed_);
}

// A number field emptied by the user cannot be read.
bool COptVideoPage::HasEmptyNumber() {
    for (CStepSpin* field : {width_, height_, cropLeft_, cropRight_, cropTop_, cropBottom_, volume_,
                             pictureCount_, sheetColumns_, sheetRows_, sheetWidth_}) {
        if (field->isEnabled() && field->cleanText().isEmpty()) {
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

bool COptVideoPage::KeepShownEdits() {
    if (HasEmptyNumber())
        return false;
    settings_.VideoDeinterlace = deinterlace_->isChecked() ? 1 : 0;
    settings_.CropPictures = crop_->isChecked() ? 1 : 0;
    settings_.CropLeft = cropLeft_->value();
    settings_.CropRight = cropRight_->value();
    settings_.CropTop = cropTop_->value();
    settings_.CropBottom = cropBottom_->value();
    settings_.CropSameAsLeft = sameAsLeft_->isChecked() ? 1 : 0;
    settings_.CropSameAsTop = sameAsTop_->isChecked() ? 1 : 0;
    const ConvertSettings pictures = EditedPictureSettings();
    settings_.PictureSelection = pictures.PictureSelection;
    settings_.PictureEvery = pictures.PictureEvery;
    settings_.PictureCount = pictures.PictureCount;
    settings_.SceneThreshold = pictures.SceneThreshold;
    settings_.PictureNames = SelectedData(pictureNames_, kPictureNamesNumbers);
    const ConvertSettings sheet = EditedSheetSettings();
    settings_.ContactSheetColumns = sheet.ContactSheetColumns;
    settings_.ContactSheetRows = sheet.ContactSheetRows;
    settings_.ContactSheetWidth = sheet.ContactSheetWidth;
    OutputFormat* format = ShownFormat();
    if (!format)
        return true;
    format->VideoEnable = enableVideo_->isChecked() ? 1 : 0;
    if (enableVideo_->isChecked() && format->HasVideoCodecs())
        SaveVideo(*format);
    format->AudioEnable = enableAudio_->isChecked() ? 1 : 0;
    if (enableAudio_->isChecked() && format->HasAudioCodecs())
        SaveAudio(*format);
    return Validate(*format);
}

void COptVideoPage::SaveVideo(OutputFormat& format) {
    const VideoCodecInfo& codec = *ChosenVideoCodec();
    format.VideoCodec = QLatin1String(codec.name);

    const int value = EditedInt(videoRate_, videoQualityMode_ ? 1 : 1000);
    const RateMode rateMode = UsedRateMode(OfferedRateModes(codec), videoQualityMode_);
    if (rateMode != RateMode::None) {
        const bool quality = rateMode == RateMode::Quality;
        format.VideoVBREnabled = quality ? 1 : 0;
        if (quality)
            format.VideoVBRQuality = value;
        else
            format.VideoBitRate = value;
    }

    if (codec.frameRates) {
        format.VideoFrameRate = EditedFrameRate(frameRate_);
    }
    if (!format.VideoAspect.startsWith(u'N')) {
        const int entry = aspect_->findText(aspect_->currentText().trimmed(), Qt::MatchFixedString);
        format.VideoAspect = entry >= 0 ? aspect_->itemData(entry).toString()
                                        : aspect_->currentText().trimmed().toLower();
    }

    if (codec.sizes) {
        const QVariant entry = size_->itemData(std::max(size_->currentIndex(), 0));
        const QSize size = KindOf(entry) == SizeEntry::Custom
                               ? QSize(width_->value(), height_->value())
                               : entry.toSize();
        format.VideoWidth = size.width();
        format.VideoHeight = size.height();
        format.VideoKeepAspect = keepAspect_->isChecked() ? 1 : 0;
        format.AddPadding = padding_->isChecked() ? 1 : 0;
    }
    settings_.RotateFlip = SelectedData(rotateFlip_, 0);
}

void COptVideoPage::SaveAudio(OutputFormat& format) {
    const AudioCodecInfo& codec = *ChosenAudioCodec();
    format.AudioCodec = QLatin1String(codec.name);

    const int value = audioRate_->currentIndex() < 0 ? -1 : audioRate_->currentData().toInt();
    const RateMode rateMode = UsedRateMode(OfferedRateModes(codec), audioQualityMode_);
    if (rateMode == RateMode::CompressionLevel) {
        format.AudioCompressionLevel = value;
    } else if (rateMode != RateMode::None) {
        const bool qualityMode = rateMode == RateMode::Quality;
        format.AudioVBREnabled = qualityMode ? 1 : 0;
        if (qualityMode)
            format.AudioVBRQuality = value;
        else
            format.AudioBitRate = value;
    }
    if (codec.sampleRates)
        format.AudioSampleRate = SelectedData(sampleRate_, format.AudioSampleRate);
    format.AudioChannels = SelectedData(channels_, format.AudioChannels);
    if (volume_->value() > 0)
        format.AudioVolume = volume_->value();
}

bool COptVideoPage::Validate(const OutputFormat& format) {
    if (!enableVideo_->isChecked())
        return true;
    const auto refuse = [this](const QString& message, QWidget* focus) {
        ShowWarning(this, message);
        focus->setFocus();
        return false;
    };
    if (format.VideoWidth < 0 || format.VideoHeight < 0)
        return refuse(tr("Please enter a valid video size.\n"), size_);
    if (format.VideoWidth % 2 != 0 || format.VideoHeight % 2 != 0)
        return refuse(tr("Video size must be a multiple of 2.\n"), size_);
    if (!crop_->isChecked())
        return true;
    const int margins[] = {settings_.CropLeft, settings_.CropRight, settings_.CropTop,
                           settings_.CropBottom};
    if (std::any_of(std::begin(margins), std::end(margins), [](int m) { return m < 0; }))
        return refuse(tr("Please enter a valid crop value.\n"), cropLeft_);
    if (std::any_of(std::begin(margins), std::end(margins), [](int m) { return m % 2 != 0; }))
        return refuse(tr("Crop value must be a multiple of 2.\n"), cropLeft_);
    return true;
}
