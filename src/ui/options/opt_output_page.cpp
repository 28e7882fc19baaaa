/*
 * Builds the options page for general conversion choices and the output folder, and moves its
 * values between the controls and the shared ConvertSettings. The constructor lays out the
 * sections on one vertical layout, which each Build step extends through layout(). Check boxes
 * tied to a bool setting are recorded in checks_, so Open and ReadControls handle them in one
 * loop. Open fills the controls from the settings and the store's recent lists, and Leave checks
 * the fields and writes them back, stopping at the first problem. Apply then uses flags Leave set
 * to add the chosen folder and filter to the recent lists.
 */
#include "ui/options/opt_output_page.h"

#include "app/convert_settings.h"
#include "app/setting_ranges.h"
#include "app/settings_store.h"
#include "platform/shell.h"
#include "ui/controls/numbered.h"
#include "ui/message_boxes.h"
#include "ui/options/option_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Typing may go beyond what the arrows reach: a minutes field holding 75 counts
// as 75 minutes.
constexpr int kMostTyped = kAudioStreamRange.maximum;

// The arrows stop at arrowMaximum_, while typing may go up to kMostTyped, so a field can hold more
// than its unit usually allows.
class NumberField : public QSpinBox {
public:
    NumberField(int id, int arrowMaximum, QWidget* parent)
        : QSpinBox(parent), arrowMaximum_(arrowMaximum) {
        Numbered(this, id);
        setRange(0, kMostTyped);
    }

protected:
    // Clamping to the arrow range means stepping down from a typed 75 lands on 59, not 74.
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, 0, arrowMaximum_)); }
    // At the arrow maximum only the down arrow works. A typed 75 in a minutes field also offers
    // only down, which then jumps to 59.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (value() < arrowMaximum_)
            enabled |= StepUpEnabled;
        if (value() > 0)
            enabled |= StepDownEnabled;
        return enabled;
    }

private:
    int arrowMaximum_;
};

// These are offered as the filter list when the store yields no saved list of recent filter
// extensions.
const char* const kDefaultFilters[] = {"avi",          "flv",         "mkv,mka",      "mp4,m4v,mov",
                                       "mpg,mpeg,mpe", "ogg,ogm,ogv", "vob,evo,evob", "wmv"};

constexpr int kMsPerHour = 3600000;
constexpr int kMsPerMinute = 60000;

// A bold label followed by a sunken line that fills the rest of the row.
QWidget* SectionHeading(const QString& text, QWidget* parent) {
    auto* heading = new QWidget(parent);
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(text, heading);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    auto* line = new QFrame(heading);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(label);
    row->addWidget(line, 1);
    return heading;
}

} // namespace

COptOutputPage::COptOutputPage(ConvertSettings& settings, SettingsStore& store,
                               platform::Shell& shell, QWidget* parent)
    : COptPage(parent), settings_(settings), store_(store), shell_(shell) {
    Numbered(this, IDD);
    // Each Build step adds to this layout through layout(), so the order of the calls below is the
    // order on screen.
    auto* page = new QVBoxLayout(this);
    page->addWidget(SectionHeading(tr("General"), this));
    BuildGeneralSection();
    BuildLengthRows();
    page->addWidget(SectionHeading(tr("Output"), this));
    BuildOutputSection();
    BuildOutputOptions();
    page->addStretch(1);
}

// The pair stored in checks_ lets Open and ReadControls move each such box to and from its setting
// without naming it.
QCheckBox* COptOutputPage::AddCheck(int id, const QString& text, bool ConvertSettings::*member) {
    auto* box = Numbered(new QCheckBox(text, this), id);
    layout()->addWidget(box);
    checks_.push_back({box, member});
    return box;
}

