#include "platform/shell.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QUrl>

namespace platform {
namespace {

// xdg-open picks the desktop's own opener, and unlike a detached start its
// exit status tells when no program takes the target (3: no method, 4: the
// program failed). It may run as long as the program it starts, so it is
// followed on the event loop, never awaited.
class DesktopShell final : public Shell {
public:
    bool Open(const QString& pathOrUrl) override {
        const QUrl url = pathOrUrl.startsWith(u'/') ? QUrl::fromLocalFile(pathOrUrl)
                                                    : QUrl::fromUserInput(pathOrUrl);
        auto* opener = new QProcess;
        opener->setProgram(QStringLiteral("xdg-open"));
        opener->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString()});
        opener->setProcessChannelMode(QProcess::ForwardedChannels);
        const auto refused = [told = RefusalListener(), pathOrUrl] {
            if (told)
                told(pathOrUrl);
        };
        QObject::connect(opener, &QProcess::finished, [opener, refused](int code) {
            if (code != 0 || opener->exitStatus() != QProcess::NormalExit)
                refused();
            opener->deleteLater();
        });
        QObject::connect(opener, &QProcess::errorOccurred,
                         [opener, refused](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart)
                                 return;
                             refused();
                             opener->deleteLater();
                         });
        opener->start();
        return true;
    }

    // The desktop's file manager selects the file; without one listening on the
    // session bus, or when it refuses, the folder opens instead. The answer is
    // awaited on the event loop, never by blocking it.
    bool ShowInFileManager(const QString& path) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return Shell::ShowInFileManager(path);
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral("/org/freedesktop/FileManager1"),
            QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [this, path, watcher] {
            if (watcher->isError())
                Shell::ShowInFileManager(path);
            watcher->deleteLater();
        });
        return true;
    }
};

} // namespace

Shell& SystemShell() {
    static DesktopShell shell;
    return shell;
}

} // namespace platform
