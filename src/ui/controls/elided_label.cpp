/*
 * Shows fullText_ cut in the middle to fit the label's current inner width, and cuts it again
 * whenever the text is set or the label is resized.
 */
#include "ui/controls/elided_label.h"

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // An ignored horizontal size policy, with the zero-width hints below, lets the layout make the
    // label narrower than its text.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void CElidedLabel::SetFullText(const QString& text) {
    fullText_ = text;
    Elide();
}

QSize CElidedLabel::minimumSizeHint() const {
    return {0, QLabel::minimumSizeHint().height()};
}

QSize CElidedLabel::sizeHint() const {
    return {0, QLabel::sizeHint().height()};
}

void CElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Elide();
}

void CElidedLabel::Elide() {
    const QString shown =
        fontMetrics().elidedText(fullText_, Qt::ElideMiddle, contentsRect().width());
    setText(shown);
    // The tooltip is cleared whenever the whole text fits.
    setToolTip(shown == fullText_ ? QString() : fullText_);
}
