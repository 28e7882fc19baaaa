/*
 * Builds and runs the frameless, skinned main window: buttons, format chooser and source list come
 * from the kControls table at a scale that fits the screen, and every menu item and shortcut is a
 * QAction made from kCommands. Commands come in two ways: RunCommand checks that the window is
 * enabled and that the command's Rule allows it, while the skin buttons call Execute directly.
 * Execute tries the list, file and window command groups in turn, then the audio stream range.
 * controlsEnabled_ is the shared switch that a running batch turns off through SetControlsEnabled,
 * blocking commands, drops and closing.
 */
#include "ui/main_dlg.h"

#include "app/settings_store.h"
#include "app/web_addresses.h"
#include "convert/conversion_controller.h"
#include "engine/engine_encoders.h"
#include "engine/format_availability.h"
#include "media/column_texts.h"
#include "platform/power.h"
#include "platform/shell.h"
#include "ui/about_dlg.h"
#include "ui/batch_notifier.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/face_drag.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/numbered.h"
#include "ui/controls/screen_place.h"
#include "ui/controls/skin_button.h"
#include "ui/controls/sort_list.h"
#include "ui/controls/wheel_guard.h"
#include "ui/custom_format_dlg.h"
#include "ui/format_chooser.h"
#include "ui/log_dlg.h"
#include "ui/options/opt_sheet.h"
#include "ui/source_adder.h"
#include "ui/window_front_end.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDebug>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QUrl>

namespace {

// Which widget BuildControls makes for a row: the three button looks go through MakeButton, while
// Chooser and List make chooser_ and list_.
enum class Look { TextButton, IconButton, LinkButton, Chooser, List };

// The controls of the window: number, look, text, tooltip and rectangle.
struct ControlRow {
    int id;
    Look look;
    const char* text;
    const char* tooltip;
    // In pixels of the full-size face; ScaledRect maps it onto the face as drawn.
    QRect rect;
    // Read only for IconButton rows.
    MainSkin::Glyph glyph = MainSkin::Glyph::Help;
};

// A button's id is also the command it runs through Execute. The one Chooser row and the one List
// row set chooser_ and list_, and the Homepage tooltip's %1 gets the program name.
const ControlRow kControls[] = {
    {CMainDlg::CmdAddFiles,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "&Add Files"),
     QT_TRANSLATE_NOOP("CMainDlg", "Add files"),
     {11, 72, 107, 27}},
    {CMainDlg::CmdAddFolder,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "Add &Folder"),
     QT_TRANSLATE_NOOP("CMainDlg", "Add files from a folder"),
     {11, 117, 107, 27}},
    {CMainDlg::CmdAddDvd,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "Add &DVD"),
     QT_TRANSLATE_NOOP("CMainDlg", "Add DVD video from a drive or folder"),
     {11, 163, 107, 27}},
    {CMainDlg::CmdRemoveAll,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "&Remove All"),
     QT_TRANSLATE_NOOP("CMainDlg", "Remove all files in list"),
     {11, 208, 107, 27}},
    {CMainDlg::CmdConvertAll,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "&Convert"),
     QT_TRANSLATE_NOOP("CMainDlg", "Convert all files"),
     {11, 254, 107, 27}},
    {CMainDlg::CmdConvertAllToOne,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "Con&vert to One"),
     QT_TRANSLATE_NOOP("CMainDlg", "Convert all files and combine to one file"),
     {11, 299, 107, 27}},
    {CMainDlg::IDC_FORMAT_CHOOSER,
     Look::Chooser,
     nullptr,
     QT_TRANSLATE_NOOP("CMainDlg", "Output format"),
     {6, 329, 116, 58}}, // four lines of its text
    {CMainDlg::CmdOptions,
     Look::TextButton,
     QT_TRANSLATE_NOOP("CMainDlg", "&Options"),
     QT_TRANSLATE_NOOP("CMainDlg", "Options"),
     {11, 392, 107, 27}},
    {CMainDlg::CmdHomepage,
     Look::LinkButton,
     nullptr,
     QT_TRANSLATE_NOOP("CMainDlg", "Visit %1 Homepage"),
     {9, 618, 113, 20}},
    {CMainDlg::CmdHelpButton,
     Look::IconButton,
     nullptr,
     QT_TRANSLATE_NOOP("CMainDlg", "Help"),
     {867, 11, 21, 21},
     MainSkin::Glyph::Help},
    {CMainDlg::CmdMinimize,
     Look::IconButton,
     nullptr,
     QT_TRANSLATE_NOOP("CMainDlg", "Minimize"),
     {893, 11, 21, 21},
     MainSkin::Glyph::Minimize},
    {CMainDlg::CmdClose,
     Look::IconButton,
     nullptr,
     QT_TRANSLATE_NOOP("CMainDlg", "Close"),
     {918, 11, 21, 21},
     MainSkin::Glyph::Close},
    {CMainDlg::IDC_SOURCE_LIST, Look::List, nullptr, nullptr, {137, 63, 803, 575}},
};

// How CommandEnabled decides whether a command may run; Never also covers every id without a row
// in kCommands.
enum class Rule { Always, Selected, NotEmpty, HasOutput, HasRun, Never };

// The commands of the menus and shortcuts, with their enable rules.
struct CommandEntry {
    int id;
    const char* text; // a menu item's text; none for a shortcut alone
    const char* shortcut;
    Rule rule;
};

