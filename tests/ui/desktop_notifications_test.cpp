// The desktop told of batches, on a desktop of the test's own (an X server, a
// private session bus and Debian's dunst as the notification server: see
// support/desktop_session.sh): the notification as dunst shows it, its action
// as dunst invokes it, and the taskbar progress as a listener on the bus sees it.
#include "app/convert_settings.h"
#include "desktop_doubles.h"
#include "media/add_source_file.h"
#include "media/media_probe.h"
#include "platform/desktop_notifier.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"
#include "ui/main_dlg.h"
#include "ui/progress_dlg.h"

#include <QDBusConnection>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMilliseconds = 10000;

// What dunst's own command answers, as text.
QString Dunst(const QStringList& arguments) {
    QProcess dunstctl;
    dunstctl.start(QStringLiteral("dunstctl"), arguments);
    dunstctl.waitForFinished();
    return QString::fromUtf8(dunstctl.readAllStandardOutput()).trimmed();
}

int DisplayedCount() {
    return Dunst({"count", "displayed"}).toInt();
}

// The summaries and bodies of the notifications dunst has closed, newest first.
QStringList History() {
    QStringList texts;
    const QJsonArray data =
        QJsonDocument::fromJson(Dunst({"history"}).toUtf8())["data"].toArray().first().toArray();
    for (const QJsonValue& notification : data) {
        texts.append(notification["summary"]["data"].toString() + ": " +
                     notification["body"]["data"].toString());
    }
    return texts;
}

// The launcher-entry signals on the bus, heard on a connection of its own as a
// dock hears them.
class LauncherListener : public QObject {
    Q_OBJECT

public:
    LauncherListener() {
        bus_.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                     QStringLiteral("Update"), this, SLOT(OnUpdate(QString, QVariantMap)));
    }
    ~LauncherListener() override { QDBusConnection::disconnectFromBus(kName); }

    QStringList heard; // "uri visible progress" each
    bool Hears(const QString& update) const { return heard.contains(update); }

private slots:
    void OnUpdate(const QString& uri, const QVariantMap& properties) {
        heard.append(
            QStringLiteral("%1 %2 %3")
                .arg(uri, properties.value("progress-visible").toBool() ? "visible" : "hidden",
                     properties.contains("progress") ? properties.value("progress").toString()
                                                     : "-"));
    }

private:
    static inline const QString kName = QStringLiteral("launcher-listener");
    QDBusConnection bus_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kName);
};

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus";
        Dunst({"close-all"});
        ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 0; }));
    }
};

TEST_F(DesktopNotificationsTest, TheServerShowsTheNotificationAndInvokesItsAction) {
    const std::unique_ptr<platform::DesktopNotifier> notifier = platform::CreateDesktopNotifier();
    int invoked = 0;
    QObject::connect(notifier.get(), &platform::DesktopNotifier::ActionInvoked,
                     [&invoked] { ++invoked; });
    notifier->Notify("First", "shown first", "Open Output Folder");
    ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 1; }, kWaitMilliseconds));
    // A second one takes the place of the first.
    notifier->Notify("Conversion finished", "12 conversions done, 1 failed", "Open Output Folder");
    QTest::qWait(500);
    EXPECT_EQ(DisplayedCount(), 1);
    Dunst({"action"}); // as a click on it
    ASSERT_TRUE(QTest::qWaitFor([&invoked] { return invoked == 1; }, kWaitMilliseconds));
    Dunst({"close-all"});
    ASSERT_TRUE(QTest::qWaitFor([] { return !History().isEmpty(); }));
    EXPECT_EQ(History().first(), "Conversion finished: 12 conversions done, 1 failed");
    EXPECT_FALSE(History().contains("First: shown first"));
}

TEST_F(DesktopNotificationsTest, TheTaskbarEntryShowsAndHidesProgress) {
    LauncherListener listener;
    const std::unique_ptr<platform::DesktopNotifier> notifier = platform::CreateDesktopNotifier();
    notifier->ShowProgress(0.25);
    notifier->HideProgress();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.heard.size() == 2; }, kWaitMilliseconds));
    EXPECT_EQ(listener.heard, QStringList({"application://quillmore.desktop visible 0.25",
                                           "application://quillmore.desktop hidden -"}));
}

