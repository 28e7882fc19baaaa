/*
 * Sorts a tree view's model rows in place when a header section is clicked, and also aligns,
 * tooltips and decorates the list. SortByColumn orders row numbers with a stable sort whose
 * comparisons go through CompareCells. CompareCells compares numeric sort-role values, or passes
 * display texts to CompareTexts and its parsers for numbers, sizes, durations and dates.
 * ArrangeRows then moves the model's rows into that order. The cell delegate and the header read
 * the list's alignment array by reference, so SetColumnAlignment takes effect at their next paint.
 */
#include "ui/controls/sort_list.h"

#include "ui/controls/main_skin.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace {

// The decimal number a text starts with, after blanks; 0 when it starts with
// none. Read the same in every locale. *rest is the text after the number.
double LeadingNumber(const QString& text, QString* rest = nullptr) {
    // Blanks are skipped first, so a sign must sit directly before the digits: "  -3" gives -3,
    // but "- 3" gives 0 with rest " 3".
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace())
        ++start;
    qsizetype end = start;
    if (end < text.size() && (text.at(end) == u'-' || text.at(end) == u'+'))
        ++end;
    bool point = false;
    // std::exchange lets the first '.' through and marks it, and a second '.' stops the scan, so
    // "1.2.3" reads 1.2 with rest ".3". No exponent is read: "1e3" gives 1 with rest "e3".
    while (end < text.size() &&
           (text.at(end).isDigit() || (text.at(end) == u'.' && !std::exchange(point, true))))
        ++end;
    if (rest)
        *rest = text.mid(end);
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

double SizeValue(const QString& text) {
    QString rest;
    double value = LeadingNumber(text, &rest);
    rest = rest.trimmed();
    // The unit is the first non-blank character after the number, in either case, so "1.5 kB" and
    // "1.5K" both give 1.5 × 1024 = 1536. Any other character, or none, leaves the plain number.
    const QChar unit = rest.isEmpty() ? QChar() : rest.at(0).toUpper();
    const char* const units = "KMGT";
    // power is the unit's place in "KMGT": "2 G" matches at power 3 and gives 2 × 1024³ =
    // 2147483648.
    for (int power = 1; power <= 4; ++power) {
        if (unit == QLatin1Char(units[power - 1]))
            return value * std::pow(1024.0, power);
    }
    return value;
}

// h:m:s, m:s or s as seconds: the first part counts 0 when negative, each part
// after a colon is held between 0 and 59.
double DurationSeconds(const QString& text) {
    // For example, "1:02:03" gives (1 × 60 + 2) × 60 + 3 = 3723, and "-5:10" gives 0 × 60 + 10 =
    // 10.
    const QStringList parts = text.split(u':');
    double total = std::max(0.0, LeadingNumber(parts.first()));
    // Only the first three parts are read, so "1:2:3:4" equals "1:2:3".
    for (qsizetype i = 1; i < std::min<qsizetype>(parts.size(), 3); ++i)
        total = total * 60 + std::clamp(LeadingNumber(parts[i]), 0.0, 59.0);
    return total;
}