void COptOutputPage::BuildGeneralSection() {
    extensionFilter_ =
        AddCheck(IDC_EXTENSION_FILTER,
                 tr("O&nly add the following file extensions for \"Add Folder\" and Drag/Drop"),
                 &ConvertSettings::EnableExtFilter);
    connect(extensionFilter_, &QCheckBox::clicked, this, &COptOutputPage::OnExtensionFilterClicked);
    extensions_ = Numbered(new QComboBox(this), IDC_EXTENSIONS);
    extensions_->setEditable(true);
    extensions_->setInsertPolicy(QComboBox::NoInsert);
    auto* note = new QLabel(tr("Note: use comma (,) to separate multiple extensions. For example: "
                               "mp4,mp3,avi,ogg,mov,wmv"),
                            this);
    note->setWordWrap(true);
    auto* filterBlock = new QVBoxLayout;
    filterBlock->setContentsMargins(20, 0, 0, 0);
    filterBlock->addWidget(extensions_);
    filterBlock->addWidget(note);
    // The static_cast holds because the constructor gave the page a QVBoxLayout before any Build
    // step ran.
    static_cast<QVBoxLayout*>(layout())->addLayout(filterBlock);

    AddCheck(IDC_KEEP_DATE_CREATED, tr("Keep &date/time created of original"),
             &ConvertSettings::KeepDateCreated);
    AddCheck(IDC_KEEP_DATE_MODIFIED, tr("Keep date/time &modified of original"),
             &ConvertSettings::KeepDateModified);
    AddCheck(IDC_FIX_AUDIO_SYNC,
             tr("Fi&x out of sync of audio (please do not check this option unless the output "
                "audio is out of sync)"),
             &ConvertSettings::FixAudioUnsync);
    QCheckBox* normalize = AddCheck(IDC_NORMALIZE, tr("Normalize file before converting &to one "),
                                    &ConvertSettings::NormalizeFile);
    auto* help = Numbered(new QToolButton(this), IDC_NORMALIZE_HELP);
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, &COptOutputPage::OnNormalizeHelp);
    auto* normalizeRow = new QHBoxLayout;
    normalizeRow->addWidget(normalize);
    normalizeRow->addWidget(help);
    normalizeRow->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(normalizeRow);
    AddCheck(IDC_KEEP_ID3_TAG, tr("Kee&p ID3 tag"), &ConvertSettings::KeepID3Tag)
        ->setToolTip(tr("Keeps the source's tags in what is converted. Pictures (JPG, PNG, WebP "
                        "and TIFF sequences and contact sheets) carry when each frame was taken, "
                        "where and with which camera, as far as the source tells, and the "
                        "source's name with the frame's time in it."));

    auto* streamLabel = new QLabel(
        tr("&If there are more than one audio stream in source file, converts no."), this);
    // The arrows reach 32767; typed values are limited by the field's 0 to kMostTyped range.
    audioStream_ = new NumberField(IDC_AUDIO_STREAM, 32767, this);
    streamLabel->setBuddy(audioStream_);
    auto* streamRow = new QHBoxLayout;
    streamRow->addWidget(streamLabel);
    streamRow->addWidget(audioStream_);
    streamRow->addWidget(new QLabel(tr("audio stream"), this));
    streamRow->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(streamRow);
}

