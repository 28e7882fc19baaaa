#pragma once

#include "ui/options/opt_page.h"
#include "ui/options/picture_selection_panel.h"

class AudioParametersPanel;
class CColorCombo;
class ContactSheetPanel;
class FormatCatalog;
class VideoParametersPanel;
struct ConvertSettings;
struct OutputFormat;

// The Video and Audio page (dialog 217): the encoding parameters of one format
// at a time, chosen in the page's own format list, and the conversion-wide
// picture settings. Choosing another format in the page or leaving it writes
// the shown format's parameters into its catalogue record (the sheet edits a
// copy, kept on OK), and the picture settings into the settings; leaving also
// makes the format shown the chosen one. With a picture format shown, it also
// offers which frames become pictures; with the contact sheet, its grid and
// width. The page holds the format list and the panels the rest.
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
        IDC_PICTURE_KEYFRAME_SEEK = 1202,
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
    OutputFormat* ShownFormat() const;
    void FillFormatList();
    void OnFormatChosen(int entry);
    // Shows the chosen format in every panel, and the panels it has.
    void ApplyFormat();
    // Writes the controls into the settings and the shown format's record;
    // false, after saying why, when a value cannot be kept.
    bool KeepShownEdits();
    bool HasEmptyNumber();

    ConvertSettings& settings_;
    FormatCatalog& catalog_;
    int shownEntry_ = -1; // the format list's entry whose values the controls show

    CColorCombo* formats_ = nullptr;
    VideoParametersPanel* video_ = nullptr;
    PictureSelectionPanel* pictures_ = nullptr;
    ContactSheetPanel* contactSheet_ = nullptr;
    AudioParametersPanel* audio_ = nullptr;
};
