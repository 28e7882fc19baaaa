#pragma once

#include "ui/options/opt_page.h"

class CColorCombo;
class CPreviewStrip;
class CStepSpin;
class FormatCatalog;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;
class SourceListModel;
struct AudioCodecInfo;
struct ConvertSettings;
struct OutputFormat;
struct VideoCodecInfo;

// The sources the Video and Audio page tells of when a picture format is
// shown: how many pictures each listed one gives, and the first pictures of the
// one chosen in the list (-1: none).
struct PictureSources {
    const SourceListModel* list = nullptr;
    int chosenRow = -1;
};

// The Video and Audio page (dialog 217): the encoding parameters of one format
// at a time, chosen in the page's own format list, and the conversion-wide
// picture settings. Choosing another format in the page or leaving it writes
// the shown format's parameters into its catalogue record (the sheet edits a
// copy, kept on OK), and the picture settings into the settings; leaving also
// makes the format shown the chosen one. With a picture format shown, it also
// offers which frames become pictures; with the contact sheet, its grid and
// width.
class COptVideoPage : public COptPage {
    Q_OBJECT

public:
    enum {
        IDD = 217,
        IDC_FORMAT = 1039,
        IDC_ENABLE_VIDEO = 1112,
        IDC_VIDEO_CODEC = 1093,
        IDC_VIDEO_BIT_RATE_MODE = 1151,
        IDC_VIDEO_QUALITY_MODE = 1152,
        IDC_VIDEO_RATE_LABEL = 1113,
        IDC_VIDEO_RATE = 1094,
        IDC_FRAME_RATE = 1095,
        IDC_SIZE = 1096,
        IDC_ASPECT = 1107,
        IDC_WIDTH = 1103,
        IDC_HEIGHT = 1105,
        IDC_KEEP_ASPECT = 1108,
        IDC_PADDING = 1109,
        IDC_DEINTERLACE = 1110,
        IDC_CROP = 1115,
        IDC_CROP_LEFT = 1116,
        IDC_CROP_RIGHT = 1117,
        IDC_SAME_AS_LEFT = 1118,
        IDC_CROP_TOP = 1119,
        IDC_CROP_BOTTOM = 1120,
        IDC_SAME_AS_TOP = 1121,
        IDC_ROTATE_FLIP = 1136,
        IDC_ENABLE_AUDIO = 1111,
        IDC_AUDIO_CODEC = 1097,
        IDC_AUDIO_BIT_RATE_MODE = 1153,
        IDC_AUDIO_QUALITY_MODE = 1154,
        IDC_AUDIO_RATE_LABEL = 1164,
        IDC_AUDIO_RATE = 1099,
        IDC_SAMPLE_RATE = 1098,
        IDC_CHANNELS = 1100,
        IDC_VOLUME = 1101,
        IDC_PICTURES = 1200,
        IDC_PICTURE_SELECTION = 1201,
        IDC_PICTURE_EVERY = 1203,
        IDC_PICTURE_COUNT = 1204,
        IDC_SCENE_THRESHOLD = 1205,
        IDC_PICTURE_NAMES = 1206,
        IDC_PICTURE_TALLY = 1207,
        IDC_PICTURE_PREVIEW = 1208,
        IDC_CONTACT_SHEET = 1210,
        IDC_SHEET_COLUMNS = 1211,
        IDC_SHEET_ROWS = 1212,
        IDC_SHEET_WIDTH = 1213,
        IDC_SHEET_CELLS = 1214,
    };

    COptVideoPage(ConvertSettings& settings, FormatCatalog& catalog,
                  const PictureSources& sources = {}, QWidget* parent = nullptr);

    void Open() override;
    bool Leave() override;

private:
    void BuildFormatRow();
    void BuildVideoControls();
    void BuildPictureControls();
    void BuildAudioControls();
    void BuildPictureSelection();
    void BuildContactSheet();
    void Connect();

    OutputFormat* ShownFormat() const;
    const VideoCodecInfo* ChosenVideoCodec() const;
    const AudioCodecInfo* ChosenAudioCodec() const;

