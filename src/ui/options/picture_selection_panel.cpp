/*
 * Lets the user choose which frames of a video become pictures and how they are named, and shows
 * what that choice gives before any conversion. Open loads the controls from the settings;
 * ShowFor, called with each format the page shows, hides the panel unless it is a picture sequence
 * and refreshes at once. Each edit restarts a single-shot timer, so a burst of edits leads to one
 * ShowWhatPicturesCome, which builds requests from a copy of the settings carrying the unkept
 * edits: it tallies pictures per listed source, fills the naming choices with examples and
 * previews the chosen source. Keep writes the controls into the settings.
 */
#include "ui/options/picture_selection_panel.h"

#include "app/convert_settings.h"
#include "app/output_format.h"
#include "app/setting_ranges.h"
#include "convert/picture_names.h"
#include "engine/command_plan.h"
#include "engine/job_request.h"
#include "media/source_list_model.h"
#include "ui/controls/numbered.h"
#include "ui/controls/preview_strip.h"
#include "ui/controls/step_spin.h"
#include "ui/options/opt_video_page.h"
#include "ui/options/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace {

// The list shows these in table order; AddChoice stores each value as item data, so SelectChoice
// and ChosenChoice go by value, not by position.
const struct {
    FrameSelection value;
    const char* text;
} kPictureSelections[] = {
    {FrameSelection::EveryFrame, QT_TRANSLATE_NOOP("PictureSelectionPanel", "Every frame")},
    {FrameSelection::EveryNthFrame, QT_TRANSLATE_NOOP("PictureSelectionPanel", "Every Nth frame")},
    {FrameSelection::EverySeconds,
     QT_TRANSLATE_NOOP("PictureSelectionPanel", "One picture every N seconds")},
    {FrameSelection::InAll,
     QT_TRANSLATE_NOOP("PictureSelectionPanel", "N pictures spread over the video")},
    {FrameSelection::Keyframes, QT_TRANSLATE_NOOP("PictureSelectionPanel", "Keyframes only")},
    {FrameSelection::SceneChanges,
     QT_TRANSLATE_NOOP("PictureSelectionPanel", "The first frame of each scene")},
};

// Each with an example name.
const struct {
    // Each text's %1 takes an example name from ShowNameExamples; entry i of names_ matches row i
    // here.
    PictureNaming value;
    const char* text;
} kPictureNameChoices[] = {
    {PictureNaming::Numbers, QT_TRANSLATE_NOOP("PictureSelectionPanel", "Numbers (%1)")},
    {PictureNaming::Times, QT_TRANSLATE_NOOP("PictureSelectionPanel", "Times in the video (%1)")},
};
// The time of the example named by time.
constexpr qint64 kExampleTimeMs = 83456;

// The tally names this many sources, and how many more there are.
constexpr int kMostTallied = 4;
// Edits this close together start one preview.
constexpr int kPreviewDelayMs = 300;

} // namespace

