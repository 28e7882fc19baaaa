#include "platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

namespace platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
// The key most notification servers also give a click on the notification
// itself; GNOME shows no button for it, so the action goes under a key of its
// own as well.
const QString kDefaultKey = QStringLiteral("default");
const QString kActionKey = QStringLiteral("open-output-folder");
// Docks and the Plasma task manager find the entry by its desktop file.
const QString kDesktopEntry = QStringLiteral("quillmore");

// The freedesktop notification service, and the launcher-entry signal that
// KDE Plasma and the common docks read for a progress bar on the taskbar,
// both on the session bus. Calls are sent without waiting: a desktop without
// a notification server simply shows nothing.
class FreedesktopNotifier final : public DesktopNotifier {
    Q_OBJECT

public:
    explicit FreedesktopNotifier(QObject* parent) : DesktopNotifier(parent) {
        bus_.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                     SLOT(OnActionInvoked(uint, QString)));
    }

    void Notify(const QString& title, const QString& body, const QString& actionLabel) override {
        if (!bus_.isConnected())
            return;
        // Until the server has named the one shown, a new one could not replace it.
        if (asking_) {
            waiting_ = {title, body, actionLabel};
            return;
        }
        QDBusMessage call =
            QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
        const QStringList actions =
            actionLabel.isEmpty() ? QStringList()
                                  : QStringList{kDefaultKey, actionLabel, kActionKey, actionLabel};
        const QVariantMap hints{{QStringLiteral("desktop-entry"), kDesktopEntry}};
        call << QStringLiteral("Quillmore") << shownId_ << kDesktopEntry << title << body << actions
             << hints << -1;
        asking_ = true;
        auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
            const QDBusPendingReply<uint> reply = *watcher;
            if (!reply.isError())
                shownId_ = reply.value();
            watcher->deleteLater();
            asking_ = false;
            if (std::exchange(invokedWhileAsking_, 0) == shownId_ && shownId_ != 0)
                emit ActionInvoked();
            if (waiting_.title.isNull())
                return;
            const Notification next = std::exchange(waiting_, {});
            Notify(next.title, next.body, next.actionLabel);
        });
    }

    void ShowProgress(double fraction) override {
        SendLauncherUpdate(
            {{QStringLiteral("progress"), fraction}, {QStringLiteral("progress-visible"), true}});
    }

    void HideProgress() override {
        SendLauncherUpdate({{QStringLiteral("progress-visible"), false}});
    }

private slots:
    // Every notification's action is told to every listener: only ours count.
    void OnActionInvoked(uint id, const QString& key) {
        if (key != kDefaultKey && key != kActionKey)
            return;
        if (asking_) // the answer naming it may come after
            invokedWhileAsking_ = id;
        else if (id == shownId_)
            emit ActionInvoked();
    }

private:
    void SendLauncherUpdate(const QVariantMap& properties) {
        if (!bus_.isConnected())
            return;
        QDBusMessage update = QDBusMessage::createSignal(
            QStringLiteral("/com/canonical/unity/launcherentry/quillmore"),
            QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
        update << QStringLiteral("application://%1.desktop").arg(kDesktopEntry) << properties;
        bus_.send(update);
    }

    struct Notification {
        QString title, body, actionLabel;
    };

    QDBusConnection bus_ = QDBusConnection::sessionBus();
    uint shownId_ = 0; // the notification shown last, replaced by the next
    bool asking_ = false;
    uint invokedWhileAsking_ = 0;
    Notification waiting_; // to be shown once the server answers; a null title when none
};

} // namespace

std::unique_ptr<DesktopNotifier> CreateDesktopNotifier(QObject* parent) {
    return std::make_unique<FreedesktopNotifier>(parent);
}

} // namespace platform

#include "desktop_notifier_linux.moc"
