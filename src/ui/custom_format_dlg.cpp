/*
 * A dialog that edits a working copy of named output-format groups, each a list of format ids from
 * the catalogue. The group list and groups_ are kept index for index. Selecting a group rebuilds
 * the available and member lists from the catalogue, and moving formats between them rewrites that
 * group's ids from the member list. OK copies the groups into groupsOut_ only when none is empty.
 * Edit runs the dialog modally and returns what Groups() gives, or nullopt on Cancel.
 */
#include "ui/custom_format_dlg.h"

#include "app/format_catalog.h"
#include "ui/controls/numbered.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/input_name_dlg.h"
#include "ui/message_boxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

int FormatId(const QListWidgetItem* item) {
    // Each list item carries its format's id in Qt::UserRole, as set in ShowGroup.
    return item->data(Qt::UserRole).toInt();
}

QPushButton* MakeButton(int id, const QString& text, QWidget* parent) {
    auto* button = Numbered(new QPushButton(text, parent), id);
    // Not auto-default, so Enter pressed while this button has the focus does not press it.
    button->setAutoDefault(false);
    return button;
}

QListWidget* MakeList(int id, QAbstractItemView::SelectionMode mode, QWidget* parent) {
    auto* list = Numbered(new QListWidget(parent), id);
    list->setSelectionMode(mode);
    return list;
}

} // namespace

CCustomFormatDlg::CCustomFormatDlg(const FormatCatalog& catalog,
                                   const std::vector<CustomFormat>& groups, QWidget* parent)
    : QDialog(parent), catalog_(catalog), groups_(groups) {
    Numbered(this, IDD);
    setWindowTitle(tr("Customize Output Formats"));
    BuildControls();
    for (const CustomFormat& group : groups_)
        groupList_->addItem(group.name);
    // Both move buttons start disabled and are enabled only while their source list has a
    // selection.
    add_->setEnabled(false);
    takeOut_->setEnabled(false);
    // With no groups, the format lists stay empty until a group is made with New.
    if (!groups_.empty())
        SelectGroup(0);
}

