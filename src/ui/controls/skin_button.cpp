/*
 * Paints a push button wholly by hand: an optional flat border, then an icon or a pixmap face,
 * then the text, then the focus frame. Each step draws in the area the step before it left. Lit()
 * and the enabled state choose between the normal and the hover colour, icon or face. The border
 * and the push offset add to the size that ResizeTo gives, so they should be set before faces or
 * icons are set with resizing.
 */
#include "ui/controls/skin_button.h"

#include "ui/controls/main_skin.h"

#include <QPainter>

CSkinButton::CSkinButton(QWidget* parent) : QPushButton(parent) {
    // Both colours start as the palette's button text colour, so a button never given colours
    // still writes in it.
    textColor_ = hoverTextColor_ = palette().color(QPalette::ButtonText);
    setAttribute(Qt::WA_Hover);
}

void CSkinButton::SetTextColors(const QColor& text, const QColor& hoverText) {
    textColor_ = text;
    // An invalid hover colour means the text keeps its colour under the mouse.
    hoverTextColor_ = hoverText.isValid() ? hoverText : text;
    update();
}

void CSkinButton::SetTextOffset(int x, int y) {
    textOffset_ = QPoint(x, y);
    update();
}

void CSkinButton::SetDrawText(bool on) {
    drawText_ = on;
    update();
}

void CSkinButton::SetDrawBorder(bool on) {
    drawBorder_ = on;
    update();
}

void CSkinButton::SetPushOffset(bool on) {
    pushOffset_ = on;
    update();
}

void CSkinButton::SetFaces(const QPixmap& face, const QPixmap& hoverFace, bool resize) {
    face_ = face;
    hoverFace_ = hoverFace;
    // The icons are cleared because DrawImage prefers an icon to a face.
    icon_ = hoverIcon_ = QIcon();
    if (resize)
        ResizeTo(face.deviceIndependentSize().toSize());
    update();
}

void CSkinButton::SetIcons(const QIcon& icon, const QIcon& hoverIcon, const QSize& size,
                           bool resize) {
    icon_ = icon;
    hoverIcon_ = hoverIcon;
    iconSize_ = size;
    if (resize)
        ResizeTo(size);
    update();
}

void CSkinButton::ResizeTo(const QSize& content) {
    // One pixel is added for the push shift and one on each side for the border; for example, a
    // 106 x 26 face with both becomes 109 x 29.
    const int extra = (pushOffset_ ? 1 : 0) + (drawBorder_ ? 2 : 0);
    resize(content + QSize(extra, extra));
}

QSize CSkinButton::sizeHint() const {
    // The hint is the current size, so layouts keep what ResizeTo set.
    return size();
}

void CSkinButton::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CSkinButton::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QPushButton::leaveEvent(event);
}

// Flat: no line until the mouse is over it, raised under the mouse, sunken
// while pressed. The drawing area loses a pixel each side whenever the border
// is on, drawn or not.
QRect CSkinButton::DrawBorder(QPainter& painter, QRect area) const {
    if (!drawBorder_)
        return area;
    const bool pressed = isDown();
    if (hovering_ || pressed) {
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Shadow);
        const QRect edge = area;
        // Raised shows the light edge at the top and left; pressed swaps the two colours so the
        // button looks sunken.
        painter.setPen(pressed ? dark : light);
        painter.drawLine(edge.topLeft(), edge.topRight());
        painter.drawLine(edge.topLeft(), edge.bottomLeft());
        painter.setPen(pressed ? light : dark);
        painter.drawLine(edge.bottomLeft(), edge.bottomRight());
        painter.drawLine(edge.topRight(), edge.bottomRight());
    }
    return area.adjusted(1, 1, -1, -1);
}

void CSkinButton::DrawImage(QPainter& painter, const QRect& area) const {
    const bool lit = Lit() && isEnabled();
    if (!icon_.isNull()) {
        const QIcon& icon = lit && !hoverIcon_.isNull() ? hoverIcon_ : icon_;
        // The icon is centred in the area, rounding down, while a face is drawn from the area's
        // top left.
        const QRect target(area.topLeft() + QPoint((area.width() - iconSize_.width()) / 2,
                                                   (area.height() - iconSize_.height()) / 2),
                           iconSize_);
        icon.paint(&painter, target, Qt::AlignCenter,
                   isEnabled() ? QIcon::Normal : QIcon::Disabled);
    } else if (!face_.isNull()) {
        const QPixmap& face = lit && !hoverFace_.isNull() ? hoverFace_ : face_;
        painter.drawPixmap(area.topLeft(), face);
    }
}

void CSkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect area = DrawBorder(painter, rect());
    if (isDown() && pushOffset_)
        area.translate(1, 1);
    DrawImage(painter, area);
    if (drawText_) {
        painter.setFont(font());
        // Disabled beats lit, so a disabled button never shows the hover colour.
        painter.setPen(!isEnabled() ? palette().color(QPalette::Disabled, QPalette::ButtonText)
                       : Lit()      ? hoverTextColor_
                                    : textColor_);
        painter.drawText(area.translated(textOffset_), Qt::AlignCenter | Qt::TextShowMnemonic,
                         text());
    }
    if (hasFocus())
        MainSkin::PaintFocusFrame(painter, area.adjusted(2, 2, -2, -2));
}
