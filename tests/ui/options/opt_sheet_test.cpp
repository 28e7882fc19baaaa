// The Options sheet as a whole: the exchange with the main window, the settings
// file the next conversion reads, and reaching every control by keyboard.
#include "app/convert_settings.h"
#include "app/format_catalog.h"
#include "app/settings_store.h"
#include "dialog_helpers.h"
#include "media/source_list_model.h"
#include "platform/shell.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/custom_format_dlg.h"
#include "ui/input_name_dlg.h"
#include "ui/options/opt_output_page.h"
#include "ui/options/opt_page.h"
#include "ui/options/opt_sheet.h"
#include "ui/options/opt_video_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class NoShell : public platform::Shell {
public:
    bool Open(const QString&) override { return false; }
};

// The tab order of a page: its tab bar, then its controls by number.
QStringList Names(std::initializer_list<int> ids) {
    // The tab bar comes first because each test puts focus on it before walking the Tab chain.
    // Each id becomes its decimal text, so Names({5, 7}) gives {"QTabBar", "5", "7"}.
    QStringList names{QStringLiteral("QTabBar")};
    for (int id : ids)
        names.append(QString::number(id));
    return names;
}

// Opens the settings scope whose keys the tests read back and clear, such as FilterExts/0 and
// Options/EnableIgnoreTheLast. Each call makes a new QSettings object over the same scope.
QSettings Store() {
    return QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore"));
}

// Each test gets fresh settings, a fresh catalogue, source list and store. RunOptionsSheet and
// COptSheet edit these members in place, and the tests read them afterwards to see what OK or
// Cancel left behind.
class OptionsSheetTest : public ::testing::Test {
protected:
    // Clearing before each test means a key such as FilterExts/1 or Options/JPGVideoVBRQuality can
    // only come from the test now running. Without it, a key written by an earlier test would make
    // the Store() checks pass or fail for the wrong reason.
    void SetUp() override { Store().clear(); }

    // Runs the main window's Options command; act works on the open sheet.
    bool Run(std::function<void(COptSheet*)> act) {
        // The callback is registered before the blocking run, so it fires once the sheet appears.
        // The result is what RunOptionsSheet reports: these tests expect true after OK and false
        // after Cancel.
        WhenShown<COptSheet>(act);
        return RunOptionsSheet(nullptr, settings_, catalog_, sources_, store_, shell_);
    }
    // Finds the format by its catalogue id, not by list position, because the list order is not
    // fixed here. activated is emitted by hand because setCurrentIndex alone does not emit it, and
    // the page reacts to that signal. An id that is not in the list leaves the choice as it was.
    static void ChooseFormat(QWidget* page, int id) {
        auto* formats = Control<CColorCombo>(page, COptVideoPage::IDC_FORMAT);
        for (int i = 0; i < formats->count(); ++i) {
            if (formats->Format(i)->id == id) {
                formats->setCurrentIndex(i);
                emit formats->activated(i);
            }
        }
    }

    ConvertSettings settings_;
    FormatCatalog catalog_;
    SourceListModel sources_;
    SettingsStore store_;
    NoShell shell_;
};