PictureSelectionPanel::PictureSelectionPanel(ConvertSettings& settings,
                                             const PictureSources& sources, QWidget* parent)
    : QGroupBox(tr("Pictures"), parent), settings_(settings), sources_(sources) {
    Numbered(this, COptVideoPage::IDC_PICTURES);
    selection_ = MakeCombo(COptVideoPage::IDC_PICTURE_SELECTION, false, this);
    for (const auto& choice : kPictureSelections)
        AddChoice(selection_, tr(choice.text), choice.value);
    keyframeSeek_ = Numbered(new QCheckBox(tr("Nearest keyframe (faster, not e&xact)"), this),
                             COptVideoPage::IDC_PICTURE_KEYFRAME_SEEK);
    names_ = MakeCombo(COptVideoPage::IDC_PICTURE_NAMES, false, this);
    // Added without text; ShowNameExamples gives each entry its text once a picture format is
    // shown.
    for (const auto& choice : kPictureNameChoices)
        AddChoice(names_, QString(), choice.value);
    every_ = Numbered(new QDoubleSpinBox(this), COptVideoPage::IDC_PICTURE_EVERY);
    count_ = MakeSpin(COptVideoPage::IDC_PICTURE_COUNT, kPictureCountRange, 1, this);
    sceneThreshold_ = Numbered(new QDoubleSpinBox(this), COptVideoPage::IDC_SCENE_THRESHOLD);
    sceneThreshold_->setRange(0.0, 1.0);
    sceneThreshold_->setDecimals(2);
    sceneThreshold_->setSingleStep(0.05);
    tally_ = Numbered(new QLabel(this), COptVideoPage::IDC_PICTURE_TALLY);
    tally_->setWordWrap(true);
    preview_ = Numbered(new CPreviewStrip(this), COptVideoPage::IDC_PICTURE_PREVIEW);
    // Every start restarts the countdown: edits under 300 ms apart give one refresh, 300 ms after
    // the last.
    previewDelay_ = new QTimer(this);
    previewDelay_->setSingleShot(true);
    previewDelay_->setInterval(kPreviewDelayMs);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label(tr("Frames to &get:"), selection_, this), 0, 0);
    grid->addWidget(selection_, 0, 1, 1, 3);
    grid->addWidget(keyframeSeek_, 0, 4, 1, 2);
    grid->addWidget(Label(tr("Ever&y:"), every_, this), 1, 0);
    grid->addWidget(every_, 1, 1);
    grid->addWidget(Label(tr("In all:"), count_, this), 1, 2);
    grid->addWidget(count_, 1, 3);
    grid->addWidget(Label(tr("Scene change above:"), sceneThreshold_, this), 1, 4);
    grid->addWidget(sceneThreshold_, 1, 5);
    grid->addWidget(Label(tr("Na&mes:"), names_, this), 2, 0);
    grid->addWidget(names_, 2, 1, 1, 5);
    grid->addWidget(tally_, 3, 0, 1, 6);
    grid->addWidget(preview_, 4, 0, 1, 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);

    // SelectionRule runs first so the fields fit the new mode before the refresh.
    connect(selection_, &QComboBox::activated, this, [this] {
        SelectionRule();
        previewDelay_->start();
    });
    // toggled and valueChanged also fire on Open's own set calls; ShowFor then stops the timer and
    // refreshes at once.
    connect(keyframeSeek_, &QCheckBox::toggled, previewDelay_, qOverload<>(&QTimer::start));
    for (QDoubleSpinBox* field : {every_, sceneThreshold_})
        connect(field, &QDoubleSpinBox::valueChanged, previewDelay_, qOverload<>(&QTimer::start));
    connect(count_, &QSpinBox::valueChanged, previewDelay_, qOverload<>(&QTimer::start));
    connect(previewDelay_, &QTimer::timeout, this, &PictureSelectionPanel::ShowWhatPicturesCome);
}

void PictureSelectionPanel::Open() {
    SelectChoice(selection_, settings_.PictureSelection);
    keyframeSeek_->setChecked(settings_.KeyframeSeek);
    // Before the values are set: with 0 decimals left from a frames mode, a seconds value such as
    // 2.5 would lose its fraction.
    SelectionRule();
    every_->setValue(settings_.PictureEvery);
    count_->setValue(settings_.PictureCount);
    sceneThreshold_->setValue(settings_.SceneThreshold);
    SelectChoice(names_, settings_.PictureNames);
}

void PictureSelectionPanel::ShowFor(const OutputFormat& format) {
    format_ = &format;
    setVisible(format.IsPictureSequence());
    previewDelay_->stop();
    ShowWhatPicturesCome();
}

void PictureSelectionPanel::SelectionRule() {
    // An empty list counts as EveryFrame.
    const FrameSelection mode = ChosenChoice(selection_, FrameSelection::EveryFrame);
    const bool frames = mode == FrameSelection::EveryNthFrame;
    const bool seconds = mode == FrameSelection::EverySeconds;
    every_->setEnabled(frames || seconds);
    // Frames apart are whole; seconds may be parts of one.
    const double value = every_->value();
    every_->setDecimals(seconds ? 3 : 0);
    every_->setRange(seconds ? 0.001 : 1.0, 1000000.0);
    every_->setSuffix(seconds ? tr(" seconds") : tr(" frames"));
    every_->setValue(value);
    count_->setEnabled(mode == FrameSelection::InAll);
    // Only picks spread over the video are sought.
    keyframeSeek_->setEnabled(seconds || mode == FrameSelection::InAll);
    sceneThreshold_->setEnabled(mode == FrameSelection::SceneChanges);
}

// A copy of the settings with the panel's unkept values, so the preview follows edits without
// touching settings_; the naming choice is left as the settings have it.
ConvertSettings PictureSelectionPanel::Edited() const {
    ConvertSettings edited = settings_;
    edited.PictureSelection = ChosenChoice(selection_, FrameSelection::EveryFrame);
    edited.PictureEvery = every_->value();
    edited.PictureCount = count_->value();
    edited.SceneThreshold = sceneThreshold_->value();
    edited.KeyframeSeek = keyframeSeek_->isChecked();
    return edited;
}

