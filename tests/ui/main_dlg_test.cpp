/*
 * Drives the real main window through its widgets, keys and popup menu, and checks what it shows,
 * enables, reorders, removes and stores. SetUp wipes the stored settings so that each test starts
 * from defaults. The window is built lazily on first use, so a test can seed settings before it is
 * constructed. Rows go straight into the window's model under "/clips/" paths that are not on
 * disk. The helpers select rows, press keys on the list, find popup items by their numeric object
 * names and click header sections. shell_ collects the paths the window hands to the desktop, so
 * tests read them instead of anything being launched.
 */
#include "app/settings_store.h"
#include "desktop_doubles.h"
#include "dialog_helpers.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/controls/sort_list.h"
#include "ui/custom_format_dlg.h"
#include "ui/input_name_dlg.h"
#include "ui/main_dlg.h"
#include "ui/options/opt_page.h"
#include "ui/options/opt_sheet.h"
#include "ui/options/opt_video_page.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// The organisation and application pair under which the window stores its state, so tests can
// clear it, seed it before construction and read it after destruction.
QSettings StoredSettings() {
    return QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore"));
}

// Opening for writing creates an empty file, so the path exists on disk. The ASSERT only returns
// from this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
void Touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// One source row for Add. duration is in seconds, as the totals show: 3000 + 599 = 3599 reads
// "59:59".
struct Source {
    const char* name;
    unsigned duration;
    int width;
};

class MainDlgTest : public ::testing::Test {
protected:
    // Without this, a format choice or group stored by an earlier test would change what the
    // chooser opens with.
    void SetUp() override { StoredSettings().clear(); }

    // The window is built only on first call, so tests that seed QSettings or custom formats first
    // see them read at construction. Waiting for activation lets key clicks reach the window's
    // shortcuts.
    CMainDlg& Window() {
        if (!window_) {
            window_ = std::make_unique<CMainDlg>(shell_);
            window_->show();
            window_->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        }
        return *window_;
    }
    SourceListModel& Model() { return Window().model(); }
    CSortList& List() { return Window().list(); }

    // Each row gets "/clips/" plus the name as its path, and that same path goes to
    // AppendSourceRow. The model's paths() set is checked against these strings after removal.
    void Add(const std::vector<Source>& sources) {
        for (const Source& source : sources) {
            const QString path = QStringLiteral("/clips/") + source.name;
            auto item = std::make_unique<SourceItem>();
            item->path = path;
            item->duration = source.duration;
            item->width = source.width;
            Model().AppendSourceRow(std::move(item), 1, path);
        }
    }
    // Reads the File column in row order; the move, remove and sort tests compare order through
    // it.
    QStringList Names() {
        QStringList names;
        for (int row = 0; row < Model().rowCount(); ++row)
            names.append(Model().CellText(row, SourceListModel::ColumnFile));
        return names;
    }
    // The current index is set with NoUpdate, so the selection stays exactly the given rows while
    // rows.front() becomes the focused row that single-row commands act on. An empty vector leaves
    // no selection and the current index untouched.
    void Select(const std::vector<int>& rows) {
        List().clearSelection();
        for (const int row : rows)
            List().selectionModel()->select(Model().index(row, 0), QItemSelectionModel::Select |
                                                                       QItemSelectionModel::Rows);
        if (!rows.empty())
            List().selectionModel()->setCurrentIndex(Model().index(rows.front(), 0),
                                                     QItemSelectionModel::NoUpdate);
    }
    // A key as a person presses it: to the list of the active window, so the
    // window's shortcuts see it first (a closed message box takes the activation).
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
        QTest::keyClick(&List(), static_cast<Qt::Key>(key), modifiers);
    }
    // Popup actions are named by their command number. A missing one is a non-fatal failure and
    // yields nullptr.
    QAction* PopupItem(int command) {
        for (QAction* item : Window().popupMenu().actions()) {
            if (item->objectName() == QString::number(command))
                return item;
        }
        ADD_FAILURE() << "no item " << command;
        return nullptr;
    }
    void OpenPopup() { Window().popupMenu().popup(QPoint(10, 10)); }
    // The click lands 5 pixels inside the section's left edge, in header viewport coordinates.
    // sectionViewportPosition already accounts for horizontal scrolling.
    void ClickHeader(int column) {
        QHeaderView* header = List().header();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, 5));
    }

    // Handed to the window at construction; its opened and shown lists collect what the window
    // asks the desktop for.
    RecordingShell shell_;
    // Reset in the destruction test so the window's destructor runs while the test can still check
    // its effects.
    std::unique_ptr<CMainDlg> window_;
};

