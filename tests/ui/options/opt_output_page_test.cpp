// The Options sheet's General page as a person uses it: real widgets, the real
// settings file.
#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "dialog_helpers.h"
#include "media/source_list_model.h"
#include "platform/shell.h"
#include "support/qstring_printer.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/options/opt_output_page.h"
#include "ui/options/opt_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Opening a folder would start a file manager; the page's request is recorded.
class RecordingShell : public platform::Shell {
public:
    // Returns success, so the page continues as if the desktop had opened the folder.
    bool Open(const QString& pathOrUrl) override {
        opened << pathOrUrl;
        return true;
    }
    QStringList opened;
};

class GeneralPageTest : public ::testing::Test {
protected:
    // Clearing the stored settings empties the extension and folder histories, so the stored-value
    // checks read only what the test itself wrote.
    void SetUp() override {
        QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
        ResetSettings();
    }
    // A specified "/out/" folder gives every case a valid output folder, so only the case that
    // clears it fails on the folder check.
    void ResetSettings() {
        settings_ = ConvertSettings();
        settings_.DestOutputFolderOpt = OutputFolder::Specified;
        settings_.DestSpecifiedFolder = QStringLiteral("/out/");
    }

    // A sheet open on the General page.
    std::unique_ptr<COptSheet> OpenSheet() {
        // The sheet keeps references to these members, so the fixture must outlive the returned
        // sheet.
        auto sheet = std::make_unique<COptSheet>(settings_, catalog_, store_, shell_);
        sheet->SetActivePage(COptSheet::GeneralPage);
        sheet->show();
        return sheet;
    }
    // A missing key yields an empty QVariant, so it reads as "".
    static QString StoredValue(const QString& key) {
        return QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore"))
            .value(key)
            .toString();
    }

    ConvertSettings settings_;
    FormatCatalog catalog_;
    SettingsStore store_;
    RecordingShell shell_;
};

// Four spin boxes at ids firstId, +2, +4 and +6 hold hours, minutes, seconds and milliseconds.
// 3723004 ms reads {1, 2, 3, 4}: 3600000 + 120000 + 3000 + 4.
std::vector<int> Fields(QWidget* page, int firstId) {
    std::vector<int> values;
    for (int id = firstId; id < firstId + 8; id += 2)
        values.push_back(Control<QSpinBox>(page, id)->value());
    return values;
}

// Writes fields from firstId on in steps of two; fields past the given values keep theirs, so
// starting at +4 with {0, 500} sets only seconds and milliseconds.
void SetFields(QWidget* page, int firstId, std::initializer_list<int> values) {
    int id = firstId;
    for (const int value : values) {
        Control<QSpinBox>(page, id)->setValue(value);
        id += 2;
    }
}

