#include "ui/controls/color_combo.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>

namespace {

constexpr int kFormatRole = Qt::UserRole;
constexpr int kTextInset = 2;

// Entries drawn by their own colours: the highlight colours when selected, the
// entry's otherwise. Text on one line, two pixels in, "&" shown as it is, cut
// short with an ellipsis where the list is too narrow.
class ColorEntryDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight()
                                                : index.data(Qt::BackgroundRole).value<QColor>());
        painter->setPen(selected ? palette.color(QPalette::HighlightedText)
                                 : index.data(Qt::ForegroundRole).value<QColor>());
        painter->setFont(option.font);
        const QRect textRect = option.rect.adjusted(kTextInset, 0, -kTextInset, 0);
        const QString text = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                                           Qt::ElideRight, textRect.width());
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        if (option.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(option);
            focus.backgroundColor = palette.color(QPalette::Highlight);
            option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                                  option.widget);
        }
        painter->restore();
    }

    // An entry cut short tells its whole text; one with a tooltip of its own
    // (why it cannot be chosen) tells that.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool cut =
            option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 2 * kTextInset;
        if (event->type() != QEvent::ToolTip || !cut || index.data(Qt::ToolTipRole).isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QToolTip::showText(event->globalPos(), text.trimmed(), view, option.rect);
        return true;
    }

    // Every entry has the same height: one line of text and a little air.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(option.fontMetrics.height() + 4);
        return size;
    }
};

} // namespace

CColorCombo::CColorCombo(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new ColorEntryDelegate(this));
    // The list drops below the box (or above it), on the screen, scrolled to the
    // chosen entry; a style that lays the list over the box from its first
    // entry would push a long list's top off the screen.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

int CColorCombo::AddEntry(const QString& text, const QColor& textColor, const QColor& background) {
    return InsertEntry(count(), text, textColor, background);
}

int CColorCombo::InsertEntry(int position, const QString& text, const QColor& textColor,
                             const QColor& background) {
    position = std::clamp(position, 0, count());
    insertItem(position, text);
    setItemData(position, textColor, Qt::ForegroundRole);
    setItemData(position, background, Qt::BackgroundRole);
    return position;
}

void CColorCombo::DeleteEntry(int position) {
    removeItem(position);
}

OutputFormat* CColorCombo::Format(int position) const {
    return static_cast<OutputFormat*>(itemData(position, kFormatRole).value<void*>());
}

void CColorCombo::SetFormat(int position, OutputFormat* format) {
    if (position >= 0 && position < count())
        setItemData(position, QVariant::fromValue(static_cast<void*>(format)), kFormatRole);
}

void CColorCombo::SetUnavailable(int position, const QString& reason) {
    const auto* entries = qobject_cast<QStandardItemModel*>(model());
    if (QStandardItem* entry = entries ? entries->item(position) : nullptr)
        entry->setEnabled(false);
    setItemData(position, reason, Qt::ToolTipRole);
    setItemData(position, palette().color(QPalette::Disabled, QPalette::Text), Qt::ForegroundRole);
}

QColor CColorCombo::TextColor(int position) const {
    return itemData(position, Qt::ForegroundRole).value<QColor>();
}

QColor CColorCombo::BackgroundColor(int position) const {
    return itemData(position, Qt::BackgroundRole).value<QColor>();
}

void CColorCombo::SetDroppedWidth(int pixels) {
    view()->setMinimumWidth(pixels);
}

// The closed box shows the whole chosen entry in its own text colour, as in the
// list, over as many lines as its height holds: it is narrower than most
// entries.
void CColorCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QColor color = TextColor(currentIndex());
    painter.setPen(isEnabled() && color.isValid()
                       ? color
                       : palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                         QPalette::ButtonText));
    painter.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     currentText().trimmed());
}

QRect CColorCombo::TextRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this)
        .adjusted(kTextInset, 0, -kTextInset, 0);
}