// Rectangles are in the coordinates of the 950x650 frameless window. Each control is looked up by
// its id as object name. The list is expected to carry an empty tooltip.
TEST_F(MainDlgTest, PlacesEveryControlAtItsRectangleWithItsTooltip) {
    struct Expected {
        int id;
        QRect rect;
        const char* tooltip;
    };
    const Expected controls[] = {
        {CMainDlg::CmdAddFiles, {11, 72, 107, 27}, "Add files"},
        {CMainDlg::CmdAddFolder, {11, 117, 107, 27}, "Add files from a folder"},
        {CMainDlg::CmdAddDvd, {11, 163, 107, 27}, "Add DVD video from a drive or folder"},
        {CMainDlg::CmdRemoveAll, {11, 208, 107, 27}, "Remove all files in list"},
        {CMainDlg::CmdConvertAll, {11, 254, 107, 27}, "Convert all files"},
        {CMainDlg::CmdConvertAllToOne,
         {11, 299, 107, 27},
         "Convert all files and combine to one file"},
        {CMainDlg::CmdOptions, {11, 392, 107, 27}, "Options"},
        {CMainDlg::CmdHomepage, {9, 618, 113, 20}, "Visit Quillmore Homepage"},
        {CMainDlg::CmdHelpButton, {867, 11, 21, 21}, "Help"},
        {CMainDlg::CmdMinimize, {893, 11, 21, 21}, "Minimize"},
        {CMainDlg::CmdClose, {918, 11, 21, 21}, "Close"},
        {CMainDlg::IDC_SOURCE_LIST, {137, 63, 803, 575}, ""},
    };
    CMainDlg& window = Window();
    EXPECT_EQ(window.size(), QSize(950, 650));
    EXPECT_EQ(window.windowTitle(), "Quillmore");
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    for (const Expected& control : controls) {
        const auto* widget = window.findChild<QWidget*>(QString::number(control.id));
        // ASSERT stops the test here, so a missing control is reported without dereferencing null
        // below.
        ASSERT_NE(widget, nullptr) << control.id;
        EXPECT_EQ(widget->geometry(), control.rect) << control.id;
        EXPECT_EQ(widget->toolTip(), control.tooltip) << control.id;
    }
    const auto* chooser =
        window.findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
    ASSERT_NE(chooser, nullptr);
    // Only the top-left corner is fixed for the chooser, so its size is free to follow its
    // contents.
    EXPECT_EQ(chooser->geometry().topLeft(), QPoint(6, 329));
    EXPECT_EQ(chooser->toolTip(), "Output format");
}

// Tab goes through the buttons of the left-hand column from top to bottom, the
// chooser among them, then the caption buttons, then the list.
TEST_F(MainDlgTest, TabVisitsTheButtonsTopToBottomThenTheList) {
    // Focus starts on Add files in an active window. The expected list is the object names in the
    // order the TabOrder helper visits them.
    CMainDlg& window = Window();
    QApplication::setActiveWindow(&window);
    window.findChild<QWidget*>(QString::number(CMainDlg::CmdAddFiles))->setFocus();
    EXPECT_EQ(TabOrder(&window),
              (QStringList{"32773", "1024", "32789", "1005", "32787", "32778", "1039", "1014",
                           "32784", "1060", "1030", "1000", "1007"}));
}