TEST_F(GeneralPageTest, OpensWithTheStoredValuesAndTheirRules) {
    settings_.EnableSkipLength = true;
    settings_.SkipLength = 3723004;
    settings_.EnableConvertLength = true;
    settings_.ConvertLength = 5000;
    // Convert and ignore are exclusive on the page, so the page keeps convert on and opens with
    // ignore unchecked and its fields greyed.
    settings_.EnableIgnoreTheLast = true; // both trimming boxes stored on
    settings_.IgnoreLength = 61000;
    settings_.DestOutputFolderOpt = OutputFolder::NextToSource;
    settings_.TargetExistsOpt = IfTargetExists::Skip;
    settings_.FilterExts = "mp4";
    const auto sheet = OpenSheet();
    QWidget* page = sheet->Page(COptSheet::GeneralPage);

    EXPECT_EQ(Fields(page, COptOutputPage::IDC_SKIP_FIELDS), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Fields(page, COptOutputPage::IDC_CONVERT_FIELDS), (std::vector<int>{0, 0, 5, 0}));
    // 61000 ms reads as 1 minute and 1 second.
    EXPECT_EQ(Fields(page, COptOutputPage::IDC_IGNORE_FIELDS), (std::vector<int>{0, 1, 1, 0}));
    EXPECT_TRUE(Control<QSpinBox>(page, COptOutputPage::IDC_CONVERT_FIELDS)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(page, COptOutputPage::IDC_IGNORE)->isChecked());
    for (int part = 0; part < 4; ++part) {
        const int field = COptOutputPage::IDC_IGNORE_FIELDS + 2 * part;
        EXPECT_FALSE(Control<QSpinBox>(page, field)->isEnabled()) << field;
    }

    // No stored history: the eight default filters, the stored text, greyed.
    auto* extensions = Control<QComboBox>(page, COptOutputPage::IDC_EXTENSIONS);
    ASSERT_EQ(extensions->count(), 8);
    EXPECT_EQ(extensions->itemText(0), "avi");
    EXPECT_EQ(extensions->itemText(7), "wmv");
    EXPECT_EQ(extensions->currentText(), "mp4");
    EXPECT_FALSE(extensions->isEnabled());

    // "Same as source file" greys the folder controls; choosing the other entry
    // brings them back.
    auto* outputFolder = Control<QComboBox>(page, COptOutputPage::IDC_OUTPUT_FOLDER);
    EXPECT_EQ(outputFolder->currentText(), "Same as source file");
    const int folderControls[] = {COptOutputPage::IDC_SPECIFIC_FOLDER, COptOutputPage::IDC_BROWSE,
                                  COptOutputPage::IDC_OPEN_FOLDER, COptOutputPage::IDC_KEEP_TREE,
                                  COptOutputPage::IDC_TREE_EXAMPLE};
    for (int id : folderControls)
        EXPECT_FALSE(Control<QWidget>(page, id)->isEnabled()) << id;
    // Index 1 is the specified-folder entry; emitting activated lets the page react as it would to
    // a user's pick.
    outputFolder->setCurrentIndex(1);
    emit outputFolder->activated(1);
    for (int id : folderControls)
        EXPECT_TRUE(Control<QWidget>(page, id)->isEnabled()) << id;

    EXPECT_EQ(Control<QComboBox>(page, COptOutputPage::IDC_TARGET_EXISTS)->currentText(),
              "Skip (not convert)");
    // Leave returns true only when every value passes. It writes the page back: ignore ends off
    // and the folder choice ends as Specified.
    ASSERT_TRUE(sheet->Page(COptSheet::GeneralPage)->Leave());
    EXPECT_FALSE(settings_.EnableIgnoreTheLast);
    EXPECT_EQ(settings_.TargetExistsOpt, IfTargetExists::Skip);
    EXPECT_EQ(settings_.DestOutputFolderOpt, OutputFolder::Specified);
}

TEST_F(GeneralPageTest, LeavingRefusesFaultyValuesWithAMessageAndTheFocusOnThem) {
    const struct {
        // In each case one edit makes OK fail with one warning, captioned with the program name,
        // and the focus on the named control.
        const char* what;
        std::function<void(QWidget*)> edit;
        const char* message;
        int focus;
    } cases[] = {
        {"no specific folder",
         [](QWidget* page) {
             // The folder choice is still Specified, so empty text is refused.
             Control<QComboBox>(page, COptOutputPage::IDC_SPECIFIC_FOLDER)->setEditText("");
         },
         "Please choose an output folder.", COptOutputPage::IDC_SPECIFIC_FOLDER},
        {"blanks only",
         [](QWidget* page) {
             Control<QCheckBox>(page, COptOutputPage::IDC_EXTENSION_FILTER)->click();
             // Only blanks and a tab count as no extensions at all.
             Control<QComboBox>(page, COptOutputPage::IDC_EXTENSIONS)->setEditText(" \t ");
         },
         "Please enter file extensions you need to filter.", COptOutputPage::IDC_EXTENSIONS},
        {"nothing to convert",
         [](QWidget* page) { Control<QCheckBox>(page, COptOutputPage::IDC_CONVERT)->click(); },
         "Conversion length must be greater than 0 millisecond.",
         COptOutputPage::IDC_CONVERT_FIELDS},
        {"an empty minutes field",
         [](QWidget* page) {
             Control<QCheckBox>(page, COptOutputPage::IDC_SKIP)->click();
             // Clearing the line edit leaves no number at all, which is not the same as a zero
             // value.
             Control<QSpinBox>(page, COptOutputPage::IDC_SKIP_FIELDS + 2)
                 ->findChild<QLineEdit*>()
                 ->clear();
         },
         "Please enter a positive integer.", COptOutputPage::IDC_SKIP_FIELDS + 2},
        {"an empty stream number",
         [](QWidget* page) {
             Control<QSpinBox>(page, COptOutputPage::IDC_AUDIO_STREAM)
                 ->findChild<QLineEdit*>()
                 ->clear();
         },
         "Please enter an integer.", COptOutputPage::IDC_AUDIO_STREAM},
    };
    for (const auto& c : cases) {
        // Fresh settings and a fresh sheet for each case, so the edits of one case cannot trigger
        // another's message.
        ResetSettings();
        const auto sheet = OpenSheet();
        QWidget* page = sheet->Page(COptSheet::GeneralPage);
        c.edit(page);
        MessageCatcher messages;
        // OK is refused: the sheet stays open on the page.
        Control<QPushButton>(sheet.get(), IDOK)->click();
        EXPECT_TRUE(sheet->isVisible()) << c.what;
        EXPECT_EQ(sheet->result(), 0) << c.what;
        EXPECT_EQ(messages.texts, QStringList{c.message}) << c.what;
        EXPECT_EQ(messages.captions, QStringList{"Quillmore"}) << c.what;
        EXPECT_EQ(messages.icons, std::vector{QMessageBox::Warning}) << c.what;
        // Controls are named by their ids, so the focus is compared as a number in text form.
        EXPECT_EQ(FocusedControl(sheet.get()), QString::number(c.focus)) << c.what;
    }
}