// Each row becomes a QAction in BuildCommands. Ids without a row here, such as the options,
// minimize and close buttons, are judged Never by CommandEnabled, so they run only through their
// buttons.
const CommandEntry kCommands[] = {
    {CMainDlg::CmdAddFiles, QT_TRANSLATE_NOOP("CMainDlg", "&Add Files..."), "Ctrl+O", Rule::Always},
    {CMainDlg::CmdAddFolder, QT_TRANSLATE_NOOP("CMainDlg", "Add &Folder"), "Ctrl+F", Rule::Always},
    {CMainDlg::CmdAddDvd, QT_TRANSLATE_NOOP("CMainDlg", "Add &DVD"), "Ctrl+D", Rule::Always},
    {CMainDlg::CmdRemove, QT_TRANSLATE_NOOP("CMainDlg", "&Remove"), "Del", Rule::Selected},
    {CMainDlg::CmdRemoveAll, QT_TRANSLATE_NOOP("CMainDlg", "R&emove All"), "Ctrl+Del",
     Rule::NotEmpty},
    {CMainDlg::CmdConvertSelected, QT_TRANSLATE_NOOP("CMainDlg", "Conver&t Selected"), "F4",
     Rule::Selected},
    {CMainDlg::CmdConvertAll, QT_TRANSLATE_NOOP("CMainDlg", "&Convert All"), "F5", Rule::NotEmpty},
    {CMainDlg::CmdConvertSelectedToOne, QT_TRANSLATE_NOOP("CMainDlg", "Con&vert Selected to One"),
     "F6", Rule::Selected},
    {CMainDlg::CmdConvertAllToOne, QT_TRANSLATE_NOOP("CMainDlg", "Convert All to &One"), "F7",
     Rule::NotEmpty},
    {CMainDlg::CmdPlaySource, QT_TRANSLATE_NOOP("CMainDlg", "&Play Source"), "F8", Rule::Selected},
    {CMainDlg::CmdPlayDestination, QT_TRANSLATE_NOOP("CMainDlg", "P&lay Destination"), "F9",
     Rule::HasOutput},
    {CMainDlg::CmdBrowseSource, QT_TRANSLATE_NOOP("CMainDlg", "&Browse Source Folder"), "F11",
     Rule::Selected},
    {CMainDlg::CmdBrowseDestination, QT_TRANSLATE_NOOP("CMainDlg", "Bro&wse Destination Folder"),
     "F12", Rule::HasOutput},
    {CMainDlg::CmdShowLog, QT_TRANSLATE_NOOP("CMainDlg", "Show &Log"), "Ctrl+L", Rule::HasRun},
    {CMainDlg::CmdSelectedLength, QT_TRANSLATE_NOOP("CMainDlg", "Calculate Selected Len&gth"),
     "Ctrl+C", Rule::Selected},
    {CMainDlg::CmdAllLength, QT_TRANSLATE_NOOP("CMainDlg", "Calculate All Lengt&h"), "Ctrl+X",
     Rule::NotEmpty},
    {CMainDlg::CmdMoveUp, QT_TRANSLATE_NOOP("CMainDlg", "Move &Up"), "F2", Rule::Selected},
    {CMainDlg::CmdMoveDown, QT_TRANSLATE_NOOP("CMainDlg", "&Move Down"), "F3", Rule::Selected},
    {CMainDlg::CmdSelectAll, nullptr, "Ctrl+A", Rule::Always},
    {CMainDlg::CmdHelpTopics, QT_TRANSLATE_NOOP("CMainDlg", "&Help Topics"), "F1", Rule::Always},
    {CMainDlg::CmdTellAFriend, QT_TRANSLATE_NOOP("CMainDlg", "&Tell A Friend"), nullptr,
     Rule::Always},
    {CMainDlg::CmdFeedback, QT_TRANSLATE_NOOP("CMainDlg", "&Feedback and Support"), nullptr,
     Rule::Always},
    {CMainDlg::CmdHomepage, QT_TRANSLATE_NOOP("CMainDlg", "Home&page"), nullptr, Rule::Always},
    {CMainDlg::CmdCheckUpdates, QT_TRANSLATE_NOOP("CMainDlg", "&Check for Updates"), nullptr,
     Rule::Always},
    {CMainDlg::CmdAbout, QT_TRANSLATE_NOOP("CMainDlg", "&About..."), nullptr, Rule::Always},
    {CMainDlg::CmdExportSettings, QT_TRANSLATE_NOOP("CMainDlg", "Export settings..."), nullptr,
     Rule::Always},
    {CMainDlg::CmdImportSettings, QT_TRANSLATE_NOOP("CMainDlg", "Import settings..."), nullptr,
     Rule::Always},
};

