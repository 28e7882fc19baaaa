#pragma once

#include "ui/options/opt_page.h"

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class SettingsStore;
struct ConvertSettings;
namespace platform {
class Shell;
}

// The General page (dialog 211): which files adding folders accepts, how much of
// each source is converted, which audio stream, where outputs go and what happens
// when one exists. It edits the settings it is given.
class COptOutputPage : public COptPage {
    Q_OBJECT

public:
    enum {
        IDD = 211,
        IDC_EXTENSION_FILTER = 1080,
        IDC_EXTENSIONS = 1150,
        IDC_KEEP_DATE_CREATED = 1129,
        IDC_KEEP_DATE_MODIFIED = 1130,
        IDC_FIX_AUDIO_SYNC = 1101,
        IDC_NORMALIZE = 1103,
        IDC_NORMALIZE_HELP = 1163,
        IDC_KEEP_ID3_TAG = 1162,
        IDC_AUDIO_STREAM = 1151,
        // Each length: its box, then hours, minutes, seconds and milliseconds
        // numbered from the first field in steps of 2.
        IDC_SKIP = 1127,
        IDC_SKIP_FIELDS = 1133,
        IDC_CONVERT = 1128,
        IDC_CONVERT_FIELDS = 1141,
        IDC_IGNORE = 1131,
        IDC_IGNORE_FIELDS = 1153,
        IDC_OUTPUT_FOLDER = 1074,
        IDC_SPECIFIC_FOLDER = 1149,
        IDC_BROWSE = 1044,
        IDC_OPEN_FOLDER = 1185,
        IDC_FOLDER_PER_SOURCE = 1020,
        IDC_KEEP_TREE = 1019,
        IDC_TREE_EXAMPLE = 1093,
        IDC_TARGET_EXISTS = 1102,
        IDC_TO_DOCUMENTS = 1100,
        IDC_BROWSE_WHEN_DONE = 1098,
    };

    COptOutputPage(ConvertSettings& settings, SettingsStore& store, platform::Shell& shell,
                   QWidget* parent = nullptr);

    void Open() override;
    bool Leave() override;
    void Apply() override;

private:
    // The four fields of a length, and the box that switches it on.
    struct LengthFields {
        QCheckBox* box = nullptr;
        std::array<QSpinBox*, 4> parts{}; // hours, minutes, seconds, milliseconds
        bool ConvertSettings::*enabled;
        int ConvertSettings::*length;
    };
    struct CheckBinding {
        QCheckBox* box;
        bool ConvertSettings::*member;
    };

    void BuildGeneralSection();
    void BuildLengthRows();
    void BuildOutputSection();
    void BuildOutputOptions();
    QCheckBox* AddCheck(int id, const QString& text, bool ConvertSettings::*member);
    void LoadHistories();
    void ReadControls();
    bool HasEmptyField();
    void EnableLength(LengthFields& fields, bool on);
    void OnLengthClicked(LengthFields& clicked, LengthFields& other);
    void OnExtensionFilterClicked();
    void OnOutputFolderChosen();
    void OnNormalizeHelp();
    void OnBrowse();
    void OnOpenFolder();

    ConvertSettings& settings_;
    SettingsStore& store_;
    platform::Shell& shell_;
    std::vector<CheckBinding> checks_;
    QCheckBox* extensionFilter_ = nullptr;
    QComboBox* extensions_ = nullptr;
    QSpinBox* audioStream_ = nullptr;
    LengthFields skip_;
    LengthFields convert_;
    LengthFields ignore_;
    QComboBox* outputFolder_ = nullptr;
    QComboBox* specificFolder_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* openFolder_ = nullptr;
    QCheckBox* keepTree_ = nullptr;
    QLabel* treeExample_ = nullptr;
    QComboBox* targetExists_ = nullptr;
};