void COptOutputPage::BuildLengthRows() {
    struct Row {
        int boxId;
        const char* text;
        int firstFieldId;
        LengthFields* fields;
        bool ConvertSettings::*enabled;
        int ConvertSettings::*length;
    };
    // QT_TR_NOOP only marks the texts for translation; the tr() calls below translate them when
    // the rows are built.
    const Row rows[] = {
        {IDC_SKIP, QT_TR_NOOP("Convert &from"), IDC_SKIP_FIELDS, &skip_,
         &ConvertSettings::EnableSkipLength, &ConvertSettings::SkipLength},
        {IDC_CONVERT, QT_TR_NOOP("Only &convert"), IDC_CONVERT_FIELDS, &convert_,
         &ConvertSettings::EnableConvertLength, &ConvertSettings::ConvertLength},
        {IDC_IGNORE, QT_TR_NOOP("I&gnore the last"), IDC_IGNORE_FIELDS, &ignore_,
         &ConvertSettings::EnableIgnoreTheLast, &ConvertSettings::IgnoreLength},
    };
    const char* const units[] = {QT_TR_NOOP("hour"), QT_TR_NOOP("minute"), QT_TR_NOOP("second"),
                                 QT_TR_NOOP("millisecond")};
    // Hours step up to 32767 by arrow, minutes and seconds stop at 59, and milliseconds at 999.
    const int arrowMaxima[] = {32767, 59, 59, 999};

    auto* grid = new QGridLayout;
    for (int r = 0; r < 3; ++r) {
        LengthFields& fields = *rows[r].fields;
        fields.box = Numbered(new QCheckBox(tr(rows[r].text), this), rows[r].boxId);
        fields.enabled = rows[r].enabled;
        fields.length = rows[r].length;
        grid->addWidget(fields.box, r, 0);
        for (int part = 0; part < 4; ++part) {
            // Field ids step by two from firstFieldId. Each field sits in an odd column with its
            // unit label to its right, filling columns 1 to 8 ahead of the stretching column 9.
            fields.parts[part] =
                new NumberField(rows[r].firstFieldId + 2 * part, arrowMaxima[part], this);
            grid->addWidget(fields.parts[part], r, 1 + 2 * part);
            grid->addWidget(new QLabel(tr(units[part]), this), r, 2 + 2 * part);
        }
    }
    grid->setColumnStretch(9, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);

    // Passing skip_ as its own partner turns off the exclusion, since OnLengthClicked acts only
    // when the two differ. Only convert and Ignore the last each name the other.
    connect(skip_.box, &QCheckBox::clicked, this, [this] { OnLengthClicked(skip_, skip_); });
    connect(convert_.box, &QCheckBox::clicked, this,
            [this] { OnLengthClicked(convert_, ignore_); });
    connect(ignore_.box, &QCheckBox::clicked, this, [this] { OnLengthClicked(ignore_, convert_); });
}