// The menus' items in order; 0 is a separator, kAudioStreamsEntry the submenu.
constexpr int kAudioStreamsEntry = -1;
// Every id here other than 0 and kAudioStreamsEntry needs a row in kCommands, because BuildMenu
// fetches it with actions_.at, which throws for an unknown key.
const std::vector<int> kPopupLayout = {
    kAudioStreamsEntry,
    0,
    CMainDlg::CmdConvertSelected,
    CMainDlg::CmdConvertAll,
    0,
    CMainDlg::CmdConvertSelectedToOne,
    CMainDlg::CmdConvertAllToOne,
    0,
    CMainDlg::CmdPlaySource,
    CMainDlg::CmdPlayDestination,
    0,
    CMainDlg::CmdBrowseSource,
    CMainDlg::CmdBrowseDestination,
    CMainDlg::CmdShowLog,
    0,
    CMainDlg::CmdAddFiles,
    CMainDlg::CmdAddFolder,
    CMainDlg::CmdAddDvd,
    0,
    CMainDlg::CmdRemove,
    CMainDlg::CmdRemoveAll,
    0,
    CMainDlg::CmdSelectedLength,
    CMainDlg::CmdAllLength,
    0,
    CMainDlg::CmdMoveUp,
    CMainDlg::CmdMoveDown,
};
const std::vector<int> kHelpLayout = {
    CMainDlg::CmdHelpTopics,
    0,
    CMainDlg::CmdTellAFriend,
    CMainDlg::CmdFeedback,
    CMainDlg::CmdHomepage,
    CMainDlg::CmdCheckUpdates,
    0,
    CMainDlg::CmdExportSettings,
    CMainDlg::CmdImportSettings,
    0,
    CMainDlg::CmdAbout,
};

// Linear search of kCommands; null when the id has no row.
const CommandEntry* FindCommand(int id) {
    for (const CommandEntry& command : kCommands) {
        if (command.id == id)
            return &command;
    }
    return nullptr;
}

// The source list's columns: width, alignment and how a header click sorts.
struct ColumnLayout {
    // In full-size pixels, scaled in BuildSourceList.
    int width;
    Qt::Alignment alignment;
    // Tells CSortList how a header click compares this column's values.
    CSortList::SortKind kind;
};
const ColumnLayout kColumns[SourceListModel::ColumnCount] = {
    {169, Qt::AlignLeft, CSortList::SortKind::Text},
    {65, Qt::AlignRight, CSortList::SortKind::Duration},
    {45, Qt::AlignRight, CSortList::SortKind::Number},
    {48, Qt::AlignRight, CSortList::SortKind::Number},
    {55, Qt::AlignRight, CSortList::SortKind::Number},
    {76, Qt::AlignRight, CSortList::SortKind::Number}, // "12669 kb/s" in German
    {75, Qt::AlignRight, CSortList::SortKind::Number},
    {65, Qt::AlignRight, CSortList::SortKind::Number},
    {50, Qt::AlignLeft, CSortList::SortKind::Text},
    {138, Qt::AlignLeft, CSortList::SortKind::Text},
};

// The skin's face at 11 full-size units times scale; only the link button asks for an underline.
QFont ButtonFont(bool underline, qreal scale) {
    QFont font = MainSkin::Face(qRound(11 * scale), true);
    font.setUnderline(underline);
    return font;
}

// A rectangle of the full-size face on the face drawn at scale; neighbours
// stay neighbours.
QRect ScaledRect(const QRect& rect, qreal scale) {
    // Both corners are rounded, not the size, so rectangles that share an edge still share it.
    // Example at scale 1.5: the Add Files rect (11, 72, 107, 27) gives top left (17, 108) and end
    // (177, 149), so the result is 160 by 41 with its last pixel at (176, 148).
    const QPoint topLeft(qRound(rect.x() * scale), qRound(rect.y() * scale));
    const QPoint end(qRound((rect.x() + rect.width()) * scale),
                     qRound((rect.y() + rect.height()) * scale));
    return QRect(topLeft, end - QPoint(1, 1));
}

} // namespace

// The steps rely on their order: settings and the catalog are loaded and fitted to the engine's
// encoders before the chooser is filled, chooser_ and list_ exist before the list and chooser are
// set up, and the front end exists before the controller that reports to it. Notes about settings
// that were ignored during loading are only logged.
CMainDlg::CMainDlg(platform::Shell& shell, FileDialogs& dialogs, platform::Power& power,
                   QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowSystemMenuHint),
      shell_(shell), dialogs_(dialogs), tools_(ToolPaths::Locate()) {
    Numbered(this, IDD);
    GuardWheels();
    SettingsStore store;
    QStringList ignored;
    store.LoadSettings(settings_, catalog_, &ignored);
    for (const QString& note : ignored)
        qWarning().noquote() << note;
    // Runs after LoadSettings, so the engine's encoders are matched against the catalog as loaded;
    // ImportSettings repeats it after a preset for the same reason.
    FitFormatsToEngine(catalog_, EngineEncoders(tools_));
    store.LoadCustomFormats(customGroups_);
    setWindowTitle(QStringLiteral("Quillmore"));
    setWindowIcon(MainSkin::WindowIcon());
    if (const QScreen* screen = this->screen())
        scale_ = FittingScale(MainSkin::kFaceSize, screen->availableGeometry().size());
    // The window is fixed at the face size times scale_, rounded the same way as each control's
    // rectangle.
    setFixedSize(ScaledRect(QRect(QPoint(0, 0), MainSkin::kFaceSize), scale_).size());

    BuildControls();
    BuildSourceList();
    BuildCommands();
    formatChooser_ = new FormatChooser(*chooser_, catalog_, customGroups_, settings_, this);
    // When this fires, the combo shows the command entry. After an accepted edit the group entries
    // are rebuilt; after Cancel the stored choice is selected again.
    connect(formatChooser_, &FormatChooser::CustomizeRequested, this, [this] {
        if (EditCustomFormats())
            formatChooser_->RebuildGroupEntries();
        else
            formatChooser_->SelectStoredFormat();
    });
    formatChooser_->Fill();

    frontEnd_ = std::make_unique<WindowFrontEnd>(*this, shell_, power);
    // Made after the list and the chooser: the controller works on model_, settings_ and the
    // catalog and reports through the front end, which then follows it.
    controller_ = std::make_unique<ConversionController>(model_, catalog_, settings_, tools_,
                                                         *frontEnd_, frontEnd_.get());
    notifier_ = std::make_unique<BatchNotifier>(*controller_, shell_);
    frontEnd_->Follow(*controller_);
    adder_ = std::make_unique<SourceAdder>(*this, dialogs);
    setAcceptDrops(true);
    // A status's tooltip shows while the progress window is the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    new FaceDrag(*this);
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Centres the window on the screen's free area and hands that rectangle to PlaceOnScreen;
        // main moves it again by its window slot.
        move(PlaceOnScreen(rect().translated(room.center() - rect().center()), room).topLeft());
    }
    store.CheckFirstRun(shell_);
    // After the first start's help page: one nobody asked for is worth no
    // message. A refusal may come after the window has gone.
    shell_.OnRefused([window = QPointer<CMainDlg>(this)](const QString& target) {
        if (window)
            window->SayNothingOpens(target);
    });
}