    void FillFormatList();
    void OnFormatChosen(int entry);
    void ApplyFormat();
    void ApplyVideoCodec();
    void BuildVideoRateList(bool qualityMode, int value);
    void ApplySizes(const OutputFormat& format, const VideoCodecInfo& codec);
    void DisableSizes();
    void ApplyAudioCodec();
    void BuildAudioRateList(bool qualityMode, int value);
    void FillAudioRates(const OutputFormat& format, const AudioCodecInfo& codec);
    void VideoRule(bool on);
    void SizeRule();
    void CropRule(bool on);
    void AudioRule(bool on);
    void OnSameAs(QCheckBox* same, CStepSpin* from, CStepSpin* to);
    // The picture selection's fields as its mode needs them.
    void PictureSelectionRule();
    // The settings with the picture selection the controls hold.
    ConvertSettings EditedPictureSettings() const;
    // The tally of pictures per listed source and the preview, for the format
    // and selection shown; nothing unless a picture format is shown.
    void ShowWhatPicturesCome();
    // The contact sheet's grid and width as the controls hold them.
    ConvertSettings EditedSheetSettings() const;
    // What the grid and width give each source's sheet.
    void ShowSheetCells();

    // Writes the controls into the settings and the shown format's record;
    // false, after saying why, when a value cannot be kept.
    bool KeepShownEdits();
    bool HasEmptyNumber();
    void SaveVideo(OutputFormat& format);
    void SaveAudio(OutputFormat& format);
    bool Validate(const OutputFormat& format);

    ConvertSettings& settings_;
    FormatCatalog& catalog_;
    PictureSources sources_;

    // False for the formats of the Theora tool, which has no such options.
    bool volumeAllowed_ = true;
    bool paddingAllowed_ = true;
    bool paddingAllowedByFormat_ = true;
    bool rotateAllowed_ = true;
    bool videoQualityMode_ = false;
    bool audioQualityMode_ = false;
    int shownEntry_ = -1; // the format list's entry whose values the controls show

    CColorCombo* formats_ = nullptr;
    QCheckBox* enableVideo_ = nullptr;
    QComboBox* videoCodec_ = nullptr;
    QRadioButton* videoBitRateMode_ = nullptr;
    QRadioButton* videoQualityModeButton_ = nullptr;
    QLabel* videoRateLabel_ = nullptr;
    QComboBox* videoRate_ = nullptr;
    QComboBox* frameRate_ = nullptr;
    QComboBox* size_ = nullptr;
    QComboBox* aspect_ = nullptr;
    CStepSpin* width_ = nullptr;
    CStepSpin* height_ = nullptr;
    QCheckBox* keepAspect_ = nullptr;
    QCheckBox* padding_ = nullptr;
    QCheckBox* deinterlace_ = nullptr;
    QCheckBox* crop_ = nullptr;
    CStepSpin* cropLeft_ = nullptr;
    CStepSpin* cropRight_ = nullptr;
    CStepSpin* cropTop_ = nullptr;
    CStepSpin* cropBottom_ = nullptr;
    QCheckBox* sameAsLeft_ = nullptr;
    QCheckBox* sameAsTop_ = nullptr;
    QComboBox* rotateFlip_ = nullptr;
    QCheckBox* enableAudio_ = nullptr;
    QComboBox* audioCodec_ = nullptr;
    QRadioButton* audioBitRateMode_ = nullptr;
    QRadioButton* audioQualityModeButton_ = nullptr;
    QLabel* audioRateLabel_ = nullptr;
    QComboBox* audioRate_ = nullptr;
    QComboBox* sampleRate_ = nullptr;
    QComboBox* channels_ = nullptr;
    CStepSpin* volume_ = nullptr;
    QWidget* audio_ = nullptr; // the audio controls' block
    QGroupBox* pictures_ = nullptr;
    QComboBox* pictureSelection_ = nullptr;
    QComboBox* pictureNames_ = nullptr;
    QDoubleSpinBox* pictureEvery_ = nullptr;
    CStepSpin* pictureCount_ = nullptr;
    QDoubleSpinBox* sceneThreshold_ = nullptr;
    QLabel* pictureTally_ = nullptr;
    CPreviewStrip* preview_ = nullptr;
    QTimer* previewDelay_ = nullptr; // a burst of edits starts one preview
    QGroupBox* contactSheet_ = nullptr;
    CStepSpin* sheetColumns_ = nullptr;
    CStepSpin* sheetRows_ = nullptr;
    CStepSpin* sheetWidth_ = nullptr;
    QLabel* sheetCells_ = nullptr;
};