void COptOutputPage::BuildOutputSection() {
    auto* grid = new QGridLayout;
    outputFolder_ = Numbered(new QComboBox(this), IDC_OUTPUT_FOLDER);
    AddChoice(outputFolder_, tr("Same as source file"), OutputFolder::NextToSource);
    AddChoice(outputFolder_, tr("Specific folder"), OutputFolder::Specified);
    auto* outputLabel = new QLabel(tr("&Output folder:"), this);
    outputLabel->setBuddy(outputFolder_);
    grid->addWidget(outputLabel, 0, 0);
    grid->addWidget(outputFolder_, 0, 1, Qt::AlignLeft);
    // activated fires only on a user choice, so Open calls OnOutputFolderChosen itself after
    // selecting the stored option.
    connect(outputFolder_, &QComboBox::activated, this, &COptOutputPage::OnOutputFolderChosen);

    specificFolder_ = Numbered(new QComboBox(this), IDC_SPECIFIC_FOLDER);
    specificFolder_->setEditable(true);
    specificFolder_->setInsertPolicy(QComboBox::NoInsert);
    specificFolder_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    specificFolder_->setMinimumContentsLength(30);
    auto* folderLabel = new QLabel(tr("&Specific folder:"), this);
    folderLabel->setBuddy(specificFolder_);
    browse_ = Numbered(new QPushButton(tr("Bro&wse"), this), IDC_BROWSE);
    openFolder_ = Numbered(new QPushButton(tr("O&pen"), this), IDC_OPEN_FOLDER);
    connect(browse_, &QPushButton::clicked, this, &COptOutputPage::OnBrowse);
    connect(openFolder_, &QPushButton::clicked, this, &COptOutputPage::OnOpenFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(specificFolder_, 1);
    folderRow->addWidget(browse_);
    folderRow->addWidget(openFolder_);
    grid->addWidget(folderLabel, 1, 0);
    grid->addLayout(folderRow, 1, 1);
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
}

void COptOutputPage::BuildOutputOptions() {
    AddCheck(IDC_FOLDER_PER_SOURCE, tr("C&reate an output folder for each source file"),
             &ConvertSettings::CreateFolderForEachSource);
    keepTree_ =
        AddCheck(IDC_KEEP_TREE, tr("&Keep original directory tree"), &ConvertSettings::CreateDirs);
    treeExample_ = Numbered(
        new QLabel(
            tr("For example: source file is \"/home/anna/Videos/Friends/Happy.mp4\" and output "
               "folder is \"/media/backup/Output\". If the option is checked, the output folder "
               "will be \"/media/backup/Output/home/anna/Videos/Friends/\"."),
            this),
        IDC_TREE_EXAMPLE);
    treeExample_->setWordWrap(true);
    treeExample_->setContentsMargins(20, 0, 0, 0);
    layout()->addWidget(treeExample_);

    targetExists_ = Numbered(new QComboBox(this), IDC_TARGET_EXISTS);
    // A sequence's number goes before its pictures' numbers.
    AddChoice(targetExists_, tr("Rename automatically (clip_1.mp4, pictures clip_1_001.jpg)"),
              IfTargetExists::Rename);
    AddChoice(targetExists_, tr("Overwrite"), IfTargetExists::Overwrite);
    AddChoice(targetExists_, tr("Skip (not convert)"), IfTargetExists::Skip);
    auto* existsLabel = new QLabel(tr("If target file &exists "), this);
    existsLabel->setBuddy(targetExists_);
    auto* existsRow = new QHBoxLayout;
    existsRow->addWidget(existsLabel);
    existsRow->addWidget(targetExists_);
    existsRow->addStretch(1);
    static_cast<QVBoxLayout*>(layout())->addLayout(existsRow);

    AddCheck(IDC_TO_DOCUMENTS,
             tr("If the o&utput folder cannot be written, use the Documents folder in your home "
                "folder"),
             &ConvertSettings::OutputFiles2MyDocuments);
    AddCheck(IDC_BROWSE_WHEN_DONE, tr("&Browse output folder when conversion completes"),
             &ConvertSettings::BrowseOutputFolder);
}

void COptOutputPage::Open() {
    for (const CheckBinding& check : checks_)
        check.box->setChecked(settings_.*check.member);
    audioStream_->setValue(settings_.RequestAudioIndex);
    LoadHistories();
    extensions_->setEnabled(settings_.EnableExtFilter);

    // Both lengths cannot be shown as on, so the stored pair is settled here in favour of Only
    // convert; this writes to the settings at once.
    if (settings_.EnableConvertLength && settings_.EnableIgnoreTheLast)
        settings_.EnableIgnoreTheLast = false;
    for (LengthFields* fields : {&skip_, &convert_, &ignore_}) {
        // Negative stored lengths show as zero. 3723004 ms splits into 1 hour, 2 minutes, 3
        // seconds and 4 ms, and hours are not wrapped.
        const int ms = std::max(settings_.*fields->length, 0);
        const int parts[] = {ms / kMsPerHour, ms % kMsPerHour / kMsPerMinute, ms / 1000 % 60,
                             ms % 1000};
        for (int part = 0; part < 4; ++part)
            fields->parts[part]->setValue(parts[part]);
        fields->box->setChecked(settings_.*fields->enabled);
        EnableLength(*fields, settings_.*fields->enabled);
    }

    SelectChoice(outputFolder_, settings_.DestOutputFolderOpt);
    OnOutputFolderChosen();
    SelectChoice(targetExists_, settings_.TargetExistsOpt);
}

void COptOutputPage::LoadHistories() {
    QStringList entries;
    // When no recent filter list loads, the built-in filters are offered instead.
    if (!store_.LoadRecentList(QLatin1String(kRecentFilterExts), &entries)) {
        for (const char* filter : kDefaultFilters)
            entries.append(QLatin1String(filter));
    }
    extensions_->addItems(entries);
    // The stored setting, not the first history entry, becomes the edit text.
    extensions_->setEditText(settings_.FilterExts);

    store_.LoadRecentList(QLatin1String(kRecentOutputFolders), &entries);
    specificFolder_->addItems(entries);
    specificFolder_->setEditText(settings_.DestSpecifiedFolder);
}

void COptOutputPage::EnableLength(LengthFields& fields, bool on) {
    for (QSpinBox* part : fields.parts)
        part->setEnabled(on);
}

void COptOutputPage::OnLengthClicked(LengthFields& clicked, LengthFields& other) {
    // "Only convert" and "Ignore the last" are never on together.
    if (&clicked != &other && clicked.box->isChecked() && other.box->isChecked()) {
        // Unticking the partner is the only cross effect. The clicked row's fields follow its own
        // box and take the focus whether the box was ticked or unticked.
        other.box->setChecked(false);
        EnableLength(other, false);
    }
    EnableLength(clicked, clicked.box->isChecked());
    clicked.parts[0]->setFocus();
}

void COptOutputPage::OnExtensionFilterClicked() {
    extensions_->setEnabled(extensionFilter_->isChecked());
    if (extensionFilter_->isChecked())
        extensions_->setFocus();
}

void COptOutputPage::OnOutputFolderChosen() {
    const bool specific =
        ChosenChoice(outputFolder_, OutputFolder::NextToSource) == OutputFolder::Specified;
    // The folder field, its two buttons, and the directory tree option with its example are
    // enabled only while a specific folder is chosen.
    for (QWidget* control : {static_cast<QWidget*>(specificFolder_), static_cast<QWidget*>(browse_),
                             static_cast<QWidget*>(openFolder_), static_cast<QWidget*>(keepTree_),
                             static_cast<QWidget*>(treeExample_)})
        control->setEnabled(specific);
}

void COptOutputPage::OnNormalizeHelp() {
    ShowInformation(
        this, tr("Please check the option if files were encoded with different parameters such "
                 "as file format, video codec, video size, video frame rate, video bit rate, audio "
                 "codec, audio sample rate, audio bit rate, audio channels.\n\nYou can check-off "
                 "the option if files were encoded in exactly the same parameters or recorded by "
                 "same device for example DC, DV, cell phone, voice recorder, etc. This will make "
                 "\"Convert to One\" faster."));
}

void COptOutputPage::OnBrowse() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Please choose an output folder:"), specificFolder_->currentText());
    // A cancelled dialog returns an empty string and leaves the field as it was. A chosen folder
    // gets a trailing slash, so /media/out becomes /media/out/.
    if (folder.isEmpty())
        return;
    specificFolder_->setEditText(folder.endsWith(u'/') ? folder : folder + u'/');
}