CMainDlg::~CMainDlg() {
    shell_.OnRefused({}); // the shell outlives the window
    adder_.reset();       // a batch still adding works on the list too
    controller_.reset();  // it works on the list, which goes next
    model_.RemoveAllRows();
    // Saved last, once nothing left running can change the settings.
    SettingsStore().SaveSettings(kSettingsGeneralState, settings_, catalog_);
}

namespace {

// Chooser and List rows never get here, because BuildControls makes those itself. The device pixel
// ratio lets the skin draw faces and glyphs at the screen's real resolution.
CSkinButton* MakeButton(const ControlRow& row, qreal scale, QWidget* parent) {
    auto* button = new CSkinButton(parent);
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    const qreal ratio = parent->devicePixelRatioF();
    const QSize faceSize = ScaledRect(QRect(QPoint(0, 0), MainSkin::kButtonFaceSize), scale).size();
    switch (row.look) {
    case Look::TextButton:
        button->setText(QCoreApplication::translate("CMainDlg", row.text));
        button->setFont(ButtonFont(false, scale));
        button->SetTextColors(QColor(53, 53, 53));
        button->SetTextOffset(0, -1);
        button->SetDrawBorder(false);
        button->SetFaces(MainSkin::ButtonFace(false, faceSize, ratio),
                         MainSkin::ButtonFace(true, faceSize, ratio), true);
        break;
    case Look::IconButton:
        button->SetDrawText(false);
        button->SetIcons(MainSkin::CaptionGlyph(row.glyph, ratio), QIcon(),
                         MainSkin::kGlyphSize * scale, false);
        break;
    case Look::LinkButton:
        // The link button shows only the host part of the homepage address.
        button->setText(QUrl(QString::fromLatin1(kHomepage)).host());
        button->setFont(ButtonFont(true, scale));
        button->SetTextColors(QColor(0, 0, 255), QColor(255, 0, 0));
        button->SetDrawBorder(false);
        button->SetPushOffset(false);
        break;
    default:
        break;
    }
    return button;
}

} // namespace

void CMainDlg::BuildControls() {
    for (const ControlRow& row : kControls) {
        QWidget* control = nullptr;
        if (row.look == Look::Chooser) {
            chooser_ = new CColorCombo(this);
            chooser_->setMaxVisibleItems(22); // about 400 pixels dropped
            chooser_->setFont(MainSkin::Face(qRound(11 * scale_), false));
            control = chooser_;
        } else if (row.look == Look::List) {
            list_ = new CSortList(this);
            control = list_;
        } else {
            CSkinButton* button = MakeButton(row, scale_, this);
            // Buttons call Execute directly, skipping RunCommand's checks; SetControlsEnabled
            // disables them instead.
            connect(button, &QPushButton::clicked, this, [this, id = row.id] { Execute(id); });
            control = button;
        }
        // Gives the control its number; RunWindowCommand finds the help button again by this
        // number.
        Numbered(control, row.id);
        control->setGeometry(ScaledRect(row.rect, scale_));
        if (row.tooltip) {
            QString tooltip = tr(row.tooltip);
            if (row.look == Look::LinkButton)
                tooltip = tooltip.arg(QStringLiteral("Quillmore"));
            control->setToolTip(tooltip);
        }
        // controls_ keeps the table's order and is the list SetControlsEnabled switches.
        controls_.push_back(control);
    }
}

void CMainDlg::BuildSourceList() {
    list_->setModel(&model_);
    list_->SetSortValueRole(SourceListModel::SortValueRole);
    list_->header()->setStretchLastSection(false);
    QFont font = list_->font();
    // A font set in pixels reports a point size of -1 and keeps its size unscaled.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * scale_);
    list_->setFont(font);
    for (int column = 0; column < SourceListModel::ColumnCount; ++column) {
        list_->header()->resizeSection(column, qRound(kColumns[column].width * scale_));
        list_->SetColumnAlignment(column, kColumns[column].alignment);
        list_->SetSortKind(column, kColumns[column].kind);
    }
    list_->SetEmptyHint(tr("Add files or folders, or drop them here"));
    // Both the list and its viewport are watched, as a context-menu request can reach either;
    // eventFilter answers both with the popup menu.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);
    connect(list_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OnRowDoubleClicked(index.row()); });
    // New rows come into sight as they are added.
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) { list_->scrollTo(model_.index(last, 0)); });
}