TEST_F(GeneralPageTest, LeavingKeepsTheValuesAsTheRulesMakeThem) {
    settings_.EnableSkipLength = false;
    settings_.SkipLength = 777;
    settings_.RequestAudioIndex = 3;
    const auto sheet = OpenSheet();
    QWidget* page = sheet->Page(COptSheet::GeneralPage);

    Control<QCheckBox>(page, COptOutputPage::IDC_EXTENSION_FILTER)->click();
    EXPECT_TRUE(Control<QComboBox>(page, COptOutputPage::IDC_EXTENSIONS)->isEnabled());
    // The text is split on ";", each part trimmed of blanks and tabs, and the parts joined with
    // ",", giving "mp4,avi,mkv".
    Control<QComboBox>(page, COptOutputPage::IDC_EXTENSIONS)->setEditText(" mp4; avi ;\tmkv");
    // A 0 set here comes back from Leave as 1.
    Control<QSpinBox>(page, COptOutputPage::IDC_AUDIO_STREAM)->setValue(0);
    SetFields(page, COptOutputPage::IDC_SKIP_FIELDS,
              {9, 9, 9, 9}); // its box is off: the stored value stays

    // "Ignore the last" and "Only convert" push each other out.
    Control<QCheckBox>(page, COptOutputPage::IDC_IGNORE)->click();
    EXPECT_TRUE(Control<QSpinBox>(page, COptOutputPage::IDC_IGNORE_FIELDS)->isEnabled());
    Control<QCheckBox>(page, COptOutputPage::IDC_CONVERT)->click();
    EXPECT_FALSE(Control<QCheckBox>(page, COptOutputPage::IDC_IGNORE)->isChecked());
    EXPECT_FALSE(Control<QSpinBox>(page, COptOutputPage::IDC_IGNORE_FIELDS)->isEnabled());
    EXPECT_TRUE(Control<QSpinBox>(page, COptOutputPage::IDC_CONVERT_FIELDS)->isEnabled());
    // Typed beyond what the arrows reach: 75 minutes are 75 minutes.
    Control<QSpinBox>(page, COptOutputPage::IDC_CONVERT_FIELDS + 2)
        ->findChild<QLineEdit*>()
        ->setText("75");
    SetFields(page, COptOutputPage::IDC_CONVERT_FIELDS + 4, {0, 500});

    ASSERT_TRUE(sheet->Page(COptSheet::GeneralPage)->Leave());
    EXPECT_EQ(settings_.FilterExts, "mp4,avi,mkv");
    EXPECT_EQ(settings_.RequestAudioIndex, 1);
    EXPECT_EQ(settings_.SkipLength, 777);
    EXPECT_TRUE(settings_.EnableConvertLength);
    EXPECT_FALSE(settings_.EnableIgnoreTheLast);
    EXPECT_EQ(settings_.ConvertLength, 75 * 60000 + 500);

    // The arrows keep to their range.
    auto* minutes = Control<QSpinBox>(page, COptOutputPage::IDC_CONVERT_FIELDS + 2);
    // 59 is the top of the arrows' range, so stepUp stays there.
    minutes->setValue(59);
    minutes->stepUp();
    EXPECT_EQ(minutes->value(), 59);
}