// The companion program reads the settings file the sheet wrote.
QString DryRun(const QStringList& arguments) {
    QProcess cli;
    // HOME and the config location are copied from this process into the child. The companion
    // program then looks for its settings where this process's QSettings wrote them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QDir::homePath());
    environment.insert("XDG_CONFIG_HOME",
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    cli.setProcessEnvironment(environment);
    cli.start(QCoreApplication::applicationDirPath() + "/quillmore-cli",
              QStringList{"convert", "--dry-run"} + arguments);
    // Waits at most 60 seconds. A timeout or a non-zero exit fails the test, and stderr is
    // attached to explain the exit code. Whatever stdout holds is still returned, so the later
    // checks report against it.
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return QString::fromUtf8(cli.readAllStandardOutput());
}

TEST_F(OptionsSheetTest, AChangeOnTheVideoPageIsUsedByTheNextConversion) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(MakeClip(
        dir.path(), "small.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "1", "-c:v", "mpeg4"}, &error))
        << error.toStdString();
    // The same arguments are used before and after the sheet runs. Any change in the printed
    // command can then come only from what the sheet saved.
    const QStringList arguments = {"--format", "80", "--set", "DestOutputFolderOpt=199",
                                   dir.filePath("small.mp4")};
    // This is the baseline: the bit rate set below must not already appear. Otherwise the later
    // check would pass without the sheet doing anything.
    EXPECT_FALSE(DryRun(arguments).contains("-b:v 1500000"));

    // The sheet opens straight on the Video and Audio page. The test then picks format 80,
    // switches to bit-rate mode, types 1500, ticks deinterlace and presses OK.
    settings_.OptStartPageIndex = COptSheet::VideoAudioPage;
    EXPECT_TRUE(Run([](COptSheet* sheet) {
        QWidget* page = sheet->Page(COptSheet::VideoAudioPage);
        ChooseFormat(page, 80);
        Control<QRadioButton>(page, COptVideoPage::IDC_VIDEO_BIT_RATE_MODE)->click();
        Control<QComboBox>(page, COptVideoPage::IDC_VIDEO_RATE)->setEditText("1500");
        Control<QCheckBox>(page, COptVideoPage::IDC_DEINTERLACE)->click();
        Control<QPushButton>(sheet, IDOK)->click();
    }));
    EXPECT_EQ(settings_.SelectedFormat, 80);
    EXPECT_TRUE(settings_.VideoDeinterlace);
    // The typed 1500 is in kbps and is stored in bits per second: 1500 × 1000 = 1500000.
    EXPECT_EQ(catalog_.FindById(80)->VideoBitRate, 1500000);

    // A new child process reads the file, so these checks cover what reached disk, not only the
    // in-memory catalogue.
    const QString command = DryRun(arguments);
    EXPECT_TRUE(command.contains("-c:v libx264 ")) << command.toStdString();
    EXPECT_TRUE(command.contains("-b:v 1500000 ")) << command.toStdString();
    EXPECT_TRUE(command.contains("yadif")) << command.toStdString();
}

TEST_F(OptionsSheetTest, OkWithoutTheGeneralPageLeavesItsSettingsAndHistories) {
    settings_.OptStartPageIndex = COptSheet::VideoAudioPage;
    settings_.EnableConvertLength = true;
    settings_.EnableIgnoreTheLast = true; // the General page would undo one of them
    settings_.FilterExts = "mp4 ; avi";
    settings_.RequestAudioIndex = 0;
    QStringList history;
    // A single history entry is recorded before the run. The test can then show that the sheet
    // neither rewrites nor extends that list when the General page is never opened.
    store_.AddRecentEntry(kRecentFilterExts, "mkv", &history);
    // A copy of the settings to compare FilterExts against after OK.
    const ConvertSettings before = settings_;

    EXPECT_TRUE(Run([](COptSheet* sheet) { Control<QPushButton>(sheet, IDOK)->click(); }));
    EXPECT_TRUE(settings_.EnableConvertLength);
    EXPECT_TRUE(settings_.EnableIgnoreTheLast);
    EXPECT_EQ(settings_.FilterExts, before.FilterExts);
    EXPECT_EQ(settings_.RequestAudioIndex, 0);
    EXPECT_EQ(settings_.OptStartPageIndex, COptSheet::VideoAudioPage);
    // The history still holds only "mkv", and no output-folder history is written. Both would be
    // written only if the General page had saved.
    EXPECT_EQ(Store().value("FilterExts/0").toString(), "mkv");
    EXPECT_FALSE(Store().contains("FilterExts/1"));
    EXPECT_FALSE(Store().contains("OutputFolder/0"));
    // The flag kept in memory is also what the store ends up holding, as the integer 1.
    EXPECT_EQ(Store().value("Options/EnableIgnoreTheLast").toInt(), 1);
}

TEST_F(OptionsSheetTest, EditsOfEveryFormatShownAreKeptOnOkAndDroppedOnCancel) {
    // A custom PNG size, then JPG's lowest quality, with a switch of formats between.
    int chosenQuality = -1;
    // The same edits run twice, once ending in Cancel and once in OK. chosenQuality records the
    // data behind the JPG list's first entry, so the OK run can be checked against it.
    const auto edit = [&chosenQuality](COptSheet* sheet, int button) {
        QWidget* page = sheet->Page(COptSheet::VideoAudioPage);
        ChooseFormat(page, 755);
        auto* size = Control<QComboBox>(page, COptVideoPage::IDC_SIZE);
        // Choosing Customize through activated, as a user would, enables the width and height
        // fields that are set next.
        size->setCurrentIndex(size->findText("Customize"));
        emit size->activated(size->currentIndex());
        Control<QSpinBox>(page, COptVideoPage::IDC_WIDTH)->setValue(320);
        Control<QSpinBox>(page, COptVideoPage::IDC_HEIGHT)->setValue(240);
        // Switching to JPG before pressing the button checks that the PNG edits survive while the
        // page shows another format.
        ChooseFormat(page, 710);
        auto* quality = Control<QComboBox>(page, COptVideoPage::IDC_VIDEO_RATE);
        quality->setCurrentIndex(0);
        chosenQuality = quality->itemData(0).toInt();
        Control<QPushButton>(sheet, button)->click();
    };
    settings_.OptStartPageIndex = COptSheet::VideoAudioPage;
    // Copies of both formats taken before any edit. After Cancel the catalogue must still match
    // them.
    const OutputFormat png = *catalog_.FindById(755);
    const OutputFormat jpg = *catalog_.FindById(710);
    EXPECT_FALSE(Run([&](COptSheet* sheet) { edit(sheet, IDCANCEL); }));
    EXPECT_EQ(catalog_.FindById(755)->VideoWidth, png.VideoWidth);
    EXPECT_EQ(catalog_.FindById(710)->VideoVBRQuality, jpg.VideoVBRQuality);

    EXPECT_TRUE(Run([&](COptSheet* sheet) { edit(sheet, IDOK); }));
    EXPECT_EQ(catalog_.FindById(755)->VideoWidth, 320);
    EXPECT_EQ(catalog_.FindById(755)->VideoHeight, 240);
    EXPECT_EQ(catalog_.FindById(710)->VideoVBRQuality, chosenQuality);
    // JPG was the last format shown, so OK makes it the selected one.
    EXPECT_EQ(settings_.SelectedFormat, 710);
}

TEST_F(OptionsSheetTest, CancelLeavesTheFormatsAsTheyWere) {
    // Values written into a format by leaving its page go with the Cancel.
    const int stored = catalog_.FindById(710)->VideoVBRQuality;
    // The page is reached through the tab bar, not SetActivePage, so leaving it for General writes
    // its values into the catalogue before Cancel. Cancel must undo that write.
    EXPECT_FALSE(Run([](COptSheet* sheet) {
        sheet->findChild<QTabBar*>()->setCurrentIndex(COptSheet::VideoAudioPage);
        Control<QComboBox>(sheet->Page(COptSheet::VideoAudioPage), COptVideoPage::IDC_VIDEO_RATE)
            ->setCurrentIndex(0);
        sheet->findChild<QTabBar*>()->setCurrentIndex(COptSheet::GeneralPage);
        Control<QPushButton>(sheet, IDCANCEL)->click();
    }));
    EXPECT_EQ(catalog_.FindById(710)->VideoVBRQuality, stored);
    // Cancel still keeps the page that was open as the next start page.
    EXPECT_EQ(settings_.OptStartPageIndex, COptSheet::GeneralPage);
    // Nothing about the JPG format reaches the store after Cancel.
    EXPECT_FALSE(Store().contains("Options/JPGVideoVBRQuality"));
}

// Every control of every page by Tab in the order the controls stand, every
// label's mnemonic reaching its control.
TEST_F(OptionsSheetTest, EveryPageIsUsableByKeyboard) {
    // These settings switch on the optional parts of the General page, such as the extension list,
    // the specified folder and the length fields. Their controls are then enabled and belong in
    // the Tab chain that the test expects.
    settings_.EnableExtFilter = true;
    settings_.FilterExts = "mp4";
    settings_.DestOutputFolderOpt = OutputFolder::Specified;
    settings_.DestSpecifiedFolder = "/out/";
    settings_.EnableSkipLength = true;
    settings_.EnableConvertLength = true;
    settings_.ConvertLength = 1000;
    settings_.CropPictures = true;
    settings_.CropSameAsLeft = settings_.CropSameAsTop = false;
    settings_.SelectedFormat = 40;
    // 642 matches no listed size, so the video page opens on Customize with its width and height
    // fields enabled. That is why IDC_WIDTH and IDC_HEIGHT appear in the expected video chain.
    catalog_.FindById(40)->VideoWidth = 642;
    // The sheet is built directly rather than through RunOptionsSheet, so the test drives it with
    // no modal loop of its own.
    COptSheet sheet(settings_, catalog_, store_, shell_);
    MessageCatcher messages; // none is expected; a refusal must not hang the test
    sheet.show();
    sheet.activateWindow();
    // Keyboard focus and mnemonics only work in an active window. The test stops here if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    sheet.findChild<QTabBar*>()->setFocus();

    // The skip and convert fields are expected at every second id after the first one, for example
    // IDC_SKIP_FIELDS, +2, +4 and +6. The ids in between are not in the chain.
    const QStringList general = Names({COptOutputPage::IDC_EXTENSION_FILTER,
                                       COptOutputPage::IDC_EXTENSIONS,
                                       COptOutputPage::IDC_KEEP_DATE_CREATED,
                                       COptOutputPage::IDC_KEEP_DATE_MODIFIED,
                                       COptOutputPage::IDC_FIX_AUDIO_SYNC,
                                       COptOutputPage::IDC_NORMALIZE,
                                       COptOutputPage::IDC_NORMALIZE_HELP,
                                       COptOutputPage::IDC_KEEP_ID3_TAG,
                                       COptOutputPage::IDC_AUDIO_STREAM,
                                       COptOutputPage::IDC_SKIP,
                                       COptOutputPage::IDC_SKIP_FIELDS,
                                       COptOutputPage::IDC_SKIP_FIELDS + 2,
                                       COptOutputPage::IDC_SKIP_FIELDS + 4,
                                       COptOutputPage::IDC_SKIP_FIELDS + 6,
                                       COptOutputPage::IDC_CONVERT,
                                       COptOutputPage::IDC_CONVERT_FIELDS,
                                       COptOutputPage::IDC_CONVERT_FIELDS + 2,
                                       COptOutputPage::IDC_CONVERT_FIELDS + 4,
                                       COptOutputPage::IDC_CONVERT_FIELDS + 6,
                                       COptOutputPage::IDC_IGNORE,
                                       COptOutputPage::IDC_OUTPUT_FOLDER,
                                       COptOutputPage::IDC_SPECIFIC_FOLDER,
                                       COptOutputPage::IDC_BROWSE,
                                       COptOutputPage::IDC_OPEN_FOLDER,
                                       COptOutputPage::IDC_FOLDER_PER_SOURCE,
                                       COptOutputPage::IDC_KEEP_TREE,
                                       COptOutputPage::IDC_TARGET_EXISTS,
                                       COptOutputPage::IDC_TO_DOCUMENTS,
                                       COptOutputPage::IDC_BROWSE_WHEN_DONE});
    // Only the head of the chain, as long as the expected list, is compared. Whatever follows it
    // is not checked.
    EXPECT_EQ(TabOrder(&sheet).mid(0, general.size()), general);
    // The look of both pages, for the help page (tests/ui/update_screenshot.sh).
    sheet.grab().save(QStringLiteral("options-general.png"));
    EXPECT_EQ(UnreachedByMnemonic(&sheet), QStringList());

    // Ctrl+Tab, sent to whatever holds focus, must switch the sheet to the Video and Audio page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(sheet.ActivePage(), COptSheet::VideoAudioPage);
    sheet.grab().save(QStringLiteral("options-video.png"));
    // Focus goes back to the tab bar, so the second walk starts where the first did.
    sheet.findChild<QTabBar*>()->setFocus();
    const QStringList video =
        Names({COptVideoPage::IDC_FORMAT,       COptVideoPage::IDC_ENABLE_VIDEO,
               COptVideoPage::IDC_VIDEO_CODEC,  COptVideoPage::IDC_VIDEO_BIT_RATE_MODE,
               COptVideoPage::IDC_VIDEO_RATE,   COptVideoPage::IDC_FRAME_RATE,
               COptVideoPage::IDC_SIZE,         COptVideoPage::IDC_ASPECT,
               COptVideoPage::IDC_WIDTH,        COptVideoPage::IDC_HEIGHT,
               COptVideoPage::IDC_KEEP_ASPECT,  COptVideoPage::IDC_PADDING,
               COptVideoPage::IDC_DEINTERLACE,  COptVideoPage::IDC_CROP,
               COptVideoPage::IDC_CROP_LEFT,    COptVideoPage::IDC_CROP_RIGHT,
               COptVideoPage::IDC_CROP_TOP,     COptVideoPage::IDC_CROP_BOTTOM,
               COptVideoPage::IDC_SAME_AS_LEFT, COptVideoPage::IDC_SAME_AS_TOP,
               COptVideoPage::IDC_ROTATE_FLIP,  COptVideoPage::IDC_ENABLE_AUDIO,
               COptVideoPage::IDC_AUDIO_CODEC,  COptVideoPage::IDC_AUDIO_BIT_RATE_MODE,
               COptVideoPage::IDC_AUDIO_RATE,   COptVideoPage::IDC_SAMPLE_RATE,
               COptVideoPage::IDC_CHANNELS,     COptVideoPage::IDC_VOLUME});
    EXPECT_EQ(TabOrder(&sheet).mid(0, video.size()), video);
    EXPECT_EQ(UnreachedByMnemonic(&sheet), QStringList());
    EXPECT_EQ(messages.texts, QStringList());
}

TEST_F(OptionsSheetTest, NothingIsCutOffAtTwiceTheSize) {
    // Text twice the size, as at 200 % scaling.
    QFont twice(QStringLiteral("Tahoma"));
    // 22-pixel text, the size the comment above calls twice the normal. A fresh sheet is built for
    // each page, and the large font is set on it before it is shown.
    twice.setPixelSize(22);
    settings_.SelectedFormat = 40;
    for (int page : {COptSheet::GeneralPage, COptSheet::VideoAudioPage}) {
        COptSheet sheet(settings_, catalog_, store_, shell_);
        sheet.SetActivePage(page);
        sheet.setFont(twice);
        sheet.show();
        // At its natural size once the filled lists have asked for their room: the
        // test screen is smaller than the sheet is now.
        QCoreApplication::sendPostedEvents();
        // The sheet is resized to its own hint rather than kept at what the screen allows. A
        // clipped control then means the layout itself asks for too little room.
        sheet.resize(sheet.sizeHint());
        EXPECT_EQ(CutOffControls(&sheet), QStringList()) << page;
    }
    // Two more dialogs get the same check at the same font. The group dialog is given formats 710
    // and 755 under one group.
    CCustomFormatDlg groups(catalog_, {{"Stills", {710, 755}}});
    groups.setFont(twice);
    groups.show();
    groups.resize(groups.sizeHint());
    EXPECT_EQ(CutOffControls(&groups), QStringList());
    CInputNameDlg name("Input a Name", "", "name", false);
    name.setFont(twice);
    name.show();
    name.resize(name.sizeHint());
    EXPECT_EQ(CutOffControls(&name), QStringList());
}

// Centred on a window near the screen's corner, on either page and whichever
// format, the sheet opens at one size and wholly on the screen.
TEST_F(OptionsSheetTest, OpensAtOneSizeWhollyOnTheScreen) {
    QWidget owner;
    // The owner fills the available area except 500 pixels on the left and 400 on the top. A sheet
    // centred on it would lean toward the bottom-right corner, and it must still fit on the
    // screen.
    owner.setGeometry(
        QRect(QPoint(0, 0), owner.screen()->availableSize()).adjusted(500, 400, 0, 0));
    owner.show();
    const QRect room = owner.screen()->availableGeometry();
    // Four openings that cover both pages with two formats, so a size that depends on the page or
    // the format shows up as a mismatch.
    const struct {
        int page, format;
    } openings[] = {{COptSheet::GeneralPage, 40},
                    {COptSheet::VideoAudioPage, 710},
                    {COptSheet::VideoAudioPage, 40},
                    {COptSheet::GeneralPage, 710}};
    QList<QRect> frames;
    for (const auto& opening : openings) {
        settings_.OptStartPageIndex = opening.page;
        settings_.SelectedFormat = opening.format;
        WhenShown<COptSheet>([&frames](COptSheet* sheet) {
            frames << sheet->geometry();
            // Rejecting at once ends the modal run, so the loop moves on to the next opening.
            sheet->reject();
        });
        RunOptionsSheet(&owner, settings_, catalog_, sources_, store_, shell_);
    }
    // Checks that every opening actually showed a sheet. The size comparison below would otherwise
    // pass over fewer frames.
    ASSERT_EQ(frames.size(), int(std::size(openings)));
    for (const QRect& frame : frames) {
        // Every frame is compared with the first one's size.
        EXPECT_EQ(frame.size(), frames.front().size());
        EXPECT_TRUE(room.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}

TEST_F(OptionsSheetTest, AScreenTooLowScrollsThePagesAndKeepsTheButtonsInSight) {
    settings_.SelectedFormat = 40; // video and sound: the tallest page
    COptSheet sheet(settings_, catalog_, store_, shell_);
    sheet.SetActivePage(COptSheet::VideoAudioPage);
    // At 200 % scaling the page is taller than the test screen.
    QFont twice(QStringLiteral("Tahoma"));
    twice.setPixelSize(22);
    sheet.setFont(twice);
    sheet.show();
    QCoreApplication::sendPostedEvents();
    const QRect room = sheet.screen()->availableGeometry();
    // If the hint fit the screen, the test could not show anything, so it stops here with that
    // message.
    ASSERT_GT(sheet.sizeHint().height(), room.height()) << "the test screen is as tall as the page";
    // The sheet is held shorter than the screen, even though its hint asks for more.
    EXPECT_LT(sheet.height(), room.height());
    // The button box lies wholly inside the sheet, and the scroll area's vertical bar carries the
    // overflow.
    EXPECT_TRUE(sheet.rect().contains(sheet.findChild<QDialogButtonBox*>()->geometry()));
    EXPECT_TRUE(sheet.findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
}

} // namespace
