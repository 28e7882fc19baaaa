#pragma once

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// What the desktop shows of the program while its window may be out of sight:
// a notification, and a progress bar on the program's taskbar entry. One
// implementation per system; where the desktop offers neither, both do
// nothing.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows a notification, in the place of the one shown before. With an
    // actionLabel, the notification offers that one action, as a button and as
    // a click on it; choosing it emits ActionInvoked.
    virtual void Notify(const QString& title, const QString& body, const QString& actionLabel) = 0;
    // The taskbar entry's progress bar, fraction from 0 to 1.
    virtual void ShowProgress(double fraction) = 0;
    virtual void HideProgress() = 0;

signals:
    void ActionInvoked();
};

std::unique_ptr<DesktopNotifier> CreateDesktopNotifier(QObject* parent = nullptr);

} // namespace platform