// The three numbers of a date joined by separator; false without two separators.
bool DateParts(const QString& text, QChar separator, std::array<double, 3>* parts) {
    const QStringList pieces = text.split(separator);
    // Pieces past the third are ignored, and a piece with no leading number counts 0.
    if (pieces.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        (*parts)[i] = LeadingNumber(pieces[i]);
    return true;
}

int CompareNumbers(double a, double b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Dates compare by their parts in the given order; equal when either is no date.
int CompareDates(const QString& a, const QString& b, QChar separator,
                 const std::array<int, 3>& order) {
    std::array<double, 3> first{}, second{};
    if (!DateParts(a, separator, &first) || !DateParts(b, separator, &second))
        return 0;
    // order lists piece indices from most to least significant. With {2, 0, 1}, "03/15/2024"
    // against "12/01/2023" is decided by 2024 against 2023, so it sorts after.
    for (int part : order) {
        if (const int result = CompareNumbers(first[part], second[part]))
            return result;
    }
    return 0;
}

// Cells aligned by their column, as the list's columns are.
class AlignedCellsDelegate final : public QStyledItemDelegate {
public:
    // Holds a reference to the list's alignment array, not a copy, so alignments set later are
    // used at the next paint.
    AlignedCellsDelegate(const std::array<Qt::Alignment, CSortList::kMaxColumns>& alignments,
                         QObject* parent)
        : QStyledItemDelegate(parent), alignments_(alignments) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Columns at or past kMaxColumns keep the style's own alignment.
        if (index.column() < CSortList::kMaxColumns)
            option->displayAlignment = alignments_[index.column()] | Qt::AlignVCenter;
    }

private:
    const std::array<Qt::Alignment, CSortList::kMaxColumns>& alignments_;
};

// Headers aligned as their columns' cells.
class AlignedHeader final : public QHeaderView {
public:
    AlignedHeader(const std::array<Qt::Alignment, CSortList::kMaxColumns>& alignments,
                  QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), alignments_(alignments) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        if (logicalIndex >= 0 && logicalIndex < CSortList::kMaxColumns)
            option->textAlignment = alignments_[logicalIndex] | Qt::AlignVCenter;
    }

private:
    const std::array<Qt::Alignment, CSortList::kMaxColumns>& alignments_;
};

} // namespace

CSortList::CSortList(QWidget* parent) : QTreeView(parent) {
    // Filled before the delegate and header are made, because both read this array when they
    // paint.
    alignments_.fill(Qt::AlignLeft);
    setItemDelegate(new AlignedCellsDelegate(alignments_, this));
    setHeader(new AlignedHeader(alignments_, this));
    // The selection stays as visible when the list has no focus.
    QPalette colors = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colors.setColor(QPalette::Inactive, role, colors.color(QPalette::Active, role));
    setPalette(colors);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setSectionsClickable(true);
    // The indicator stays hidden until the first SortByColumn, so an unsorted list shows no arrow.
    // Sorting is done through sectionClicked, not by the view's own sorting.
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &CSortList::SortByColumn);
}

void CSortList::SetSortKind(int column, SortKind kind) {
    if (column >= 0 && column < kMaxColumns)
        sortKinds_[column] = kind;
}

void CSortList::SetColumnAlignment(int column, Qt::Alignment alignment) {
    if (column >= 0 && column < kMaxColumns)
        alignments_[column] = alignment;
    header()->viewport()->update();
}

void CSortList::SetEmptyHint(const QString& hint) {
    emptyHint_ = hint;
    viewport()->update();
}

// A status or name cut off by its column can still be read whole.
bool CSortList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    QVariant tip = index.data(Qt::ToolTipRole);
    // A cell with no tooltip role shows its display text. An empty text, or a point over no row
    // (an invalid index), hides any tooltip already shown.
    if (!tip.isValid())
        tip = index.data(Qt::DisplayRole);
    if (tip.toString().isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip.toString(), viewport(), visualRect(index));
    // The event is consumed in every case, so the view's own tooltip handling does not also run.
    return true;
}

void CSortList::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    if (hasFocus() && index.row() == currentIndex().row()) {
        // The header length minus its offset is where the last column ends on screen after
        // horizontal scrolling. The frame stops there or at the viewport edge, whichever is
        // nearer: sections 500 wide, scrolled by 100, in a 300-wide viewport give min(400, 300) =
        // 300.
        const int width = std::min(header()->length() - header()->offset(), viewport()->width());
        MainSkin::PaintFocusFrame(*painter, QRect(0, option.rect.y(), width, option.rect.height()));
    }
}

void CSortList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    // The hint is drawn over the rows only when one is set and the list has no model or no rows.
    if (emptyHint_.isEmpty() || (model() && model()->rowCount() > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter | Qt::TextWordWrap, emptyHint_);
}

