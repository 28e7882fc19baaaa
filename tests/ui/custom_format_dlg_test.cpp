// The custom output formats dialog and its name dialog, driven as a person would.
#include "app/format_catalog.h"
#include "dialog_helpers.h"
#include "support/qstring_printer.h"
#include "ui/controls/ok_cancel_buttons.h"
#include "ui/custom_format_dlg.h"
#include "ui/input_name_dlg.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The single click makes the item current before the double-click. Both go to the viewport at the
// item's centre, where the list takes its mouse input.
void DoubleClick(QListWidget* list, QListWidgetItem* item) {
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Format ids come from Qt::UserRole, in the order the rows are shown.
std::vector<int> ListedIds(const QListWidget* list) {
    std::vector<int> ids;
    for (int row = 0; row < list->count(); ++row)
        ids.push_back(list->item(row)->data(Qt::UserRole).toInt());
    return ids;
}

// Returns nullptr when no row has the id, which lets a test assert that a format has left a list.
QListWidgetItem* ItemOf(QListWidget* list, int id) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == id)
            return list->item(row);
    }
    return nullptr;
}

// Answers the next name dialog with text, or cancels it.
void AnswerName(const QString& text, bool ok = true) {
    // Registered before the click that opens the name dialog. The text is set before the button is
    // clicked, so the dialog reads it when it handles the click.
    WhenShown<CInputNameDlg>([text, ok](CInputNameDlg* dialog) {
        Control<QLineEdit>(dialog, CInputNameDlg::IDC_NAME)->setText(text);
        Control<QPushButton>(dialog, ok ? 1 : 2)->click();
    });
}

class CustomFormatDlgTest : public ::testing::Test {
protected:
    // Shown without a modal loop, so a test can click its controls directly and read result()
    // afterwards. The returned pointer owns the dialog.
    std::unique_ptr<CCustomFormatDlg> Open(const std::vector<CustomFormat>& groups) {
        auto dialog = std::make_unique<CCustomFormatDlg>(catalog_, groups);
        dialog->show();
        return dialog;
    }
    static QListWidget* List(QWidget* dialog, int id) { return Control<QListWidget>(dialog, id); }
    static QPushButton* Button(QWidget* dialog, int id) { return Control<QPushButton>(dialog, id); }

    // Its size is the number of formats the available list holds for a group with no members.
    FormatCatalog catalog_;
};

// The group list keeps the stored order, while the members appear sorted by id (10, 710, 1160).
// The available list holds the rest of the catalogue, size minus 3. Add and take-out stay disabled
// while nothing is selected.
TEST_F(CustomFormatDlgTest, OpensOnTheFirstGroupInCatalogueOrder) {
    // Stored out of catalogue order, shown in it; the stored order stays.
    const auto dialog = Open({{"Mixed", {1160, 710, 10}}, {"Second", {20}}});
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_GROUPS)->currentRow(), 0);
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_GROUPS)->item(1)->text(), "Second");
    EXPECT_EQ(ListedIds(List(dialog.get(), CCustomFormatDlg::IDC_MEMBERS)),
              (std::vector<int>{10, 710, 1160}));
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE)->count(), catalog_.size() - 3);
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE)->item(0)->text(), " 3GP");
    EXPECT_EQ(ItemOf(List(dialog.get(), CCustomFormatDlg::IDC_MEMBERS), 710)->text(),
              " JPG (image sequence) (*.jpg)");
    EXPECT_FALSE(Button(dialog.get(), CCustomFormatDlg::IDC_ADD)->isEnabled());
    EXPECT_FALSE(Button(dialog.get(), CCustomFormatDlg::IDC_TAKE_OUT)->isEnabled());
    // Its look, for the help page (tests/ui/update_screenshot.sh).
    dialog->grab().save(QStringLiteral("custom-formats.png"));

    // OK is accepted because the group has members. Groups() still returns the stored order 1160,
    // 710, 10, not the shown one.
    Button(dialog.get(), IDOK)->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Groups()[0].formatIds, (std::vector<int>{1160, 710, 10}));
}

// Adding 30 and 10 to {20} gives 10, 20, 30 in both the list and the group. Add is disabled again
// once the moved rows leave the available list. A double-click on 20 returns it to the top of the
// available list, ahead of 25, since 10 is now a member.
TEST_F(CustomFormatDlgTest, MovedFormatsTakeTheirCatalogueIdOrder) {
    const auto dialog = Open({{"Phones", {20}}});
    QListWidget* available = List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE);
    QListWidget* members = List(dialog.get(), CCustomFormatDlg::IDC_MEMBERS);

    // 30 and 10 join 20: 10, 20, 30 in the list and in the group.
    ItemOf(available, 30)->setSelected(true);
    ItemOf(available, 10)->setSelected(true);
    EXPECT_TRUE(Button(dialog.get(), CCustomFormatDlg::IDC_ADD)->isEnabled());
    Button(dialog.get(), CCustomFormatDlg::IDC_ADD)->click();
    EXPECT_EQ(ListedIds(members), (std::vector<int>{10, 20, 30}));
    EXPECT_FALSE(Button(dialog.get(), CCustomFormatDlg::IDC_ADD)->isEnabled());
    EXPECT_EQ(ItemOf(available, 10), nullptr);

    // A double-click takes 20 back out, into its place among the others.
    QListWidgetItem* twenty = ItemOf(members, 20);
    DoubleClick(members, twenty);
    EXPECT_EQ(ListedIds(members), (std::vector<int>{10, 30}));
    const std::vector<int> back = ListedIds(available);
    EXPECT_EQ(back[0], 20);
    EXPECT_EQ(back[1], 25);

    Button(dialog.get(), IDOK)->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(dialog->Groups().size(), 1u);
    EXPECT_EQ(dialog->Groups()[0].formatIds, (std::vector<int>{10, 30}));
}