void CCustomFormatDlg::BuildControls() {
    // Made in the order the Tab key visits them.
    new_ = MakeButton(IDC_NEW, tr("&New"), this);
    edit_ = MakeButton(IDC_EDIT, tr("&Edit"), this);
    remove_ = MakeButton(IDC_REMOVE, tr("&Remove"), this);
    auto* groupsLabel = new QLabel(tr("&Custom Formats List:"), this);
    groupList_ = MakeList(IDC_GROUPS, QAbstractItemView::SingleSelection, this);
    auto* availableLabel = new QLabel(tr("&Available Formats:"), this);
    available_ = MakeList(IDC_AVAILABLE, QAbstractItemView::ExtendedSelection, this);
    add_ = MakeButton(IDC_ADD, QStringLiteral(">>"), this);
    takeOut_ = MakeButton(IDC_TAKE_OUT, QStringLiteral("<<"), this);
    auto* membersLabel = new QLabel(tr("&Output Formats:"), this);
    members_ = MakeList(IDC_MEMBERS, QAbstractItemView::ExtendedSelection, this);
    QDialogButtonBox* buttons = MakeOkCancelButtons(this, &CCustomFormatDlg::OnOk);
    groupsLabel->setBuddy(groupList_);
    availableLabel->setBuddy(available_);
    membersLabel->setBuddy(members_);
    // Room for the longest format name and a good many rows.
    int widest = 0;
    for (const auto& format : catalog_.formats())
        widest = std::max(widest, fontMetrics().horizontalAdvance(format->ListText()));
    // The width is the longest ListText plus a scroll bar and four average characters of margin.
    // The height is twenty text lines.
    const int listWidth = widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                          fontMetrics().averageCharWidth() * 4;
    for (QListWidget* list : {groupList_, available_, members_}) {
        list->setMinimumWidth(listWidth);
        list->setMinimumHeight(fontMetrics().height() * 20);
    }

    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(new_);
    groupButtons->addWidget(edit_);
    groupButtons->addWidget(remove_);
    auto* moveButtons = new QVBoxLayout;
    moveButtons->addStretch(1);
    moveButtons->addWidget(add_);
    moveButtons->addWidget(takeOut_);
    moveButtons->addStretch(1);
    auto* grid = new QGridLayout;
    grid->addWidget(groupsLabel, 0, 0);
    grid->addWidget(groupList_, 1, 0);
    grid->addLayout(groupButtons, 2, 0);
    grid->addWidget(availableLabel, 0, 1);
    // Column 0 holds the groups with their buttons below, column 1 the available formats, column 2
    // the >> and << buttons centred by stretches, and column 3 the group's formats. Both format
    // lists span the two lower rows.
    grid->addWidget(available_, 1, 1, 2, 1);
    grid->addLayout(moveButtons, 1, 2, 2, 1);
    grid->addWidget(membersLabel, 0, 3);
    grid->addWidget(members_, 1, 3, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(buttons);
    ConnectControls();
}

void CCustomFormatDlg::ConnectControls() {
    connect(new_, &QPushButton::clicked, this, &CCustomFormatDlg::OnNew);
    connect(edit_, &QPushButton::clicked, this, &CCustomFormatDlg::OnEdit);
    connect(remove_, &QPushButton::clicked, this, &CCustomFormatDlg::OnRemove);
    connect(groupList_, &QListWidget::itemSelectionChanged, this, &CCustomFormatDlg::ShowGroup);
    connect(groupList_, &QListWidget::itemDoubleClicked, this, &CCustomFormatDlg::OnEdit);
    // Double-clicking an item moves the whole current selection of that list, as the button does.
    const auto moveIn = [this] { MoveFormats(available_, members_, add_); };
    const auto moveOut = [this] { MoveFormats(members_, available_, takeOut_); };
    connect(add_, &QPushButton::clicked, this, moveIn);
    connect(takeOut_, &QPushButton::clicked, this, moveOut);
    connect(available_, &QListWidget::itemDoubleClicked, this, moveIn);
    connect(members_, &QListWidget::itemDoubleClicked, this, moveOut);
    connect(available_, &QListWidget::itemSelectionChanged, this,
            [this] { add_->setEnabled(!available_->selectedItems().isEmpty()); });
    connect(members_, &QListWidget::itemSelectionChanged, this,
            [this] { takeOut_->setEnabled(!members_->selectedItems().isEmpty()); });
}

int CCustomFormatDlg::SelectedGroup() const {
    const QList<QListWidgetItem*> selected = groupList_->selectedItems();
    // groupList_ allows a single selection, so the first selected item is the only one. -1 means
    // none is selected.
    return selected.isEmpty() ? -1 : groupList_->row(selected.front());
}

void CCustomFormatDlg::SelectGroup(int index) {
    {
        // Signals are blocked so the row change does not run ShowGroup by itself. ShowGroup then
        // runs exactly once, even when the row was already selected and no selection signal would
        // fire.
        const QSignalBlocker quiet(groupList_);
        groupList_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    ShowGroup();
}

// Both lists in catalogue order, whatever the order of the group's ids.
void CCustomFormatDlg::ShowGroup() {
    add_->setEnabled(false);
    takeOut_->setEnabled(false);
    available_->clear();
    members_->clear();
    const int group = SelectedGroup();
    if (group < 0)
        return;
    // A format is a member when its id appears anywhere in the group's ids. Ids not in the
    // catalogue show in neither list.
    const std::vector<int>& ids = groups_[group].formatIds;
    for (const auto& format : catalog_.formats()) {
        const bool member = std::find(ids.begin(), ids.end(), format->id) != ids.end();
        auto* item = new QListWidgetItem(format->ListText(), member ? members_ : available_);
        item->setData(Qt::UserRole, format->id);
    }
}

void CCustomFormatDlg::MoveFormats(QListWidget* from, QListWidget* to, QPushButton* button) {
    // selectedItems is read again on each pass because takeItem shifts the rows. The item in the
    // lowest row goes first.
    while (!from->selectedItems().isEmpty()) {
        const QList<QListWidgetItem*> selected = from->selectedItems();
        const auto first = std::min_element(
            selected.begin(), selected.end(),
            [from](QListWidgetItem* a, QListWidgetItem* b) { return from->row(a) < from->row(b); });
        QListWidgetItem* item = from->takeItem(from->row(*first));
        int at = 0;
        // The item goes before the first item with a higher id: with ids 1, 4, 7 in the list,
        // moving in 5 gives index 2. An equal id goes after the existing one.
        while (at < to->count() && FormatId(to->item(at)) <= FormatId(item))
            ++at;
        to->insertItem(at, item);
        // Cleared so moved items arrive unselected in the target list.
        item->setSelected(false);
    }
    button->setEnabled(false);
    const int group = SelectedGroup();
    if (group < 0)
        return;
    std::vector<int>& ids = groups_[group].formatIds;
    // The group's ids are rebuilt from the member list in its shown order, which also drops any id
    // the member list did not show.
    ids.clear();
    for (int row = 0; row < members_->count(); ++row)
        ids.push_back(FormatId(members_->item(row)));
}

void CCustomFormatDlg::OnNew() {
    QString name;
    if (!CInputNameDlg::Ask(this, tr("Input a Name"), &name))
        return;
    // A new group starts with no formats, and OK refuses it until one is added.
    groups_.push_back({name, {}});
    groupList_->addItem(name);
    SelectGroup(groupList_->count() - 1);
}

void CCustomFormatDlg::OnEdit() {
    const int group = SelectedGroup();
    if (group < 0)
        return;
    QString name = groups_[group].name;
    if (!CInputNameDlg::Ask(this, tr("Edit Name"), &name))
        return;
    groups_[group].name = name;
    groupList_->item(group)->setText(name);
    // Reselecting runs ShowGroup again, even though the selection itself is unchanged.
    SelectGroup(group);
}

void CCustomFormatDlg::OnRemove() {
    const int group = SelectedGroup();
    if (group < 0)
        return;
    // The group and its list row are removed at the same index to keep the two in step. With
    // signals blocked, ShowGroup runs once afterwards, finds no selection and leaves both format
    // lists empty.
    groups_.erase(groups_.begin() + group);
    {
        const QSignalBlocker quiet(groupList_);
        delete groupList_->takeItem(group);
        groupList_->clearSelection();
    }
    ShowGroup();
}

void CCustomFormatDlg::OnOk() {
    // Cleared first, so entries copied before an earlier refused OK do not pile up.
    groupsOut_.clear();
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        // The first empty group in list order is named in the warning and selected, and the dialog
        // stays open. For example, with group A holding {3} and group B empty, A is copied and
        // then B stops the OK.
        if (groups_[i].formatIds.empty()) {
            ShowWarning(
                this,
                tr("Please choose one output format at least for \"%1\".").arg(groups_[i].name));
            SelectGroup(int(i));
            return;
        }
        groupsOut_.push_back(groups_[i]);
    }
    accept();
}

std::optional<std::vector<CustomFormat>>
CCustomFormatDlg::Edit(QWidget* parent, const FormatCatalog& catalog,
                       const std::vector<CustomFormat>& groups) {
    CCustomFormatDlg dialog(catalog, groups, parent);
    // Any result other than Accepted, including Escape or closing the window, gives nullopt.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Groups();
}
