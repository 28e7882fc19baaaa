#include "ui/controls/wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Scroll bars are sliders too, and they should take the wheel focused or not.
bool TakesWheelOnlyFocused(const QObject* object) {
    return qobject_cast<const QComboBox*>(object) ||
           qobject_cast<const QAbstractSpinBox*>(object) ||
           (qobject_cast<const QAbstractSlider*>(object) &&
            !qobject_cast<const QScrollBar*>(object));
}

// Focus within the control's window, so it holds whether or not that window
// is the active one; a number field's focus sits in its text field.
bool HasFocusInItsWindow(const QWidget& control) {
    const QWidget* focused = control.window()->focusWidget();
    return focused && (focused == &control || control.isAncestorOf(focused));
}

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!TakesWheelOnlyFocused(watched))
            return false;
        auto* control = static_cast<QWidget*>(watched);
        // Qt gives the focus to a wheel-focus control before it sees the wheel;
        // a passing wheel must not take it.
        if (event->type() == QEvent::Polish && control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        if (event->type() != QEvent::Wheel || HasFocusInItsWindow(*control))
            return false;
        PassToThePage(*control, *static_cast<QWheelEvent*>(event));
        event->accept();
        return true;
    }

private:
    // The nearest scrolling area around the control scrolls; with none, the
    // wheel does nothing.
    static void PassToThePage(const QWidget& control, const QWheelEvent& wheel) {
        for (QWidget* up = control.parentWidget(); up; up = up->parentWidget()) {
            if (auto* page = qobject_cast<QAbstractScrollArea*>(up)) {
                QWidget* viewport = page->viewport();
                QWheelEvent passed(viewport->mapFromGlobal(wheel.globalPosition()),
                                   wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                                   wheel.buttons(), wheel.modifiers(), wheel.phase(),
                                   wheel.inverted(), wheel.source(), wheel.pointingDevice());
                QCoreApplication::sendEvent(viewport, &passed);
                return;
            }
        }
    }
};

} // namespace

void GuardWheels() {
    static QPointer<WheelGuard> guard;
    if (!guard && qApp) {
        guard = new WheelGuard(qApp);
        qApp->installEventFilter(guard);
    }
}