// With no groups, all three lists are empty. Edit and Remove do nothing when no group is selected,
// and no dialog opens.
TEST_F(CustomFormatDlgTest, NewEditAndRemoveWorkOnTheSelectedGroup) {
    const auto dialog = Open({});
    QListWidget* groups = List(dialog.get(), CCustomFormatDlg::IDC_GROUPS);
    EXPECT_EQ(groups->count(), 0);
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE)->count(), 0);
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_MEMBERS)->count(), 0);
    EXPECT_FALSE(Button(dialog.get(), CCustomFormatDlg::IDC_ADD)->isEnabled());
    Button(dialog.get(), CCustomFormatDlg::IDC_EDIT)->click(); // no group: nothing happens
    Button(dialog.get(), CCustomFormatDlg::IDC_REMOVE)->click();

    // An empty name is refused; the dialog stays until a name comes.
    MessageCatcher messages;
    // The first OK with an empty name raises the "Please input a name." box and leaves the dialog
    // open. The second OK supplies " Stills ", which is kept with its spaces.
    WhenShown<CInputNameDlg>([](CInputNameDlg* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Input a Name");
        Control<QPushButton>(dialog, IDOK)->click();
        EXPECT_TRUE(dialog->isVisible());
        Control<QLineEdit>(dialog, CInputNameDlg::IDC_NAME)->setText(" Stills ");
        Control<QPushButton>(dialog, IDOK)->click();
    });
    Button(dialog.get(), CCustomFormatDlg::IDC_NEW)->click();
    EXPECT_EQ(messages.texts, QStringList{"Please input a name."});
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->item(0)->text(), " Stills "); // as typed
    EXPECT_EQ(groups->currentRow(), 0);
    // A new group starts with no members, so the whole catalogue is available.
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE)->count(), catalog_.size());

    AnswerName("Sound");
    Button(dialog.get(), CCustomFormatDlg::IDC_NEW)->click();
    ItemOf(List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE), 1160)->setSelected(true);
    Button(dialog.get(), CCustomFormatDlg::IDC_ADD)->click();

    // Renaming keeps the place and the formats.
    AnswerName("Pictures");
    // A double-click on a group renames it through the name dialog, keeping its row and members.
    DoubleClick(groups, groups->item(0));
    EXPECT_EQ(groups->item(0)->text(), "Pictures");
    EXPECT_EQ(groups->currentRow(), 0);
    groups->setCurrentRow(1);
    EXPECT_EQ(ListedIds(List(dialog.get(), CCustomFormatDlg::IDC_MEMBERS)), std::vector<int>{1160});

    // OK with the still empty group refuses, names it and shows it.
    Button(dialog.get(), IDOK)->click();
    EXPECT_EQ(messages.texts.last(), "Please choose one output format at least for \"Pictures\".");
    EXPECT_EQ(messages.icons.back(), QMessageBox::Warning);
    EXPECT_EQ(groups->currentRow(), 0);
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_MEMBERS)->count(), 0);
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // Removing it leaves nothing shown.
    Button(dialog.get(), CCustomFormatDlg::IDC_REMOVE)->click();
    EXPECT_EQ(groups->count(), 1);
    EXPECT_TRUE(groups->selectedItems().isEmpty());
    EXPECT_EQ(List(dialog.get(), CCustomFormatDlg::IDC_AVAILABLE)->count(), 0);
    Button(dialog.get(), IDOK)->click();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(dialog->Groups().size(), 1u);
    EXPECT_EQ(dialog->Groups()[0].name, "Sound");
}

// Edit returns no value on Cancel, whatever was changed. It returns an empty list, not an absent
// one, when OK follows removing every group.
TEST_F(CustomFormatDlgTest, EditHandsBackTheGroupsOnlyOnOk) {
    const std::vector<CustomFormat> groups = {{"Stills", {755, 710}}, {"Sound", {1160}}};
    // Remove acts on the group selected when the dialog opens. Row 0 is then reselected and all
    // its members are taken out.
    const auto changeAll = [](CCustomFormatDlg* dialog) {
        Control<QPushButton>(dialog, CCustomFormatDlg::IDC_REMOVE)->click();
        Control<QListWidget>(dialog, CCustomFormatDlg::IDC_GROUPS)->setCurrentRow(0);
        Control<QListWidget>(dialog, CCustomFormatDlg::IDC_MEMBERS)->selectAll();
        Control<QPushButton>(dialog, CCustomFormatDlg::IDC_TAKE_OUT)->click();
    };
    WhenShown<CCustomFormatDlg>([&](CCustomFormatDlg* dialog) {
        changeAll(dialog);
        Control<QPushButton>(dialog, IDCANCEL)->click();
    });
    EXPECT_FALSE(CCustomFormatDlg::Edit(nullptr, catalog_, groups).has_value());

    // Every group removed: an empty list comes back.
    WhenShown<CCustomFormatDlg>([](CCustomFormatDlg* dialog) {
        // Each pass reselects row 0 before removing, so two passes clear both groups.
        for (int i = 0; i < 2; ++i) {
            Control<QListWidget>(dialog, CCustomFormatDlg::IDC_GROUPS)->setCurrentRow(0);
            Control<QPushButton>(dialog, CCustomFormatDlg::IDC_REMOVE)->click();
        }
        Control<QPushButton>(dialog, IDOK)->click();
    });
    const auto edited = CCustomFormatDlg::Edit(nullptr, catalog_, groups);
    ASSERT_TRUE(edited.has_value());
    EXPECT_TRUE(edited->empty());
}

} // namespace