// The closed chooser shows every entry whole, over its lines; its list opens on
// the screen with the chosen entry in sight and the command entry above it.
TEST_F(MainDlgTest, TheChooserShowsItsWholeEntryAndOpensItsListOnTheScreen) {
    auto& chooser =
        *Window().findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
    // Word wrap is allowed, so an entry may take several lines inside TextRect, but its bounding
    // box must not stick out in either direction.
    const QRect room = chooser.TextRect();
    for (int entry = 0; entry < chooser.count(); ++entry) {
        const QString text = chooser.itemText(entry).trimmed();
        const QRect needed = chooser.fontMetrics().boundingRect(
            room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
        EXPECT_TRUE(room.contains(needed))
            << text.toStdString() << ": " << needed.width() << "x" << needed.height() << " in "
            << room.width() << "x" << room.height();
    }

    // An entry ten from the end forces the opened list to scroll to show the current one.
    // scrollToTop then checks that row 0, the command entry, can be reached too.
    chooser.setCurrentIndex(chooser.count() - 10);
    chooser.showPopup();
    QAbstractItemView* list = chooser.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    const QRect screen = chooser.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(list->window()->frameGeometry())) << "the list lies on the screen";
    EXPECT_TRUE(list->viewport()->rect().contains(
        list->visualRect(chooser.model()->index(chooser.currentIndex(), 0))));
    list->scrollToTop();
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(chooser.model()->index(0, 0))));
    chooser.hidePopup();
}

