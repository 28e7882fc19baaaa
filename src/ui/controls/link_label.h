#pragma once

#include <QColor>
#include <QLabel>

namespace platform {
class Shell;
}

// A text that behaves as a hyperlink: coloured as unvisited, visited or under
// the mouse, underlined under the mouse, sized to its text, with the hand
// cursor and its target as tooltip. It takes the focus by Tab, shows it with
// the skin's focus frame, and Enter or Space opens it like a click. A click opens the target; a
// failure beeps and says why.
class CLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit CLinkLabel(QWidget* parent = nullptr);
    CLinkLabel(const QString& text, QWidget* parent = nullptr);

    // Empty: the text is the target. Sets the tooltip and fits the label.
    void SetTarget(const QString& target);
    QString Target() const;
    // The desktop it opens targets with; the system's unless set.
    void SetShell(platform::Shell& shell) { shell_ = &shell; }

    bool IsVisited() const { return visited_; }
    bool IsHovering() const { return hovering_; }
    QColor CurrentColor() const;

    // Opens the target as a click does: visited on success, else the warning.
    void Open();

    // "Unable to open hyperlink:" and the reason for a shell error code.
    static QString ErrorText(int code);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Restyle();
    void FitToText();

    QString target_;
    bool hovering_ = false;
    bool visited_ = false;
    platform::Shell* shell_;
};
