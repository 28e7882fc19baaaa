/*
 * Tests for the window's small controls: how the sort list compares texts by column kind and sorts
 * model rows while the selection follows, the step spin box's step and its limits, where a window
 * is placed and how far it is shrunk to fit a screen, and the colour combo's entries, tooltips and
 * painting. Most tests run a table of cases through one call each. The pixel tests grab a shown
 * list, or paint a combo entry into an image through its delegate, and then read single pixels.
 */
#include "app/output_format.h"
#include "ui/controls/color_combo.h"
#include "ui/controls/screen_place.h"
#include "ui/controls/sort_list.h"
#include "ui/controls/step_spin.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QPainter>
#include <QStringListModel>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Kind = CSortList::SortKind;

// Cuts a comparison down to -1, 0 or 1, so the table can state the expected order whatever size of
// value CompareTexts returns.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(SortKindTest, ComparesTextsByKind) {
    struct Case {
        Kind kind;
        const char* a;
        const char* b;
        int expected;
    };
    // Worked cases: "229 kbps" is less than "1000 kbps" because the leading numbers are compared;
    // "1 m" equals "1024k" because units ignore case and go up by 1024; "1500" with no unit is
    // larger than 1K (1024); "3T" is 3072G, above 2048G; "90" is 90 s, against 89 s for "1:29";
    // "02/01/2024" reads month first, so it is February 1st and comes after January 2nd.
    const Case cases[] = {
        {Kind::Text, "apple", "banana", -1},
        {Kind::Number, "12.5", "9", 1},
        {Kind::Number, "229 kbps", "1000 kbps", -1},
        {Kind::Number, "", "0", 0},
        {Kind::Number, "44100 Hz*3", "44100 Hz", 0},
        {Kind::Size, "900K", "1M", -1},
        {Kind::Size, "1M", "2G", -1},
        {Kind::Size, "1 m", "1024k", 0},
        {Kind::Size, "3T", "2048G", 1},
        {Kind::Size, "1500", "1K", 1},
        {Kind::Duration, "59:59", "1:00:00", -1},
        {Kind::Duration, "90", "1:29", 1},
        {Kind::Duration, "1:75", "1:59", 0},  // parts after a colon stop at 59
        {Kind::Duration, "-5:30", "0:30", 0}, // a negative first part counts 0
        {Kind::DashDate, "2024-01-31", "2024-02-01", -1},
        {Kind::DashDate, "2024-01", "1999-01-01", 0}, // not a date: equal
        {Kind::SlashDate, "12/31/2023", "01/01/2024", -1},
        {Kind::SlashDate, "02/01/2024", "01/02/2024", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(CSortList::CompareTexts(c.kind, c.a, c.b)), c.expected)
            << c.a << " against " << c.b << " as kind " << static_cast<int>(c.kind);
    }
}

// The texts of column 0, in the model's row order.
QStringList Column(const QAbstractItemModel& model) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

TEST(SortListTest, HeaderClicksSortTheModelRowsAndTheSelectionFollows) {
    QStringListModel sizes({"2G", "900K", "1M", "5K"});
    CSortList list;
    list.setModel(&sizes);
    list.SetSortKind(0, Kind::Size);
    // Row 2 holds "1M", which must stay selected wherever the sorting moves it.
    list.selectionModel()->select(sizes.index(2, 0), QItemSelectionModel::Select);

    // As sizes, 5K < 900K < 1M < 2G, while the input order was 2G, 900K, 1M, 5K; a second call on
    // the same column reverses the order.
    list.SortByColumn(0);
    EXPECT_EQ(Column(sizes), (QStringList{"5K", "900K", "1M", "2G"}));
    EXPECT_EQ(list.currentSortOrder(), Qt::AscendingOrder);
    ASSERT_EQ(list.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list.selectionModel()->selectedRows().first().data().toString(), "1M");

    list.SortByColumn(0);
    EXPECT_EQ(Column(sizes), (QStringList{"2G", "1M", "900K", "5K"}));
    EXPECT_EQ(list.selectionModel()->selectedRows().first().data().toString(), "1M");
}

TEST(SortListTest, IgnoresKindsBeyondItsColumnsAndStartsWithText) {
    CSortList list;
    // Column 100 lies past the last column, so the call has no effect, and 99 shows that untouched
    // columns keep Text.
    list.SetSortKind(100, Kind::Number);
    EXPECT_EQ(list.sortKind(100), Kind::Text);
    EXPECT_EQ(list.sortKind(99), Kind::Text);
    QStringListModel numbers({"10", "9"});
    list.setModel(&numbers);
    // Compared as text, "1" sorts before "9", which would not hold for numbers.
    list.SortByColumn(0); // as text, "10" comes first
    EXPECT_EQ(Column(numbers), (QStringList{"10", "9"}));
}

