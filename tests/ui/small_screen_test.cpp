#include "desktop_doubles.h"
#include "ui/controls/sort_list.h"
#include "ui/main_dlg.h"

#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The screen of this suite is 1024 x 600, lower than the 950 x 650 face.
class SmallScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
        window_ = std::make_unique<CMainDlg>(shell_);
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    QWidget& Control(int id) { return *window_->findChild<QWidget*>(QString::number(id)); }

    RecordingShell shell_;
    std::unique_ptr<CMainDlg> window_;
};

TEST_F(SmallScreenTest, TheWholeFaceShrinksOntoTheScreen) {
    const QRect room = window_->screen()->availableGeometry();
    ASSERT_EQ(room.size(), QSize(1024, 600));
    EXPECT_TRUE(room.contains(window_->frameGeometry()));
    EXPECT_EQ(window_->height(), room.height()) << "no smaller than it needs to be";
    EXPECT_NEAR(window_->width(), 950.0 * room.height() / 650, 1.0) << "the face keeps its shape";

    // The caption buttons stay at the band's right end, the buttons of the
    // left column in it, the list right of it: each control where the
    // full-size face has it, scaled.
    const qreal scale = window_->height() / 650.0;
    const struct {
        int id;
        QRect full;
    } controls[] = {
        {CMainDlg::CmdAddFiles, {11, 72, 107, 27}},
        {CMainDlg::CmdOptions, {11, 392, 107, 27}},
        {CMainDlg::CmdHomepage, {9, 618, 113, 20}},
        {CMainDlg::CmdHelpButton, {867, 11, 21, 21}},
        {CMainDlg::CmdClose, {918, 11, 21, 21}},
        {CMainDlg::IDC_SOURCE_LIST, {137, 63, 803, 575}},
    };
    for (const auto& control : controls) {
        const QRect placed = Control(control.id).geometry();
        EXPECT_TRUE(window_->rect().contains(placed)) << control.id;
        EXPECT_NEAR(placed.left(), control.full.left() * scale, 1.0) << control.id;
        EXPECT_NEAR(placed.top(), control.full.top() * scale, 1.0) << control.id;
        EXPECT_NEAR(placed.right(), (control.full.right() + 1) * scale, 1.5) << control.id;
        EXPECT_NEAR(placed.bottom(), (control.full.bottom() + 1) * scale, 1.5) << control.id;
    }
}

// The columns shrink with the list: the empty list needs no scroll bar.
TEST_F(SmallScreenTest, TheColumnsShrinkWithTheList) {
    CSortList& list = window_->list();
    EXPECT_LE(list.header()->length(), list.viewport()->width());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

} // namespace