void CMainDlg::BuildCommands() {
    for (const CommandEntry& entry : kCommands) {
        // Rows without text, such as Select All, make an action with no text that serves only its
        // shortcut.
        auto* action = new QAction(entry.text ? tr(entry.text) : QString(), this);
        Numbered(action, entry.id);
        if (entry.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
        connect(action, &QAction::triggered, this, [this, id = entry.id] { RunCommand(id); });
        addAction(action); // the shortcut works wherever the focus is in the window
        actions_[entry.id] = action;
    }
    // The menus are built after every action exists, as BuildMenu takes them from actions_.
    popup_ = BuildMenu(QStringLiteral("_POPUP_"), kPopupLayout);
    helpMenu_ = BuildMenu(QStringLiteral("_HELP_"), kHelpLayout);
    // Before each showing, the menu's items are enabled by their rules and the audio submenu is
    // refilled.
    connect(popup_, &QMenu::aboutToShow, this, &CMainDlg::PreparePopupMenu);
    // Outside the menus every shortcut reaches RunCommand, which asks the rule.
    connect(popup_, &QMenu::aboutToHide, this, [this] { SetControlsEnabled(controlsEnabled_); });
}

QMenu* CMainDlg::BuildMenu(const QString& title, const std::vector<int>& layout) {
    auto* menu = new QMenu(title, this);
    // Only kPopupLayout holds kAudioStreamsEntry, so audioStreams_ is the popup's submenu.
    for (const int entry : layout) {
        if (entry == 0)
            menu->addSeparator();
        else if (entry == kAudioStreamsEntry)
            audioStreams_ = menu->addMenu(tr("Audio &Streams"));
        else
            menu->addAction(actions_.at(entry));
    }
    return menu;
}

bool CMainDlg::CommandEnabled(int command) const {
    // Audio stream commands always pass here; ChooseAudioStream checks the stream against the
    // focused row.
    if (command >= kFirstAudioStreamCommand &&
        command < kFirstAudioStreamCommand + kAudioStreamCommands)
        return true;
    const CommandEntry* entry = FindCommand(command);
    switch (entry ? entry->rule : Rule::Never) {
    case Rule::Always:
        return true;
    case Rule::Selected:
        return list_->selectionModel()->hasSelection();
    case Rule::NotEmpty:
        return model_.rowCount() > 0;
    case Rule::HasOutput: {
        // HasOutput looks only at the focused row, and only when that row is also selected.
        const int row = FocusedSelectedRow();
        return row >= 0 && !model_.Item(row)->outputPath.isEmpty();
    }
    case Rule::HasRun:
        // controller_ is checked because it is made after the actions; with no focused selected
        // row, LastRunOf gets -1.
        return controller_ && controller_->LastRunOf(FocusedSelectedRow()) != nullptr;
    case Rule::Never:
        return false;
    }
    return false;
}

void CMainDlg::RunCommand(int command) {
    if (controlsEnabled_ && CommandEnabled(command))
        Execute(command);
}

// Each group returns false for ids it does not handle, so the first group that knows the id runs
// it; ids in none of them and outside the audio range do nothing.
void CMainDlg::Execute(int command) {
    if (RunListCommand(command) || RunFileCommand(command) || RunWindowCommand(command))
        return;
    if (command >= kFirstAudioStreamCommand &&
        command < kFirstAudioStreamCommand + kAudioStreamCommands)
        ChooseAudioStream(command - kFirstAudioStreamCommand);
}

bool CMainDlg::RunListCommand(int command) {
    switch (command) {
    case CmdRemove:
        Remove();
        return true;
    case CmdRemoveAll:
        model_.RemoveAllRows();
        return true;
    case CmdMoveUp:
        MoveSelected(-1);
        return true;
    case CmdMoveDown:
        MoveSelected(1);
        return true;
    case CmdSelectedLength:
    case CmdAllLength:
        ShowTotalLength(command == CmdSelectedLength);
        return true;
    case CmdSelectAll:
        list_->selectAll();
        list_->setFocus();
        return true;
    default:
        return false;
    }
}

bool CMainDlg::RunFileCommand(int command) {
    switch (command) {
    case CmdAddFiles:
        AddFiles();
        return true;
    case CmdAddFolder:
        AddFolder();
        return true;
    case CmdAddDvd:
        AddDvd();
        return true;
    case CmdConvertSelected:
    case CmdConvertAll:
    case CmdConvertSelectedToOne:
    case CmdConvertAllToOne:
        // First flag: selected rows only; second: combine into one file. Convert Selected to One
        // passes true, true, and Convert All passes false, false.
        StartConversion(command == CmdConvertSelected || command == CmdConvertSelectedToOne,
                        command == CmdConvertSelectedToOne || command == CmdConvertAllToOne);
        return true;
    case CmdPlaySource:
    case CmdPlayDestination:
    case CmdBrowseSource:
    case CmdBrowseDestination:
        // First flag picks the output over the source, second browsing over opening: Play
        // Destination passes true, false and Browse Source false, true.
        OpenSourceOrOutput(command == CmdPlayDestination || command == CmdBrowseDestination,
                           command == CmdBrowseSource || command == CmdBrowseDestination);
        return true;
    case CmdShowLog:
        ShowLog();
        return true;
    default:
        return false;
    }
}

bool CMainDlg::RunWindowCommand(int command) {
    switch (command) {
    case CmdOptions:
        OpenOptions();
        break;
    case CmdHelpButton: {
        // Found by its number as object name, so the help menu can open one pixel below the
        // button's bottom-left corner.
        const QWidget* button = findChild<QWidget*>(QString::number(CmdHelpButton));
        helpMenu_->popup(button->mapToGlobal(button->rect().bottomLeft() + QPoint(0, 1)));
        break;
    }
    case CmdMinimize:
        showMinimized();
        break;
    case CmdClose:
        close();
        break;
    case CmdHomepage:
        OpenAddress(shell_, kHomepage);
        break;
    case CmdHelpTopics:
        ShowHelpTopics();
        break;
    case CmdTellAFriend:
        TellAFriend();
        break;
    case CmdFeedback:
        SendFeedback();
        break;
    case CmdCheckUpdates:
        CheckForUpdates();
        break;
    case CmdAbout:
        ShowAbout();
        break;
    case CmdExportSettings:
        ExportSettings();
        break;
    case CmdImportSettings:
        ImportSettings();
        break;
    default:
        return false;
    }
    return true;
}

std::vector<int> CMainDlg::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : list_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows lists rows in the order they were selected, so they are sorted ascending;
    // MoveSelected and Remove rely on that order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CMainDlg::FocusedSelectedRow() const {
    const QModelIndex focused = list_->currentIndex();
    // -1 unless the current index is valid and its row is selected; every command that acts on one
    // row uses this.
    return focused.isValid() && list_->selectionModel()->isRowSelected(focused.row())
               ? focused.row()
               : -1;
}