TEST(StepSpinTest, MovesByItsStepOncePerRequest) {
    CStepSpin spin;
    spin.setRange(0, 100);
    ASSERT_TRUE(spin.SetStep(2));
    struct Case {
        const char* name;
        std::function<void(CStepSpin&)> act;
        int expected;
    };
    // From 10 with step 2, each request moves exactly one step; Page Up and Page Down also move
    // one step, not a page.
    const Case cases[] = {
        {"up", [](CStepSpin& s) { s.stepUp(); }, 12},
        {"down", [](CStepSpin& s) { s.stepDown(); }, 8},
        {"up arrow key", [](CStepSpin& s) { QTest::keyClick(&s, Qt::Key_Up); }, 12},
        {"page up", [](CStepSpin& s) { QTest::keyClick(&s, Qt::Key_PageUp); }, 12},
        {"page down", [](CStepSpin& s) { QTest::keyClick(&s, Qt::Key_PageDown); }, 8},
    };
    for (const Case& c : cases) {
        spin.setValue(10);
        c.act(spin);
        EXPECT_EQ(spin.value(), c.expected) << c.name;
    }
}

TEST(StepSpinTest, RefusesAStepNotSmallerThanItsRange) {
    CStepSpin spin;
    spin.setRange(0, 100);
    EXPECT_EQ(spin.Step(), 1);
    ASSERT_TRUE(spin.SetStep(2));
    // A step must be at least 1 and less than the range's span of 100: 99 passes, while 100 and 0
    // are refused and leave the step at 2.
    EXPECT_FALSE(spin.SetStep(100));
    EXPECT_FALSE(spin.SetStep(0));
    EXPECT_EQ(spin.Step(), 2);
    EXPECT_TRUE(spin.SetStep(99));
}

TEST(PlaceOnScreenTest, MovesAWindowWhollyOntoTheScreenOrKeepsItsTopLeftThere) {
    const struct {
        const char* what;
        QRect available, frame;
        // Worked cases: a frame taller than the screen gets its top at the available top (0, or 30
        // below a panel) and keeps its left; off the bottom right it moves to 1366-950=416 and
        // 768-650=118; past the screens it moves to 1024-746=278 and 600-552=48.
        QPoint placed;
    } cases[] = {
        {"fits where it is", {0, 0, 1600, 1000}, {325, 175, 950, 650}, {325, 175}},
        {"centred on a low screen", {0, 0, 1024, 600}, {37, -25, 950, 650}, {37, 0}},
        {"below a top panel", {0, 30, 1024, 570}, {37, -25, 950, 650}, {37, 30}},
        {"off the bottom right", {0, 0, 1366, 768}, {800, 500, 950, 650}, {416, 118}},
        {"off the left, second screen", {1920, 0, 1600, 1000}, {1800, 100, 950, 650}, {1920, 100}},
        {"wider and taller than the screen", {0, 0, 800, 480}, {-75, -85, 950, 650}, {0, 0}},
        {"stored place beyond the screens", {0, 0, 1024, 600}, {3000, 2000, 746, 552}, {278, 48}},
    };
    for (const auto& c : cases) {
        const QRect placed = PlaceOnScreen(c.frame, c.available);
        EXPECT_EQ(placed, QRect(c.placed, c.frame.size())) << c.what;
    }
}

// The current row of the focused list has a frame of black dots round it,
// selected or not; without the focus it has none.
TEST(SortListTest, TheFocusedListFramesItsCurrentRow) {
    QStringListModel names({"a", "b", "c"});
    CSortList list;
    list.setModel(&names);
    list.resize(240, 120);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    // The second row, whose top edge the dotted frame runs along.
    const QRect row = list.visualRect(names.index(1, 0));
    // The black pixels along the row's top edge.
    const auto framed = [&] {
        // A fresh grab on each call, so every check sees the view as it is painted now.
        const QImage shot = list.viewport()->grab().toImage();
        int black = 0;
        for (int x = 0; x < shot.width(); ++x)
            black += shot.pixelColor(x, row.top()) == Qt::black ? 1 : 0;
        return black;
    };
    // Every third pixel of the dotted line, along the whole row.
    const int dots = list.header()->length() / 3;
    list.setCurrentIndex(names.index(1, 0));
    EXPECT_GE(framed(), dots) << "selected";
    list.selectionModel()->clearSelection();
    EXPECT_GE(framed(), dots) << "not selected";
    list.clearFocus();
    EXPECT_EQ(framed(), 0) << "without the focus";
}