void COptOutputPage::OnOpenFolder() {
    const QString folder = specificFolder_->currentText();
    // Only an existing directory is opened; otherwise the user is told it will be created during
    // conversion.
    if (QFileInfo(folder).isDir()) {
        shell_.Open(folder);
        return;
    }
    ShowWarning(this, tr("The folder \"%1\" is not available yet.\n\nNote: the program will "
                         "create the folder automatically when converting files.")
                          .arg(folder));
}

void COptOutputPage::ReadControls() {
    for (const CheckBinding& check : checks_)
        settings_.*check.member = check.box->isChecked();
    // Only the on flags of the length rows are read here. Leave joins the lengths, and only for
    // rows that are on, so a row that is off keeps its stored length.
    for (LengthFields* fields : {&skip_, &convert_, &ignore_})
        settings_.*fields->enabled = fields->box->isChecked();
    settings_.RequestAudioIndex = audioStream_->value();
    settings_.FilterExts = extensions_->currentText();
    settings_.DestSpecifiedFolder = specificFolder_->currentText();
    settings_.DestOutputFolderOpt = ChosenChoice(outputFolder_, OutputFolder::NextToSource);
    settings_.TargetExistsOpt = ChosenChoice(targetExists_, IfTargetExists::Rename);
}

bool COptOutputPage::HasEmptyField() {
    std::vector<QSpinBox*> fields;
    // All twelve length fields are gathered in row order, so the first empty one in that order
    // gets the focus.
    for (LengthFields* length : {&skip_, &convert_, &ignore_})
        fields.insert(fields.end(), length->parts.begin(), length->parts.end());
    // A greyed field cannot be mended, and its length is not read.
    for (QSpinBox* field : fields) {
        if (field->isEnabled() && field->cleanText().isEmpty()) {
            ShowWarning(this, tr("Please enter a positive integer."));
            field->setFocus();
            return true;
        }
    }
    // ReadControls always reads the audio stream field, so it is tested without an enabled check.
    if (audioStream_->cleanText().isEmpty()) {
        ShowWarning(this, tr("Please enter an integer."));
        audioStream_->setFocus();
        return true;
    }
    return false;
}

