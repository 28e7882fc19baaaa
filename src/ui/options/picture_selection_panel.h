#pragma once

#include <QGroupBox>

class CPreviewStrip;
class CStepSpin;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTimer;
class SourceListModel;
struct ConvertSettings;
struct JobRequest;
struct OutputFormat;
struct SourceItem;

// The sources the Video and Audio page tells of when a picture format is
// shown: how many pictures each listed one gives, and the first pictures of the
// one chosen in the list (-1: none).
struct PictureSources {
    const SourceListModel* list = nullptr;
    int chosenRow = -1;
};

// Which frames of a video become pictures and how they are named, with the
// tally of pictures per listed source and a preview of the chosen one. Shown
// for picture formats only.
class PictureSelectionPanel : public QGroupBox {
    Q_OBJECT

public:
    PictureSelectionPanel(ConvertSettings& settings, const PictureSources& sources,
                          QWidget* parent);

    // Fills the controls from the settings.
    void Open();
    // Shows for a picture format, with the tally and preview of what it gives.
    void ShowFor(const OutputFormat& format);
    // A number field the user emptied, which cannot be read; nullptr when none.
    CStepSpin* EmptyNumber() const;
    // Writes the controls into the settings.
    void Keep();

private:
    // The fields as the selection's mode needs them.
    void SelectionRule();
    // The settings with the selection the controls hold.
    ConvertSettings Edited() const;
    // The tally of pictures per listed source and the preview, for the format
    // and selection shown; nothing unless a picture format is shown.
    void ShowWhatPicturesCome();
    void ShowNameExamples(const JobRequest& request, const SourceItem* chosen);

    ConvertSettings& settings_;
    PictureSources sources_;
    const OutputFormat* format_ = nullptr;

    QComboBox* selection_ = nullptr;
    QCheckBox* keyframeSeek_ = nullptr;
    QComboBox* names_ = nullptr;
    QDoubleSpinBox* every_ = nullptr;
    CStepSpin* count_ = nullptr;
    QDoubleSpinBox* sceneThreshold_ = nullptr;
    QLabel* tally_ = nullptr;
    CPreviewStrip* preview_ = nullptr;
    QTimer* previewDelay_ = nullptr; // a burst of edits starts one preview
};