TEST_F(MainDlgTest, ListsSourcesInTheirColumns) {
    // Pixel widths in column order, one for each of the ten columns up to ColumnCount.
    const int widths[] = {169, 65, 45, 48, 55, 76, 75, 65, 50, 138};
    const char* const headings[] = {"File",      "Duration", "Width",     "Height", "V.Frame",
                                    "V.BitRate", "A.Freq.",  "A.BitRate", "A.Ch.",  "Status"};
    for (int column = 0; column < SourceListModel::ColumnCount; ++column) {
        EXPECT_EQ(List().header()->sectionSize(column), widths[column]);
        EXPECT_EQ(Model().headerData(column, Qt::Horizontal).toString(), headings[column]);
    }
    EXPECT_EQ(List().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(List().selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST_F(MainDlgTest, FillsTheChooserWithColouredEntriesAndTheStoredChoice) {
    // Both groups and the choice are stored before Window() builds the window. 21002 is the id of
    // the second group's entry, index 2, so the stored choice lands there. Entry 0 is the command
    // and entries 1 and 2 are the groups, so the count is 3 plus one per catalog format.
    SettingsStore().SaveCustomFormats({{"Phones", {780}}, {"Web", {100, 1160}}});
    StoredSettings().setValue("Options/OutputFormat", 21002);
    const auto& chooser =
        *Window().findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));

    EXPECT_EQ(chooser.itemText(0), "Customize Output Formats");
    EXPECT_EQ(chooser.TextColor(0), QColor(0xCC, 0x00, 0xCC));
    EXPECT_EQ(chooser.itemText(1), " to Phones");
    EXPECT_EQ(chooser.Format(2)->id, 21002);
    EXPECT_EQ(chooser.TextColor(2), QColor(0x88, 0x00, 0x88));
    EXPECT_EQ(chooser.currentIndex(), 2);
    EXPECT_EQ(chooser.count(), 3 + Window().catalog().size());

    // Each category in its colour: video, devices, picture sequences, audio.
    std::map<FormatCategory, QColor> colors;
    // Catalog entries start after the command and two groups. emplace keeps the colour of the
    // first entry seen in each category.
    for (int entry = 3; entry < chooser.count(); ++entry) {
        EXPECT_EQ(chooser.BackgroundColor(entry), QColor(Qt::white));
        colors.emplace(chooser.Format(entry)->category, chooser.TextColor(entry));
    }
    EXPECT_EQ(colors[FormatCategory::Video], QColor(0, 0, 0));
    EXPECT_EQ(colors[FormatCategory::Device], QColor(0, 0, 0xAA));
    EXPECT_EQ(colors[FormatCategory::ImageSequence], QColor(0, 0x66, 0));
    EXPECT_EQ(colors[FormatCategory::Audio], QColor(0x99, 0, 0));
}

TEST_F(MainDlgTest, FallsBackToTheFirstFormatForAnUnknownStoredChoice) {
    // With no groups stored, 21001 names no entry, just like 99999 and 20000. Each falls to index
    // 1, here the first catalog format, and SelectedFormat is rewritten to match. A local, unshown
    // window suffices for each case.
    for (const int stored : {99999, 21001, 20000}) {
        StoredSettings().setValue("Options/OutputFormat", stored);
        CMainDlg window(shell_);
        const auto& chooser =
            *window.findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
        EXPECT_EQ(chooser.currentIndex(), 1) << stored;
        EXPECT_EQ(window.settings().SelectedFormat, chooser.Format(1)->id) << stored;
    }
}

TEST_F(MainDlgTest, TheFormatChooserTakesTheWheelOnlyWithTheFocus) {
    auto& chooser =
        *Window().findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
    const int chosen = chooser.currentIndex();
    // One downward notch is an angle delta of -120. It is sent straight to the chooser, so only
    // the chooser's own focus decides whether the index moves.
    const auto turnWheel = [&chooser] {
        const QPointF at = chooser.rect().center();
        QWheelEvent notch(at, chooser.mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&chooser, &notch);
    };
    List().setFocus();
    turnWheel();
    EXPECT_EQ(chooser.currentIndex(), chosen);
    chooser.setFocus();
    turnWheel();
    EXPECT_NE(chooser.currentIndex(), chosen);
}

// A status can be read whole in its tooltip while another of the program's
// windows is the active one, as the progress window is during a batch.
TEST_F(MainDlgTest, AStatusTooltipShowsWhileAnotherWindowIsActive) {
    // The status text is longer than the cell is likely to show, so the tooltip is the place to
    // read it whole.
    Add({{"a.mp4", 10, 320}});
    const QString status = "40% [00:24.040] 2 minutes left, 250 pictures so far";
    Model().SetJob(0, {JobState::Running, status, {}});
    // A top-level child window takes activation away from the main window before the mouse moves
    // over the Status cell. qWaitFor allows up to 5000 ms for the tooltip to appear.
    QWidget progress(&Window(), Qt::Window);
    progress.show();
    progress.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&progress));
    QTest::mouseMove(List().viewport(),
                     List().visualRect(Model().index(0, SourceListModel::ColumnStatus)).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), status);
}

TEST_F(MainDlgTest, ChoosingCustomizeWithoutChangesKeepsTheFormerChoice) {
    auto& chooser =
        *Window().findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
    // With cleared settings the default choice has id 710. It is captured to check that the
    // chooser returns to it.
    const int jpg = chooser.currentIndex();
    ASSERT_EQ(chooser.Format(jpg)->id, 710);
    // WhenShown registers the handler before the dialog exists. It must come before activating
    // entry 0, which opens the dialog modally.
    WhenShown<CCustomFormatDlg>(
        [](CCustomFormatDlg* dialog) { Control<QPushButton>(dialog, IDCANCEL)->click(); });
    chooser.setCurrentIndex(0);
    // Emitting activated imitates a user's choice. setCurrentIndex alone only moves the shown
    // entry to the command.
    emit chooser.activated(0);
    EXPECT_EQ(chooser.currentIndex(), jpg);
    EXPECT_EQ(Window().settings().SelectedFormat, 710);
}