namespace {

// Lengths beyond what the stored number holds are held at its largest value.
int JoinedLength(const std::array<QSpinBox*, 4>& parts) {
    // Summing in qint64 keeps a large typed hour count from overflowing: 1 h 2 min 3 s 4 ms gives
    // 3723004.
    const qint64 ms = qint64(parts[0]->value()) * kMsPerHour +
                      qint64(parts[1]->value()) * kMsPerMinute + qint64(parts[2]->value()) * 1000 +
                      parts[3]->value();
    return int(std::min<qint64>(ms, kLengthRange.maximum));
}

QString NormalisedExtensions(QString text) {
    // Spaces and tabs are dropped and semicolons become commas, so "mp4; avi" becomes "mp4,avi".
    text.remove(u' ');
    text.remove(u'\t');
    text.replace(u';', u',');
    return text;
}

} // namespace

bool COptOutputPage::Leave() {
    // The empty-field check comes first because an emptied spin box has no value to read.
    if (HasEmptyField())
        return false;
    // From here on the controls' values are in settings_, even when a later check refuses to
    // leave.
    ReadControls();
    if (settings_.DestOutputFolderOpt == OutputFolder::Specified &&
        settings_.DestSpecifiedFolder.isEmpty()) {
        ShowWarning(this, tr("Please choose an output folder."));
        specificFolder_->setFocus();
        return false;
    }
    // Normalising before the empty test means a filter of only spaces counts as empty.
    settings_.FilterExts = NormalisedExtensions(settings_.FilterExts);
    if (settings_.EnableExtFilter && settings_.FilterExts.isEmpty()) {
        ShowWarning(this, tr("Please enter file extensions you need to filter."));
        extensions_->setFocus();
        return false;
    }
    // Only convert overrides Ignore the last here as well, and a zero length is refused with the
    // focus on its hours field.
    if (settings_.EnableConvertLength) {
        settings_.EnableIgnoreTheLast = false;
        settings_.ConvertLength = JoinedLength(convert_.parts);
        if (settings_.ConvertLength == 0) {
            ShowWarning(this, tr("Conversion length must be greater than 0 millisecond."));
            convert_.parts[0]->setFocus();
            return false;
        }
    }
    // Rows that are off keep their stored length.
    if (settings_.EnableSkipLength)
        settings_.SkipLength = JoinedLength(skip_.parts);
    if (settings_.EnableIgnoreTheLast)
        settings_.IgnoreLength = JoinedLength(ignore_.parts);
    // The stored index is held inside kAudioStreamRange, whatever was typed.
    settings_.RequestAudioIndex = kAudioStreamRange.Clamp(settings_.RequestAudioIndex);
    return true;
}

void COptOutputPage::Apply() {
    QStringList entries;
    // clear() wipes the edit text as well as the items. The text is saved first, the list is
    // rebuilt from what AddRecentEntry left in entries, and the text is set again.
    const auto addToHistory = [&](QComboBox* combo, const char* name) {
        entries.clear();
        for (int i = 0; i < combo->count(); ++i)
            entries.append(combo->itemText(i));
        const QString text = combo->currentText();
        store_.AddRecentEntry(QLatin1String(name), text, &entries);
        combo->clear();
        combo->addItems(entries);
        combo->setEditText(text);
    };
    // Only the lists in use gain an entry. These two flags are the ones Leave wrote, so Apply
    // should follow a successful Leave.
    if (settings_.DestOutputFolderOpt == OutputFolder::Specified)
        addToHistory(specificFolder_, kRecentOutputFolders);
    if (settings_.EnableExtFilter)
        addToHistory(extensions_, kRecentFilterExts);
}