// The examples follow the rule the run names by: the chosen source's name and
// as many digits as its pictures need.
void PictureSelectionPanel::ShowNameExamples(const JobRequest& request, const SourceItem* chosen) {
    // completeBaseName drops only the last suffix: "a.b.mp4" gives "a.b"; with no source chosen
    // the base is "clip".
    const QString planned =
        (chosen ? QFileInfo(chosen->path).completeBaseName() : QStringLiteral("clip")) + u'.' +
        format_->FileExtension();
    // Same order as kPictureNameChoices; an empty name list from PictureNames gives an empty
    // example.
    const QString examples[] = {
        FirstPicturePath(*request.numbering, planned),
        PictureNames(planned, {kExampleTimeMs}, true).value(0),
    };
    for (int i = 0; i < int(std::size(kPictureNameChoices)); ++i)
        names_->setItemText(i, tr(kPictureNameChoices[i].text).arg(examples[i]));
}

void PictureSelectionPanel::ShowWhatPicturesCome() {
    // Without a picture format the preview is cleared, and the tally and name examples are left as
    // they were.
    if (!format_ || !format_->IsPictureSequence()) {
        preview_->ShowText(QString());
        return;
    }
    const ConvertSettings edited = Edited();
    const SourceItem* chosen = sources_.list ? sources_.list->Item(sources_.chosenRow) : nullptr;
    // With no source chosen, a default SourceMedia still gives a request, so the name examples
    // still show.
    const SourceMedia blank;
    const JobRequest chosenRequest =
        RequestOf(chosen ? static_cast<const SourceMedia&>(*chosen) : blank, *format_, edited);
    ShowNameExamples(chosenRequest, chosen);
    const int rows = sources_.list ? sources_.list->rowCount() : 0;
    QStringList lines;
    // At most kMostTallied sources are named; a source without a video stream says so before its
    // count is looked at.
    for (int row = 0; row < std::min(rows, kMostTallied); ++row) {
        const SourceItem& source = *sources_.list->Item(row);
        const QString name = QFileInfo(source.path).fileName();
        const JobRequest request = RequestOf(source, *format_, edited);
        const qint64 count = request.pictures;
        if (source.videoStream.isEmpty())
            lines << tr("%1: no video").arg(name);
        else if (count > 0)
            lines << (request.picturesExact ? tr("%1: %2") : tr("%1: about %2"))
                         .arg(name, count == 1 ? tr("1 picture") : tr("%1 pictures").arg(count));
        else if (edited.PictureSelection == FrameSelection::Keyframes)
            lines << tr("%1: one picture per keyframe").arg(name);
        else if (edited.PictureSelection == FrameSelection::SceneChanges)
            lines << tr("%1: one picture per scene").arg(name);
        else
            lines << tr("%1: as many as its length gives").arg(name);
    }
    // Example: 5 sources give "and 1 more source", 7 give "and 3 more sources".
    if (rows == kMostTallied + 1)
        lines << tr("and 1 more source");
    else if (rows > kMostTallied)
        lines << tr("and %1 more sources").arg(rows - kMostTallied);
    // Said only with sources listed and the box both enabled and checked.
    if (rows > 0 && keyframeSeek_->isEnabled() && edited.KeyframeSeek)
        lines << tr("Nearest keyframes: a picture may lie up to half the distance between "
                    "keyframes from its place.");
    tally_->setText(rows > 0 ? lines.join(u'\n')
                             : tr("Add videos to the list to see how many pictures each gives."));

    if (!chosen)
        preview_->ShowText(tr("Select a video in the list to see its first pictures here."));
    else if (chosen->videoStream.isEmpty())
        preview_->ShowText(tr("The selected source has no video."));
    else
        preview_->Show(*chosen, chosenRequest, edited);
}

CStepSpin* PictureSelectionPanel::EmptyNumber() const {
    // Only count_ is checked, and only while its mode uses it; the double spin boxes are not
    // checked here.
    return count_->isEnabled() && count_->cleanText().isEmpty() ? count_ : nullptr;
}

void PictureSelectionPanel::Keep() {
    const ConvertSettings edited = Edited();
    settings_.PictureSelection = edited.PictureSelection;
    settings_.PictureEvery = edited.PictureEvery;
    settings_.PictureCount = edited.PictureCount;
    settings_.SceneThreshold = edited.SceneThreshold;
    settings_.KeyframeSeek = edited.KeyframeSeek;
    // The naming choice is read here only; Edited leaves it out.
    settings_.PictureNames = ChosenChoice(names_, PictureNaming::Numbers);
}