TEST_F(MainDlgTest, TheOptionsAndTheGroupsDialogChangeTheChooserOnOk) {
    auto& chooser =
        *Window().findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
    // The format chosen on the Video and Audio page becomes the window's choice.
    Window().settings().OptStartPageIndex = COptSheet::VideoAudioPage;
    WhenShown<COptSheet>([](COptSheet* sheet) {
        auto* formats =
            Control<CColorCombo>(sheet->Page(COptSheet::VideoAudioPage), COptVideoPage::IDC_FORMAT);
        for (int i = 0; i < formats->count(); ++i) {
            if (formats->Format(i)->id == 80) {
                formats->setCurrentIndex(i);
                // The format is chosen the way a user would, by emitting activated after moving
                // the index.
                emit formats->activated(i);
            }
        }
        Control<QPushButton>(sheet, IDOK)->click();
    });
    Window().findChild<QAbstractButton*>(QString::number(CMainDlg::CmdOptions))->click();
    EXPECT_EQ(chooser.Format(chooser.currentIndex())->id, 80);
    EXPECT_EQ(Window().settings().SelectedFormat, 80);

    // The contact sheet's entry names the picture type chosen for it.
    WhenShown<COptSheet>([](COptSheet* sheet) {
        QWidget* page = sheet->Page(COptSheet::VideoAudioPage);
        auto* formats = Control<CColorCombo>(page, COptVideoPage::IDC_FORMAT);
        for (int i = 0; i < formats->count(); ++i) {
            if (formats->Format(i)->id == 1300) {
                formats->setCurrentIndex(i);
                emit formats->activated(i);
            }
        }
        // With the contact sheet format chosen, PNG as codec makes the window's entry text end in
        // "(*.png)".
        auto* codecs = Control<QComboBox>(page, COptVideoPage::IDC_VIDEO_CODEC);
        codecs->setCurrentIndex(codecs->findText("PNG Image"));
        emit codecs->activated(codecs->currentIndex());
        Control<QPushButton>(sheet, IDOK)->click();
    });
    Window().findChild<QAbstractButton*>(QString::number(CMainDlg::CmdOptions))->click();
    EXPECT_EQ(chooser.currentText(), " to Contact sheet (*.png)");

    // A new group gets its entry below the command entry and is stored.
    WhenShown<CCustomFormatDlg>([](CCustomFormatDlg* dialog) {
        // The name dialog's handler is registered before IDC_NEW is clicked, because that click
        // opens the name dialog modally from inside the custom-format dialog.
        WhenShown<CInputNameDlg>([](CInputNameDlg* name) {
            Control<QLineEdit>(name, CInputNameDlg::IDC_NAME)->setText("Stills");
            Control<QPushButton>(name, IDOK)->click();
        });
        Control<QPushButton>(dialog, CCustomFormatDlg::IDC_NEW)->click();
        // The first available format is added to the new group, and OK then stores the group.
        Control<QListWidget>(dialog, CCustomFormatDlg::IDC_AVAILABLE)->item(0)->setSelected(true);
        Control<QPushButton>(dialog, CCustomFormatDlg::IDC_ADD)->click();
        Control<QPushButton>(dialog, IDOK)->click();
    });
    chooser.setCurrentIndex(0);
    emit chooser.activated(0);
    EXPECT_EQ(chooser.itemText(1), " to Stills");
    // Reads back what the window saved, so the check covers storage and not just the chooser's
    // text.
    std::vector<CustomFormat> stored;
    SettingsStore().LoadCustomFormats(stored);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].name, "Stills");
}