void CMainDlg::Remove() {
    // Row numbers shift after each removal, so the selection is read again every time and its
    // first row removed, until no row stays selected.
    for (std::vector<int> rows = SelectedRows(); !rows.empty(); rows = SelectedRows())
        model_.RemoveRow(rows.front());
}

// Each selected row changes places with its neighbour, nearest first; nothing
// moves when one of them is already at the end it moves towards.
void CMainDlg::MoveSelected(int direction) {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    if (direction < 0) {
        if (rows.front() == 0)
            return;
        // Example: rows 2 and 3 moving up: row 2 goes to 1, then row 3 to 2, so the block ends at
        // 1 and 2 in the same order.
        for (const int row : rows)
            model_.moveRow(QModelIndex(), row, QModelIndex(), row - 1);
        list_->scrollTo(model_.index(rows.front() - 1, 0));
    } else {
        if (rows.back() == model_.rowCount() - 1)
            return;
        // Qt's moveRow inserts before the destination as counted before the move, so one step down
        // is row + 2, and rows go last first. Example with 5 rows, rows 2 and 3 selected: 3 moves
        // to 4, then 2 moves to 3.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            model_.moveRow(QModelIndex(), *row, QModelIndex(), *row + 2);
        list_->scrollTo(model_.index(rows.back() + 1, 0));
    }
}

void CMainDlg::ShowTotalLength(bool selectedOnly) {
    // Lengths are summed in milliseconds as qint64, so many long sources do not overflow an int.
    qint64 milliseconds = 0;
    if (selectedOnly) {
        for (const int row : SelectedRows())
            milliseconds += model_.Item(row)->LengthMilliseconds();
    } else {
        for (int row = 0; row < model_.rowCount(); ++row)
            milliseconds += model_.Item(row)->LengthMilliseconds();
    }
    ShowMessage((selectedOnly ? tr("The total length of selected files is %1.")
                              : tr("The total length of all files is %1."))
                    .arg(DurationText(milliseconds)));
}

void CMainDlg::OpenSourceOrOutput(bool output, bool browse) {
    const int row = FocusedSelectedRow();
    if (row < 0)
        return;
    const SourceItem& item = *model_.Item(row);
    QString path = item.path;
    if (output)
        path = item.outputPath;
    else if (item.kind == KindDvdTitle)
        path = item.dvdFolder + QString::asprintf("VTS_%02d_1.VOB", item.titleSet);
    // An empty or vanished path opens nothing and shows no message.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The wait cursor covers the shell call and is restored right after it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (browse)
        shell_.ShowInFileManager(path);
    else
        shell_.Open(path);
    QApplication::restoreOverrideCursor();
}

void CMainDlg::ShowLog() {
    const int row = FocusedSelectedRow();
    const ConversionJob* run = controller_->LastRunOf(row);
    if (!run)
        return;
    // The title names the source by its file name alone.
    CLogDlg log(QFileInfo(model_.Item(row)->path).fileName(), run->commandText, run->console, this);
    log.exec();
}

// A failed row tells why in its log; any other plays its source.
void CMainDlg::OnRowDoubleClicked(int row) {
    // Going through RunCommand, a double click obeys the same rules and disabled state as the
    // menu.
    RunCommand(model_.Job(row).state == JobState::Failed ? CmdShowLog : CmdPlaySource);
}