TEST(FittingScaleTest, ShrinksAWindowOnlyWhereTheScreenIsSmaller) {
    const struct {
        QSize available;
        qreal scale;
    } cases[] = {
        {{1600, 1000}, 1.0},       {{950, 650}, 1.0},  {{1024, 600}, 600.0 / 650},
        {{800, 600}, 800.0 / 950}, {{1280, 520}, 0.8}, {{0, 0}, 1.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(FittingScale({950, 650}, c.available), c.scale)
            << c.available.width() << "x" << c.available.height();
    }
}

TEST(ColorComboTest, KeepsEachEntrysColoursAndFormat) {
    CColorCombo combo;
    OutputFormat jpg;
    EXPECT_EQ(combo.AddEntry(" to JPG", QColor(0, 0x66, 0), Qt::white), 0);
    EXPECT_EQ(combo.AddEntry(" to MP3", QColor(0x99, 0, 0), Qt::white), 1);
    // Inserting at 1 moves " to MP3" to index 2.
    EXPECT_EQ(combo.InsertEntry(1, " to group", QColor(0x88, 0, 0x88), Qt::yellow), 1);
    combo.SetFormat(0, &jpg);

    EXPECT_EQ(combo.itemText(2), " to MP3");
    EXPECT_EQ(combo.TextColor(2), QColor(0x99, 0, 0));
    EXPECT_EQ(combo.BackgroundColor(1), QColor(Qt::yellow));
    EXPECT_EQ(combo.Format(0), &jpg);
    // Entry 1 was given no format, and -1 is not an entry; both give nullptr.
    EXPECT_EQ(combo.Format(1), nullptr);
    EXPECT_EQ(combo.Format(-1), nullptr);

    // Deleting entry 0 takes its format with it; the entry without a format moves up to index 0.
    combo.DeleteEntry(0);
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.Format(0), nullptr);
}

// The colour at the middle of the entry's left edge, inside the text inset.
QColor PaintedBackground(CColorCombo& combo, int entry, bool selected) {
    QImage image(200, 20, QImage::Format_RGB32);
    // Filled black first, so the pixel read afterwards shows only what the delegate painted.
    image.fill(Qt::black);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(combo.view());
    option.rect = image.rect();
    option.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
    option.widget = combo.view();
    combo.itemDelegate()->paint(&painter, option, combo.model()->index(entry, 0));
    painter.end();
    return image.pixelColor(1, 10);
}

// An entry cut short by the list's width tells its whole text in its
// tooltip; an entry that cannot be chosen tells why instead.
TEST(ColorComboTest, AnEntryCutShortTellsItsWholeText) {
    CColorCombo combo;
    combo.AddEntry(" to AAC for iPod/iPhone/iPad/iTunes/DSi (*.m4a)", Qt::black, Qt::white);
    combo.AddEntry(" to 3GP for phones (*.3gp)", Qt::black, Qt::white);
    combo.SetUnavailable(1, "The engine has no encoder for any codec of 3GP.");
    combo.show();
    // Hides any shown tooltip first, so the text read back belongs to this entry; the 100-pixel
    // rectangle is narrower than the long entry's text.
    const auto tip = [&combo](int entry) {
        QToolTip::hideText();
        QStyleOptionViewItem option;
        option.initFrom(combo.view());
        option.rect = QRect(0, 0, 100, 20);
        option.widget = combo.view();
        QHelpEvent help(QEvent::ToolTip, QPoint(10, 10), combo.mapToGlobal(QPoint(10, 10)));
        combo.itemDelegate()->helpEvent(&help, combo.view(), option,
                                        combo.model()->index(entry, 0));
        return QToolTip::text();
    };
    // The tooltip holds the text without its leading space.
    EXPECT_EQ(tip(0), "to AAC for iPod/iPhone/iPad/iTunes/DSi (*.m4a)");
    EXPECT_EQ(tip(1), "The engine has no encoder for any codec of 3GP.");
}

TEST(ColorComboTest, DrawsEntriesInTheirColoursUnlessSelected) {
    CColorCombo combo;
    combo.AddEntry(" to AVI", Qt::black, QColor(0xEE, 0xFF, 0xEE));
    // Unselected, the entry's own background is painted; selected, the view palette's Highlight
    // replaces it.
    EXPECT_EQ(PaintedBackground(combo, 0, false), QColor(0xEE, 0xFF, 0xEE));
    EXPECT_EQ(PaintedBackground(combo, 0, true),
              combo.view()->palette().color(QPalette::Highlight));
}

} // namespace