CSortList::SortKind CSortList::sortKind(int column) const {
    // Out-of-range columns, negative ones included, sort as Text.
    return column >= 0 && column < kMaxColumns ? sortKinds_[column] : SortKind::Text;
}

int CSortList::CompareTexts(SortKind kind, const QString& a, const QString& b) {
    switch (kind) {
    case SortKind::Text:
        return QString::localeAwareCompare(a, b);
    case SortKind::Number:
        return CompareNumbers(LeadingNumber(a), LeadingNumber(b));
    case SortKind::Size:
        return CompareNumbers(SizeValue(a), SizeValue(b));
    case SortKind::DashDate:
        // DashDate compares pieces left to right. SlashDate compares the third piece, then the
        // first, then the second.
        return CompareDates(a, b, u'-', {0, 1, 2});
    case SortKind::SlashDate:
        return CompareDates(a, b, u'/', {2, 0, 1});
    case SortKind::Duration:
        return CompareNumbers(DurationSeconds(a), DurationSeconds(b));
    }
    // Reached only for a value outside the enumeration.
    return 0;
}

int CSortList::CompareCells(int column, const QModelIndex& a, const QModelIndex& b) const {
    const SortKind kind = sortKind(column);
    const QVariant first = a.data(sortValueRole_);
    const QVariant second = b.data(sortValueRole_);
    // A numeric sort value is used only for non-Text kinds, and only when both rows have one. If
    // either row lacks it, both fall back to parsing their display texts.
    if (kind != SortKind::Text && first.isValid() && second.isValid())
        return CompareNumbers(first.toDouble(), second.toDouble());
    return CompareTexts(kind, a.data().toString(), b.data().toString());
}

void CSortList::SortByColumn(int column) {
    QAbstractItemModel* rows = model();
    if (!rows || column < 0 || column >= rows->columnCount())
        return;
    // sortColumn_ starts at -1, so the first click on any column sorts ascending. A click on the
    // current column flips its direction.
    if (column == sortColumn_) {
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        sortColumn_ = column;
        sortOrder_ = Qt::AscendingOrder;
    }
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(sortColumn_, sortOrder_);

    std::vector<int> order(rows->rowCount());
    std::iota(order.begin(), order.end(), 0);
    const int sign = sortOrder_ == Qt::AscendingOrder ? 1 : -1;
    // Row numbers are sorted, not rows. With sign -1, equal cells still give 0 and so never
    // compare less, so the stable sort keeps their current order in both directions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sign * CompareCells(column, rows->index(a, column), rows->index(b, column)) < 0;
    });
    ArrangeRows(order);
}

// Moves the rows one by one into the given order of their old positions, so
// selections and the current row travel with them.
void CSortList::ArrangeRows(const std::vector<int>& order) {
    QAbstractItemModel* rows = model();
    std::vector<int> current(order.size()); // old position of the row now at each place
    std::iota(current.begin(), current.end(), 0);
    for (int place = 0; place < static_cast<int>(order.size()); ++place) {
        // Places before place are already settled, so the search starts at place. The wanted old
        // row is always found at or after it, because current stays a permutation of 0 to n-1.
        const auto found = std::find(current.begin() + place, current.end(), order[place]);
        const int from = static_cast<int>(found - current.begin());
        if (from == place)
            continue;
        // from is always after place here, and the model inserts the row at place. A refused move
        // stops the arrangement, and the places already filled stay moved.
        if (!rows->moveRow(QModelIndex(), from, QModelIndex(), place))
            return;
        // Mirrors the model move: the entry at found goes to place, and those between shift one
        // place down. For example, with order {2,0,1}, place 0 finds old row 2 at position 2, and
        // one move gives current {2,0,1}; places 1 and 2 are then already right.
        std::rotate(current.begin() + place, found, found + 1);
    }
}