class WindowNotificationsTest : public DesktopNotificationsTest {
protected:
    void SetUp() override {
        DesktopNotificationsTest::SetUp();
        QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
        ASSERT_TRUE(dir_.isValid());
        QString error;
        ASSERT_TRUE(MakeClip(
            dir_.path(), "clip.mp4",
            {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "1", "-c:v", "mpeg4"},
            &error))
            << error.toStdString();
        QFile notMedia(dir_.filePath("notes.mp4"));
        ASSERT_TRUE(notMedia.open(QIODevice::WriteOnly));
        notMedia.write("not a video");
        notMedia.close();
        window_ = std::make_unique<CMainDlg>(shell_);
        window_->settings().DestOutputFolderOpt = OutputFolder::Specified;
        window_->settings().DestSpecifiedFolder = dir_.filePath("out");
        window_->settings().BrowseOutputFolder = false;
        window_->show();
        const MediaProbe probe = MediaProbe::Choose(window_->tools());
        ASSERT_TRUE(QFile::copy(dir_.filePath("clip.mp4"), dir_.filePath("second.mp4")));
        for (const char* name : {"clip.mp4", "second.mp4"})
            ASSERT_GE(AddSourceFile(window_->model(), dir_.filePath(name), probe, 1), 0);
    }

    // Converts the list and waits for the end, the person looking at the
    // window or gone to another program's once the batch started.
    void Convert(bool looking) {
        QApplication::setActiveWindow(window_.get());
        window_->findChild<QPushButton*>("32787")->click();
        if (!looking) {
            // The progress window comes up active; then the person goes.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return QApplication::activeWindow() == window_->findChild<CProgressDlg*>();
            }));
            QApplication::setActiveWindow(nullptr);
        }
        // A batch with a failure tells it in a message at its end, answered here.
        failureMessages_ = MessagesOf([&] {
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return window_->findChild<QPushButton*>("32787")->isEnabled(); },
                kWaitMilliseconds));
        });
    }
    QStringList failureMessages_;

    RecordingShell shell_;
    QTemporaryDir dir_;
    std::unique_ptr<CMainDlg> window_;
};

TEST_F(WindowNotificationsTest, ABatchEndingUnseenIsNotifiedAndItsActionOpensTheOutputFolder) {
    LauncherListener listener;
    // The second row's source is swapped for one the engine cannot read: its job fails.
    window_->model().Item(1)->path = dir_.filePath("notes.mp4");
    ASSERT_NO_FATAL_FAILURE(Convert(false));

    ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 1; }, kWaitMilliseconds));
    Dunst({"action"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell_.opened.contains(dir_.filePath("out")); },
                                kWaitMilliseconds))
        << shell_.opened.join(", ").toStdString();
    Dunst({"close-all"});
    ASSERT_TRUE(QTest::qWaitFor([] { return !History().isEmpty(); }));
    EXPECT_EQ(History().first(), "Conversion finished: 1 conversion done, 1 failed");
    EXPECT_EQ(failureMessages_.size(), 1);

    // The taskbar entry showed the batch from its start to its end, then no more.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return listener.Hears("application://quillmore.desktop hidden -"); }));
    EXPECT_EQ(listener.heard.first(), "application://quillmore.desktop visible 0");
    EXPECT_TRUE(std::any_of(listener.heard.begin(), listener.heard.end() - 1, [](const QString& u) {
        return u.contains(" visible 0.") || u.endsWith(" visible 1");
    })) << listener.heard.join(", ").toStdString();
    EXPECT_EQ(listener.heard.last(), "application://quillmore.desktop hidden -");
}

// Skipped is not failed: a rerun that skips what is done says so.
TEST_F(WindowNotificationsTest, SkippedJobsAreCountedApartFromFailedOnes) {
    ASSERT_NO_FATAL_FAILURE(Convert(false));
    ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 1; }, kWaitMilliseconds));
    Dunst({"close-all"});
    ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 0; }));
    // The first source's pictures go: it is converted again, the second skipped.
    QDir out(dir_.filePath("out"));
    for (const QString& picture : out.entryList({"clip_*"}, QDir::Files))
        ASSERT_TRUE(out.remove(picture));
    window_->settings().TargetExistsOpt = IfTargetExists::Skip;
    ASSERT_NO_FATAL_FAILURE(Convert(false));
    ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 1; }, kWaitMilliseconds));
    Dunst({"close-all"});
    ASSERT_TRUE(QTest::qWaitFor([] { return DisplayedCount() == 0; }));
    EXPECT_EQ(History().first(), "Conversion finished: 1 conversion done, 1 skipped")
        << History().join(" | ").toStdString();
}

TEST_F(WindowNotificationsTest, ABatchEndingInSightIsNotNotified) {
    const qsizetype before = History().size();
    ASSERT_NO_FATAL_FAILURE(Convert(true));
    QTest::qWait(1000);
    EXPECT_EQ(DisplayedCount(), 0);
    EXPECT_EQ(History().size(), before);
}

} // namespace

#include "desktop_notifications_test.moc"