void CMainDlg::ShowPopupMenu(const QPoint& globalPosition) {
    // exec blocks until the menu closes; aboutToShow and aboutToHide set and reset the actions'
    // enabled state around it.
    popup_->exec(globalPosition);
}

void CMainDlg::PreparePopupMenu() {
    // Refilled for the current focused row each time the menu opens; then each action is enabled
    // by its rule and the window's state.
    FillAudioStreams(*audioStreams_);
    for (const auto& [id, action] : actions_)
        action->setEnabled(controlsEnabled_ && CommandEnabled(id));
}

void CMainDlg::FillAudioStreams(QMenu& submenu) {
    submenu.clear();
    // clear removes the actions, but the action groups stay as children of the submenu, so they
    // are deleted here to keep them from piling up.
    qDeleteAll(submenu.findChildren<QActionGroup*>());
    const int row = FocusedSelectedRow();
    // Without a row the entry shows greyed, as its only item is.
    submenu.menuAction()->setEnabled(row >= 0);
    if (row < 0) {
        QAction* none = submenu.addAction(tr("None"));
        Numbered(none, CmdNoAudioStream);
        none->setEnabled(false);
        return;
    }
    const SourceItem& item = *model_.Item(row);
    auto* group = new QActionGroup(&submenu);
    // At most kAudioStreamCommands streams get items, as only that many command ids are reserved.
    for (int stream = 0; stream < std::min(item.AudioStreamCount(), kAudioStreamCommands);
         ++stream) {
        QStringList parts;
        if (item.audioSampleRates[stream] != 0)
            parts.append(tr("%1 Hz").arg(item.audioSampleRates[stream]));
        if (item.audioBitRates[stream] != 0)
            parts.append(tr("%1 kbps").arg(item.audioBitRates[stream]));
        if (item.audioChannels[stream] != 0)
            parts.append(ChannelLayoutName(item.audioChannels[stream]));
        // Example: stream index 1 at 48000 Hz and 192 kbps with no channel count reads "&2: 48000
        // Hz, 192 kbps"; each field that is 0 is left out.
        QAction* choice =
            submenu.addAction(QStringLiteral("&%1: ").arg(stream + 1) + parts.join(", "));
        const int command = kFirstAudioStreamCommand + stream;
        Numbered(choice, command);
        choice->setCheckable(true);
        // The action group makes the items exclusive, so one check mark shows the chosen stream.
        choice->setChecked(stream == item.chosenAudioStream);
        group->addAction(choice);
        // The item's trigger goes through RunCommand, so the window's disabled state still
        // applies.
        connect(choice, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
}

void CMainDlg::ChooseAudioStream(int stream) {
    const int row = FocusedSelectedRow();
    SourceItem* item = model_.Item(row);
    // No item when no row is focused and selected; a stream past the row's count is ignored.
    if (!item || stream >= item->AudioStreamCount())
        return;
    item->chosenAudioStream = stream;
    model_.RefreshAudioColumns(row);
}

void CMainDlg::StartConversion(bool selectedOnly, bool convertToOne) {
    // The format is read from the chooser at the moment the batch starts.
    controller_->Start(formatChooser_->Selected(), selectedOnly, convertToOne);
}

namespace {

QString SettingsFileFilter() {
    return QCoreApplication::translate("CMainDlg", "Quillmore settings (*.conf)");
}

} // namespace

void CMainDlg::ExportSettings() {
    // The proposed file is quillmore-settings.conf in the home folder; the Write dialog asks
    // before an existing file is replaced.
    const QString path =
        dialogs_.ChooseFile(this, FileDialogs::Use::Write, tr("Export settings"),
                            SettingsFileFilter(), QDir::homePath() + "/quillmore-settings.conf");
    if (path.isEmpty())
        return;
    // The preset holds what the window holds now, and nothing an older file had.
    QFile::remove(path);
    // A failed write only warns; the window's settings are unchanged either way.
    if (!SettingsStore(path).SaveAll(settings_, catalog_, customGroups_))
        QMessageBox::warning(this, QStringLiteral("Quillmore"),
                             tr("The settings could not be written to \"%1\".").arg(path));
}

void CMainDlg::ImportSettings() {
    const QString path = dialogs_.ChooseFile(this, FileDialogs::Use::Read, tr("Import settings"),
                                             SettingsFileFilter(), QDir::homePath());
    if (path.isEmpty())
        return;
    SettingsStore preset(path);
    // A file that cannot be read, or that the store reports an error for, changes nothing.
    if (!QFileInfo(path).isReadable() || preset.HasError()) {
        QMessageBox::warning(this, QStringLiteral("Quillmore"),
                             tr("\"%1\" is not a settings file of Quillmore.").arg(path));
        return;
    }
    preset.LoadSettings(settings_, catalog_);
    // Repeated after loading, as in the constructor.
    FitFormatsToEngine(catalog_, EngineEncoders(tools_));
    std::vector<CustomFormat> groups;
    preset.LoadCustomFormats(groups);
    // A preset without custom groups leaves the current groups in place.
    if (!groups.empty())
        customGroups_ = std::move(groups);
    // The imported state is written to the default store at once, and the chooser's group entries
    // are rebuilt from the new groups.
    SettingsStore().SaveAll(settings_, catalog_, customGroups_);
    formatChooser_->RebuildGroupEntries();
}

void CMainDlg::ShowMessage(const QString& text) {
    QMessageBox::information(this, QStringLiteral("Quillmore"), text);
}

void CMainDlg::SayNothingOpens(const QString& target) {
    // Checks run in order: "mailto:" first, then any address with "://" or a page ending in
    // ".html", then an existing folder; anything else counts as a file. For example
    // "/home/x/clip.mkv" asks for a player or viewer.
    const QString program =
        target.startsWith(QLatin1String("mailto:")) ? tr("an e-mail program")
        : target.contains(QLatin1String("://")) || target.endsWith(QLatin1String(".html"))
            ? tr("a web browser")
        : QFileInfo(target).isDir() ? tr("a file manager")
                                    : tr("a player or viewer for such files");
    QMessageBox::warning(this, QStringLiteral("Quillmore"),
                         tr("Nothing on this computer could open\n%1\n\nInstall %2 and make it "
                            "the default; Quillmore opens files and pages with xdg-open, from "
                            "the package xdg-utils.")
                             .arg(target, program));
}

void CMainDlg::SetControlsEnabled(bool enabled) {
    controlsEnabled_ = enabled;
    // The list stays readable, statuses and their tooltips with it; only its
    // rows keep their order.
    for (QWidget* control : controls_) {
        if (control != list_)
            control->setEnabled(enabled);
    }
    // Header clicks sort the rows, so they are blocked with the rest.
    list_->header()->setSectionsClickable(enabled);
    // Actions get the plain window state; the popup sets per-rule states only while it is open.
    for (const auto& [id, action] : actions_)
        action->setEnabled(enabled);
}

void CMainDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The face is painted at full size under a scale transform, matching controls placed with
    // ScaledRect.
    painter.scale(scale_, scale_);
    MainSkin::PaintFace(painter, MainSkin::kFaceSize);
}

// Enter and Escape never close the window; only a close request does.
void CMainDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void CMainDlg::closeEvent(QCloseEvent* event) {
    if (!controlsEnabled_) { // a batch runs: its progress window has Cancel
        event->ignore();
        return;
    }
    // done ends the window's exec, which returns to main.
    done(QDialog::Rejected);
    event->accept();
}

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == list_ || watched == list_->viewport()) &&
        event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // A keyboard request has no mouse position, so the menu opens at the list's centre.
        ShowPopupMenu(request->reason() == QContextMenuEvent::Keyboard
                          ? list_->mapToGlobal(list_->rect().center())
                          : request->globalPos());
        // Returning true stops the list's own context-menu handling.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Files and folders from any file manager arrive as local file addresses;
