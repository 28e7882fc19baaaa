#include "ui/controls/work_window.h"

#include "ui/controls/face_drag.h"
#include "ui/controls/screen_place.h"
#include "ui/controls/wheel_guard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

WorkWindow::WorkWindow(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    GuardWheels();
    new FaceDrag(*this);
}

void WorkWindow::Finish() {
    finishing_ = true;
    close();
}

void WorkWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        emit CancelRequested();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

// Closed by hand (Alt+F4, the window manager) while the work goes on: that is
// a Cancel, and the window stays until its owner has stopped.
void WorkWindow::closeEvent(QCloseEvent* event) {
    if (finishing_) {
        event->accept();
        return;
    }
    event->ignore();
    emit CancelRequested();
}

void WorkWindow::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget()) {
        // Centred on its owner, which may reach past a small screen's edge.
        QRect frame = rect().translated(owner->window()->geometry().center() - rect().center());
        if (const QScreen* shown = owner->screen())
            frame = PlaceOnScreen(frame, shown->availableGeometry());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}