TEST_F(GeneralPageTest, HelpAndOpenTellWhatTheyCannotDo) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("not/yet");
    const auto sheet = OpenSheet();
    QWidget* page = sheet->Page(COptSheet::GeneralPage);
    Control<QComboBox>(page, COptOutputPage::IDC_SPECIFIC_FOLDER)->setEditText(missing);

    MessageCatcher messages;
    // Open on a missing folder only warns; it neither creates the folder nor calls the shell. The
    // help button shows an information message.
    Control<QPushButton>(page, COptOutputPage::IDC_OPEN_FOLDER)->click();
    Control<QAbstractButton>(page, COptOutputPage::IDC_NORMALIZE_HELP)->click();
    ASSERT_EQ(messages.texts.size(), 2);
    EXPECT_EQ(messages.texts[0],
              "The folder \"" + missing +
                  "\" is not available yet.\n\nNote: the program will create the folder "
                  "automatically when converting files.");
    EXPECT_EQ(messages.icons[0], QMessageBox::Warning);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(messages.texts[1].startsWith("Please check the option if files were encoded"));
    EXPECT_TRUE(messages.texts[1].endsWith("This will make \"Convert to One\" faster."));
    EXPECT_EQ(messages.icons[1], QMessageBox::Information);
    EXPECT_TRUE(shell_.opened.isEmpty());

    // A folder that exists is handed to the desktop.
    Control<QComboBox>(page, COptOutputPage::IDC_SPECIFIC_FOLDER)->setEditText(dir.path());
    Control<QPushButton>(page, COptOutputPage::IDC_OPEN_FOLDER)->click();
    EXPECT_EQ(shell_.opened, QStringList{dir.path()});
}

TEST_F(GeneralPageTest, OkHandsTheCopiesBackSavedAndCancelDiscardsThem) {
    SourceListModel sources;
    auto item = std::make_unique<SourceItem>();
    // One source with three audio streams, so stream number 2 is a valid choice.
    for (int stream = 0; stream < 3; ++stream) {
        item->audioStreamIds.append(QStringLiteral("0:%1").arg(stream + 1));
        item->audioSampleRates.push_back(44100);
        item->audioBitRates.push_back(128);
        item->audioChannels.push_back(2);
    }
    sources.AppendSourceRow(std::move(item), 1, QString());

    const auto run = [&](bool pressOk) {
        // The handler changes the target-exists choice, the stream number and the folder, then
        // presses id 1 or 2 as pressOk decides. RunOptionsSheet's result is false for the second.
        WhenShown<COptSheet>([pressOk](COptSheet* sheet) {
            QWidget* page = sheet->Page(COptSheet::GeneralPage);
            Control<QComboBox>(page, COptOutputPage::IDC_TARGET_EXISTS)->setCurrentIndex(1);
            Control<QSpinBox>(page, COptOutputPage::IDC_AUDIO_STREAM)->setValue(2);
            Control<QComboBox>(page, COptOutputPage::IDC_SPECIFIC_FOLDER)
                ->setEditText("/videos/out/");
            Control<QPushButton>(sheet, pressOk ? 1 : 2)->click();
        });
        return RunOptionsSheet(nullptr, settings_, catalog_, sources, store_, shell_);
    };

    // After Cancel, the settings keep their values, the start page is corrected to General, the
    // source keeps stream 0, and nothing is stored.
    settings_.OptStartPageIndex = 5; // beyond the pages: the first
    EXPECT_FALSE(run(false));
    EXPECT_EQ(settings_.TargetExistsOpt, IfTargetExists::Rename);
    EXPECT_EQ(settings_.OptStartPageIndex, COptSheet::GeneralPage);
    EXPECT_EQ(sources.Item(0)->chosenAudioStream, 0);
    EXPECT_EQ(StoredValue("Options/TargetExistsOpt"), "");
    EXPECT_EQ(StoredValue("OutputFolder/0"), "");

    // After OK, stream number 2 becomes the source's index 1. The folder is stored both as the
    // option and as the first history entry.
    EXPECT_TRUE(run(true));
    EXPECT_EQ(settings_.TargetExistsOpt, IfTargetExists::Overwrite);
    EXPECT_EQ(settings_.RequestAudioIndex, 2);
    EXPECT_EQ(settings_.DestSpecifiedFolder, "/videos/out/");
    EXPECT_EQ(sources.Item(0)->chosenAudioStream, 1);
    EXPECT_EQ(StoredValue("Options/TargetExistsOpt"), "22");
    EXPECT_EQ(StoredValue("Options/DestSpecifiedFolder"), "/videos/out/");
    EXPECT_EQ(StoredValue("OutputFolder/0"), "/videos/out/");
    // The filter is off, so its history is left alone; options, not general state.
    EXPECT_EQ(StoredValue("FilterExts/0"), "");
    EXPECT_EQ(StoredValue("Options/OptStartPageIndex"), "");
}

} // namespace