// nothing is taken while a batch runs.
void CMainDlg::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // One local file among the addresses is enough to accept the drag; the drop keeps only the
    // local ones.
    if (controlsEnabled_ &&
        std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void CMainDlg::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    // The window's state is checked again at the drop, which is ignored when only remote addresses
    // came or a batch runs.
    if (!controlsEnabled_ || paths.isEmpty())
        return;
    event->acceptProposedAction();
    AddDropped(paths);
}

void CMainDlg::AddDropped(const QStringList& paths) {
    // Drops, and the paths main hands over at start, both go through the adder.
    adder_->AddDropped(paths);
}

void CMainDlg::AddFiles() {
    adder_->AddFiles();
}

void CMainDlg::AddFolder() {
    adder_->AddFolder();
}

void CMainDlg::AddDvd() {
    adder_->AddDvd();
}

void CMainDlg::OpenOptions() {
    SettingsStore store;
    const std::vector<int> selected = SelectedRows();
    const int focused = FocusedSelectedRow();
    // The row passed to the options: the focused selected row, else the first selected row, else
    // -1.
    const int chosen = focused >= 0 ? focused : selected.empty() ? -1 : selected.front();
    // Filled anew: an entry's text may follow its format's parameters (the
    // contact sheet names the picture type it writes).
    if (RunOptionsSheet(this, settings_, catalog_, model_, store, shell_, chosen))
        formatChooser_->Fill();
}

bool CMainDlg::EditCustomFormats() {
    std::optional<std::vector<CustomFormat>> edited =
        CCustomFormatDlg::Edit(this, catalog_, customGroups_);
    if (!edited)
        return false;
    customGroups_ = std::move(*edited);
    // Only the custom groups are saved here; the caller rebuilds the chooser's group entries.
    SettingsStore().SaveCustomFormats(customGroups_);
    return true;
}

// The help page opens in the browser, which keeps its own window: a second F1
// shows the page again rather than finding that window.
void CMainDlg::ShowHelpTopics() {
    // Without a program folder there is no help page to open.
    if (tools_.programDir.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // programDir is joined to the file name as it stands.
    shell_.Open(tools_.programDir + QStringLiteral("tessaline.html"));
    QApplication::restoreOverrideCursor();
}

void CMainDlg::TellAFriend() {
    OpenAddress(shell_, kRecommendationAddress);
}

void CMainDlg::SendFeedback() {
    OpenAddress(shell_, kSupportAddress);
}

void CMainDlg::CheckForUpdates() {
    OpenAddress(shell_, kUpdateCheckPage);
}

void CMainDlg::ShowAbout() {
    // Modal: exec returns when the About dialog closes.
    CAboutDlg about(shell_, this);
    about.exec();
}