TEST_F(MainDlgTest, MenuItemsAndShortcutsFollowTheirEnableRules) {
    using C = CMainDlg;
    // Three enable rules: commands that need a selected row, commands that need any rows, and
    // commands that need an output path on the focused row. Add files is enabled in every state.
    const int selectedRule[] = {C::CmdRemove,       C::CmdConvertSelected,     C::CmdPlaySource,
                                C::CmdBrowseSource, C::CmdSelectedLength,      C::CmdMoveUp,
                                C::CmdMoveDown,     C::CmdConvertSelectedToOne};
    const int notEmptyRule[] = {C::CmdRemoveAll, C::CmdConvertAll, C::CmdConvertAllToOne,
                                C::CmdAllLength};
    const int outputRule[] = {C::CmdPlayDestination, C::CmdBrowseDestination};
    const auto expectEnabled = [&](const char* when, bool selected, bool notEmpty, bool output) {
        OpenPopup();
        for (const int id : selectedRule)
            EXPECT_EQ(PopupItem(id)->isEnabled(), selected) << when << " " << id;
        for (const int id : notEmptyRule)
            EXPECT_EQ(PopupItem(id)->isEnabled(), notEmpty) << when << " " << id;
        for (const int id : outputRule)
            EXPECT_EQ(PopupItem(id)->isEnabled(), output) << when << " " << id;
        EXPECT_TRUE(PopupItem(C::CmdAddFiles)->isEnabled()) << when;
        Window().popupMenu().hide();
    };
    expectEnabled("empty list", false, false, false);
    Add({{"a.mp4", 10, 160}, {"b.mp4", 20, 320}});
    expectEnabled("no selection", false, true, false);
    Select({1});
    expectEnabled("a selected row", true, true, false);
    // The output path is set directly on the model item; the rule reads it when the popup opens.
    Model().Item(1)->outputPath = "/out/b_01.jpg";
    expectEnabled("a selected row with output", true, true, true);

    // A shortcut whose rule does not hold does nothing; one whose rule holds acts.
    List().clearSelection();
    EXPECT_TRUE(MessagesOf([&] { Press(Qt::Key_F4); }).isEmpty());
    EXPECT_TRUE(MessagesOf([&] { Press(Qt::Key_C, Qt::ControlModifier); }).isEmpty());
    EXPECT_EQ(MessagesOf([&] { Press(Qt::Key_X, Qt::ControlModifier); }),
              QStringList{"The total length of all files is 00:30."});
    Press(Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects both rows, so Ctrl+C's selected total is again 30 seconds. Delete then
    // removes both rows.
    EXPECT_EQ(Window().SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(MessagesOf([&] { Press(Qt::Key_C, Qt::ControlModifier); }),
              QStringList{"The total length of selected files is 00:30."});
    Press(Qt::Key_Delete);
    EXPECT_EQ(Model().rowCount(), 0);
}

TEST_F(MainDlgTest, ButtonsActWithoutTheRule) {
    // Convert with an empty list reaches the conversion, which refuses it.
    EXPECT_EQ(MessagesOf([&] {
                  QTest::mouseClick(Window().findChild<QWidget*>("32787"), Qt::LeftButton);
              }),
              QStringList{"There aren't files in list."});
    // Remove all is clicked on an empty list; nothing changes and no row count goes below zero.
    QTest::mouseClick(Window().findChild<QWidget*>(QString::number(CMainDlg::CmdRemoveAll)),
                      Qt::LeftButton); // on nothing
    EXPECT_EQ(Model().rowCount(), 0);
}

TEST_F(MainDlgTest, RemovesScatteredSelectedRowsKeepingTheOthersInOrder) {
    // Removing rows 0, 2 and 5 from a..f leaves b, d, e. The model's path set drops only the
    // removed paths, so a removed file can be added again.
    Add({{"a", 1, 0}, {"b", 1, 0}, {"c", 1, 0}, {"d", 1, 0}, {"e", 1, 0}, {"f", 1, 0}});
    Select({0, 2, 5});
    Window().RunCommand(CMainDlg::CmdRemove);
    EXPECT_EQ(Names(), (QStringList{"b", "d", "e"}));
    EXPECT_FALSE(Model().paths().Contains("/clips/c"));
    EXPECT_TRUE(Model().paths().Contains("/clips/d"));
}

TEST_F(MainDlgTest, MovesSelectedRowsAndKeepsThemSelected) {
    Add({{"a", 1, 0}, {"b", 1, 0}, {"c", 1, 0}, {"d", 1, 0}, {"e", 1, 0}});
    Select({0, 2});
    // F2 moves the selection up; with row 0 selected nothing moves.
    Press(Qt::Key_F2); // the top row is among them: nothing moves
    EXPECT_EQ(Names(), (QStringList{"a", "b", "c", "d", "e"}));

    Select({2, 3});
    // Rows c and d each move up past b: a c d b e, and the selection follows them to rows 1 and 2.
    Press(Qt::Key_F2);
    EXPECT_EQ(Names(), (QStringList{"a", "c", "d", "b", "e"}));
    EXPECT_EQ(Window().SelectedRows(), (std::vector<int>{1, 2}));

    // F3 moves down: a c d b e becomes a b c d e with rows 2 and 3 selected, then a b e c d with
    // rows 3 and 4.
    Press(Qt::Key_F3);
    Press(Qt::Key_F3);
    EXPECT_EQ(Names(), (QStringList{"a", "b", "e", "c", "d"}));
    EXPECT_EQ(Window().SelectedRows(), (std::vector<int>{3, 4}));
    Press(Qt::Key_F3); // the bottom row is among them
    EXPECT_EQ(Names(), (QStringList{"a", "b", "e", "c", "d"}));
}

TEST_F(MainDlgTest, TotalsLengthsInMinutesOrHours) {
    // Selected a and b give 3000 + 599 = 3599 s, "59:59"; all three give 3600 s, which switches to
    // hours as "1:00:00".
    Add({{"a", 3000, 0}, {"b", 599, 0}, {"c", 1, 0}});
    Select({0, 1});
    EXPECT_EQ(MessagesOf([&] { Window().RunCommand(CMainDlg::CmdSelectedLength); }),
              QStringList{"The total length of selected files is 59:59."});
    EXPECT_EQ(MessagesOf([&] { Window().RunCommand(CMainDlg::CmdAllLength); }),
              QStringList{"The total length of all files is 1:00:00."});
}

TEST_F(MainDlgTest, SortsByDurationThenReversedThenByWidth) {
    // Durations 9, 3599 and 3600 sort ascending on the first click and reverse on the second.
    // Widths 160, 320 and 1280 put long, hour, short ascending on a new column. The selection
    // follows "short" to wherever it ends up.
    Add({{"hour", 3600, 320}, {"short", 9, 1280}, {"long", 3599, 160}});
    Select({1});
    ClickHeader(SourceListModel::ColumnDuration);
    EXPECT_EQ(Names(), (QStringList{"short", "long", "hour"}));
    ClickHeader(SourceListModel::ColumnDuration);
    EXPECT_EQ(Names(), (QStringList{"hour", "long", "short"}));
    ClickHeader(SourceListModel::ColumnWidth);
    EXPECT_EQ(Names(), (QStringList{"long", "hour", "short"}));
    ASSERT_EQ(Window().SelectedRows(), std::vector<int>{2}); // "short" stays selected
}

TEST_F(MainDlgTest, EnterAndEscapeLeaveTheWindowOpen) {
    Add({{"a", 1, 0}});
    // Each key goes both to the window and to the list; neither closes the window. Only close()
    // hides it.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&Window(), key);
        QTest::keyClick(&List(), key);
        EXPECT_TRUE(Window().isVisible()) << key;
    }
    Window().close();
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(MainDlgTest, StoresTheGeneralStateAndDeletesStagedFilesWhenDestroyed) {
    QTemporaryDir dir;
    // The staged file lives in a temporary directory and is created so its deletion can be seen.
    const QString staged = dir.filePath("track.wav");
    ASSERT_NO_FATAL_FAILURE(Touch(staged));
    auto item = std::make_unique<SourceItem>();
    item->path = "/cd/Track01.cda";
    item->needsStaging = true;
    item->stagedFile = staged;
    Model().AppendSourceRow(std::move(item), 1, "/cd/Track01.cda");
    Window().settings().ConversionThreads = 7;
    Window().settings().SelectedFormat = 1160;
    // ConversionThreads and SelectedFormat are stored under "Options/" on destruction; the
    // specified folder is not.
    Window().settings().DestSpecifiedFolder = "/not/stored/here"; // an option, not general state

    // Destroying the window must delete each staged file its rows point to and write the general
    // state.
    window_.reset();
    EXPECT_FALSE(QFile::exists(staged));
    QSettings stored = StoredSettings();
    EXPECT_EQ(stored.value("Options/ConversionThreads").toInt(), 7);
    EXPECT_EQ(stored.value("Options/OutputFormat").toInt(), 1160);
    EXPECT_FALSE(stored.contains("Options/DestSpecifiedFolder"));
}

TEST_F(MainDlgTest, OffersTheFocusedRowsAudioStreams) {
    Add({{"silent.gif", 1, 160}});
    auto twoStreams = std::make_unique<SourceItem>();
    twoStreams->path = "/clips/film.mkv";
    twoStreams->audioStreamIds = {"0:1", "0:2"};
    // Stream one has rate, bit rate and six channels; stream two has zeros, so its label keeps
    // only the channel name "Stereo".
    twoStreams->audioSampleRates = {48000, 0};
    twoStreams->audioBitRates = {192, 0};
    twoStreams->audioChannels = {6, 2};
    Model().AppendSourceRow(std::move(twoStreams), 1, "/clips/film.mkv");
    QMenu& popup = Window().popupMenu();
    // The Audio Streams submenu is the popup's first action.
    const auto submenuEntry = [&] { return popup.actions().first(); };

    OpenPopup(); // no focused row
    EXPECT_EQ(submenuEntry()->text(), "Audio &Streams");
    EXPECT_FALSE(submenuEntry()->isEnabled());
    popup.hide();

    Select({0}); // a source without audio: an empty choice, not a greyed one
    OpenPopup();
    EXPECT_TRUE(submenuEntry()->isEnabled());
    EXPECT_TRUE(submenuEntry()->menu()->actions().isEmpty());
    popup.hide();

    // The film has two streams. The first is checked by default, and six channels read as "5.1".
    Select({1});
    OpenPopup();
    const QList<QAction*> streams = submenuEntry()->menu()->actions();
    ASSERT_EQ(streams.size(), 2);
    EXPECT_EQ(streams[0]->text(), "&1: 48000 Hz, 192 kbps, 5.1");
    EXPECT_EQ(streams[1]->text(), "&2: Stereo");
    EXPECT_TRUE(streams[0]->isChecked());
    // Triggering the second stream sets chosenAudioStream to 1 and rewrites the row's A.Ch. cell
    // to match.
    streams[1]->trigger();
    popup.hide();
    EXPECT_EQ(Model().Item(1)->chosenAudioStream, 1);
    EXPECT_EQ(Model().CellText(1, SourceListModel::ColumnAudioChannels), "Stereo");
}

// Row 0's file exists on disk and row 1's does not. The existing row must reach the shell once as
// opened and once as shown; the missing row must reach it neither way.
TEST_F(MainDlgTest, PlaysAndShowsTheFocusedSourceWhenItExists) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("a.mp4");
    ASSERT_NO_FATAL_FAILURE(Touch(clip));
    auto item = std::make_unique<SourceItem>();
    item->path = clip;
    Model().AppendSourceRow(std::move(item), 1, clip);
    Add({{"gone.mp4", 1, 0}});
    Select({0});
    Press(Qt::Key_F8);
    Press(Qt::Key_F11);
    Select({1}); // no longer on disk: nothing happens
    Press(Qt::Key_F8);
    // filter keeps only the entries for this clip, so other paths the shell may have received do
    // not matter.
    EXPECT_EQ(shell_.opened.filter("a.mp4"), QStringList{clip});
    EXPECT_EQ(shell_.shown, QStringList{clip});
    EXPECT_TRUE(shell_.opened.filter("gone").isEmpty());
}

} // namespace
