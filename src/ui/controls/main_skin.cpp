/*
 * Paints the main window's look with QPainter from fixed colours and pixel positions. PaintFace
 * builds the face in layers: frame, field, band, panel, shadow and title, with each later fill
 * covering the earlier ones. Button faces and caption glyphs are drawn on transparent pixmaps from
 * Canvas at the screen's device pixel ratio. WindowIcon draws its own pixmaps at fixed sizes.
 */
#include "ui/controls/main_skin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// These rows and columns lie inside the one-pixel black frame, which is why they start at 1.
constexpr int kTitleBandBottom = 46; // rows 1 to 46
constexpr int kLeftPanelRight = 125; // columns 1 to 125
constexpr int kPanelLine = 126;
const QColor kBandTop(55, 126, 106);
const QColor kBandBottom(39, 76, 66);
const QColor kPanelTop(218, 217, 218);
const QColor kPanelBottom(188, 187, 188);
const QColor kPanelLineColor(96, 96, 96);
const QColor kListField(227, 227, 227);

const char* const kFaceFamily = "Tahoma";

void PaintTitle(QPainter& painter) {
    const QFont font = MainSkin::Face(26, true);
    QPainterPath name;
    name.addText(QPointF(16, 33), font, QStringLiteral("Quillmore"));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 44, 38), 2.5));
    painter.setBrush(Qt::white);
    painter.drawPath(name);
    painter.setPen(Qt::NoPen);
    painter.drawPath(name); // the white over the inner half of the outline
    // Antialiasing serves only the title's curves and is switched off again afterwards.
    painter.setRenderHint(QPainter::Antialiasing, false);
}

QPixmap Canvas(const QSize& size, qreal ratio) {
    // The pixmap has size times ratio device pixels while painters on it work in the logical size;
    // for example, a 16 x 16 glyph at ratio 2 gets 32 x 32 pixels. The transparent fill leaves
    // every unpainted pixel clear.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

void MainSkin::PaintFace(QPainter& painter, const QSize& size) {
    const int width = size.width();
    const int height = size.height();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    // Filling black first and then the field one pixel inside leaves the one-pixel black frame.
    painter.fillRect(QRect(1, 1, width - 2, height - 2), kListField);

    QLinearGradient band(0, 1, 0, kTitleBandBottom);
    band.setColorAt(0, kBandTop);
    band.setColorAt(1, kBandBottom);
    painter.fillRect(QRect(1, 1, width - 2, kTitleBandBottom), band);

    const int panelTop = kTitleBandBottom + 1;
    QLinearGradient panel(0, panelTop, 0, height - 2);
    panel.setColorAt(0, kPanelTop);
    panel.setColorAt(1, kPanelBottom);
    // The panel runs from row 47 to the row above the bottom frame. At a height of 650 that is 650
    // - 1 - 47 = 602 rows, rows 47 to 648.
    painter.fillRect(QRect(1, panelTop, kLeftPanelRight, height - 1 - panelTop), panel);
    painter.fillRect(QRect(kPanelLine, panelTop, 1, height - 1 - panelTop), kPanelLineColor);

    // A short shadow under the band, fading into the panel and the field.
    QLinearGradient shadow(0, panelTop, 0, panelTop + 4);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillRect(QRect(1, panelTop, width - 2, 4), shadow);

    // The title is painted last, so no fill covers it.
    PaintTitle(painter);
}

QPixmap MainSkin::ButtonFace(bool lit, const QSize& size, qreal ratio) {
    QPixmap face = Canvas(size, ratio);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, lit ? QColor(255, 255, 255) : QColor(244, 244, 244));
    fill.setColorAt(1, lit ? QColor(232, 236, 234) : QColor(208, 208, 208));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(140, 140, 140), 1));
    // Offsetting by half a pixel and shrinking by one keeps the one-pixel pen's line on whole
    // pixels inside the pixmap.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), 6, 6);
    return face;
}

QIcon MainSkin::CaptionGlyph(Glyph glyph, qreal ratio) {
    QPixmap pixmap = Canvas(kGlyphSize, ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    switch (glyph) {
    case Glyph::Help: {
        painter.setFont(Face(14, true));
        painter.drawText(QRect(QPoint(0, 0), kGlyphSize), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case Glyph::Minimize:
        painter.drawLine(QPointF(4, 12), QPointF(12, 12));
        break;
    case Glyph::Close:
        painter.drawLine(QPointF(4, 4), QPointF(12, 12));
        painter.drawLine(QPointF(12, 4), QPointF(4, 12));
        break;
    }
    return QIcon(pixmap);
}

QIcon MainSkin::WindowIcon() {
    QIcon icon;
    for (const int side : {16, 32, 48, 64}) {
        QPixmap pixmap(side, side);
        // These pixmaps carry no device pixel ratio; each is one exact size that the icon can
        // choose among.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(kBandTop);
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(QRectF(0, 0, side, side), side / 6.0, side / 6.0);
        painter.setPen(Qt::white);
        // The letter is three quarters of the side: 12 pixels at 16, 48 at 64.
        painter.setFont(Face(side * 3 / 4, true));
        painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("Q"));
        // The painter must be finished before its pixmap is handed to the icon.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QFont MainSkin::Face(int pixelSize, bool bold) {
    QFont font{QLatin1String(kFaceFamily)};
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont MainSkin::DialogFace() {
    // Eight points matches the Tahoma 8 that the dialog-unit conversions are worked out for.
    return QFont(QLatin1String(kFaceFamily), 8);
}

QColor MainSkin::CategoryColor(FormatCategory category) {
    switch (category) {
    case FormatCategory::Device:
        return QColor(0x00, 0x00, 0xAA);
    case FormatCategory::ImageSequence:
    case FormatCategory::ContactSheet: // a picture too
        return QColor(0x00, 0x66, 0x00);
    case FormatCategory::Audio:
        return QColor(0x99, 0x00, 0x00);
    default:
        return QColor(0x00, 0x00, 0x00);
    }
}

void MainSkin::PaintFocusFrame(QPainter& painter, const QRect& frame) {
    // save and restore leave the caller's pen, brush and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));
    // One pixel less each way, because a rectangle drawn with a one-pixel pen covers one more
    // pixel than its width and height.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    // The black dots are laid over the solid white line, so their gaps show white.
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
}
