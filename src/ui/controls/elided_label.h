#pragma once

#include <QLabel>

// One line of text that never widens its window: a text longer than the room
// it has is cut in the middle ("/home/anna/…/Friends/"), and shown whole as
// the tooltip.
class CElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit CElidedLabel(QWidget* parent = nullptr);

    void SetFullText(const QString& text);
    QString FullText() const { return fullText_; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Elide();

    QString fullText_;
};
