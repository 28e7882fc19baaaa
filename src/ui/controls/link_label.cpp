/*
 * Keeps the label's look in step with two flags: hovering_, set by enter and leave events, and
 * visited_, set by a successful Open. Restyle applies them as colour and underline. A left click
 * released inside the label, or Space, Return or Enter, opens Target through OpenTarget with
 * shell_. A failing result becomes a beep and a warning whose text comes from ErrorText. FitToText
 * resizes the label around its text when a target is set.
 */
#include "ui/controls/link_label.h"

#include "platform/shell.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/open_target.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

CLinkLabel::CLinkLabel(QWidget* parent) : CLinkLabel(QString(), parent) {}

CLinkLabel::CLinkLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), shell_(&platform::SystemShell()) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
    // The target is still empty here, so the tooltip shows the text.
    setToolTip(Target());
    Restyle();
}

void CLinkLabel::SetTarget(const QString& target) {
    target_ = target;
    // Only an empty text is replaced; a text given earlier stays, and the target then shows only
    // in the tooltip.
    if (text().isEmpty())
        setText(target);
    setToolTip(Target());
    FitToText();
}

QString CLinkLabel::Target() const {
    return target_.isEmpty() ? text() : target_;
}

QColor CLinkLabel::CurrentColor() const {
    static const QColor kLink(0, 0, 238);
    static const QColor kVisited(85, 26, 139);
    static const QColor kHover(255, 0, 0);
    // Hover wins over visited, so a visited link still turns red under the mouse.
    return hovering_ ? kHover : visited_ ? kVisited : kLink;
}

void CLinkLabel::Restyle() {
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, CurrentColor());
    setPalette(colors);
    QFont face = font();
    face.setUnderline(hovering_);
    setFont(face);
    update();
}

// Measured in the underlined font, which is never narrower.
void CLinkLabel::FitToText() {
    QFont underlined = font();
    underlined.setUnderline(true);
    const QSize text = QFontMetrics(underlined).size(Qt::TextSingleLine, this->text());
    const QMargins margins = contentsMargins();
    QRect area = geometry();
    const QSize wanted(text.width() + margins.left() + margins.right(),
                       text.height() + margins.top() + margins.bottom());
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter)
        area.moveTop(area.center().y() - wanted.height() / 2);
    if (align & Qt::AlignHCenter)
        area.moveLeft(area.center().x() - wanted.width() / 2);
    else if (align & Qt::AlignRight)
        area.moveLeft(area.right() + 1 - wanted.width());
    area.setSize(wanted);
    setGeometry(area);
}

void CLinkLabel::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    Restyle();
    QLabel::enterEvent(event);
}

void CLinkLabel::leaveEvent(QEvent* event) {
    hovering_ = false;
    Restyle();
    QLabel::leaveEvent(event);
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the label, so pressing on it and letting go elsewhere opens
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Open();
    QLabel::mouseReleaseEvent(event);
}

void CLinkLabel::Open() {
    // Hovering is dropped before opening, so after either outcome the label shows its plain or
    // visited colour.
    hovering_ = false;
    const int result = OpenTarget(*shell_, Target());
    if (OpenSucceeded(result)) {
        visited_ = true;
        Restyle();
        return;
    }
    Restyle();
    QApplication::beep();
    QMessageBox::warning(this, QApplication::applicationName(), ErrorText(result));
}

QString CLinkLabel::ErrorText(int code) {
    static const struct {
        int code;
        const char* text;
    } kReasons[] = {
        {0, QT_TR_NOOP("The operating system is out\nof memory or resources.")},
        {2, QT_TR_NOOP("The specified file was not found.")},
        {3, QT_TR_NOOP("The specified path was not found.")},
        {5, QT_TR_NOOP("The operating system denied\naccess to the specified file.")},
        {8, QT_TR_NOOP("There was not enough memory to complete the operation.")},
        {11, QT_TR_NOOP("The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).")},
        {26, QT_TR_NOOP("A sharing violation occurred. ")},
        {27, QT_TR_NOOP("The filename association is\nincomplete or invalid.")},
        {28, QT_TR_NOOP("The DDE transaction could not\nbe completed because the request "
                        "timed out.")},
        {29, QT_TR_NOOP("The DDE transaction failed.")},
        {30, QT_TR_NOOP("The DDE transaction could not\nbe completed because other DDE "
                        "transactions\nwere being processed.")},
        {31, QT_TR_NOOP("There is no application associated\nwith the given filename "
                        "extension.")},
        {32, QT_TR_NOOP("The specified dynamic-link library was not found.")},
    };
    // Starts as the unknown-code text. A code found in the table replaces it with its translated
    // reason; for example, 31 gives the no-association message.
    QString reason = tr("Unknown Error (%1) occurred.").arg(code);
    for (const auto& known : kReasons) {
        if (known.code == code)
            reason = tr(known.text);
    }
    return tr("Unable to open hyperlink:\n\n") + reason;
}

void CLinkLabel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        Open();
        return;
    }
    QLabel::keyPressEvent(event);
}

void CLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The focus frame is painted over the label's own drawing, and only while the label has the
    // focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    MainSkin::PaintFocusFrame(painter, rect());
}
