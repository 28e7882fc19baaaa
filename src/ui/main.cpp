// Quillmore: checks that the engine is in place and the CD audio layer starts,
// then runs the main window until it is closed. Its arguments are files and
// folders the desktop hands over ("Open with"); they are added as a drop is.

#include "app/translations.h"
#include "app/version.h"
#include "app/web_addresses.h"
#include "engine/tool_paths.h"
#include "platform/cd_audio_track.h"
#include "platform/shell.h"
#include "ui/controls/open_target.h"
#include "ui/controls/screen_place.h"
#include "ui/main_dlg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <memory>
#include <optional>

namespace {

const char kName[] = "Quillmore";

// A missing engine: the program can only offer to download itself again.
void ReportMissingFiles(platform::Shell& shell) {
    const QString text = QApplication::translate(
                             "main", "%1 could not start up. Some files of the program are missing "
                                     "or corrupted.\n\nPlease re-download the program and then "
                                     "install it again. Do you want to download it now?")
                             .arg(QLatin1String(kName));
    if (QMessageBox::critical(nullptr, QLatin1String(kName), text,
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        OpenTarget(shell, QString::fromLatin1(kDownloadPage));
}

// --help and --version, given before any "--": answered on the terminal
// before the window system is touched, so they work without a display.
std::optional<int> AnswerOnTheTerminal(int argc, char** argv) {
    for (int i = 1; i < argc && qstrcmp(argv[i], "--") != 0; ++i) {
        const bool help = qstrcmp(argv[i], "--help") == 0 || qstrcmp(argv[i], "-h") == 0;
        if (!help && qstrcmp(argv[i], "--version") != 0)
            continue;
        QCoreApplication app(argc, argv);
        InstallTranslations(app);
        QTextStream out(stdout);
        if (!help) {
            out << "quillmore " << QUILLMORE_VERSION << '\n';
            return 0;
        }
        out << QCoreApplication::translate(
            "main", "Usage: quillmore [--] [FILE|FOLDER]...\n"
                    "\n"
                    "Starts Quillmore and adds the files and folders given to its list, as a\n"
                    "drop onto its window does.\n"
                    "\n"
                    "  --help      print this help\n"
                    "  --version   print the version of Quillmore\n"
                    "\n"
                    "quillmore-cli converts from the command line.\n");
        return 0;
    }
    return std::nullopt;
}

// The window's tooltips explain its buttons; they come sooner than the
// desktop's usual delay.
class QuickTooltipStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            return 300;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Each running window holds one numbered lock; a second one steps down and to
// the right of the first, so neither hides the other.
std::unique_ptr<QLockFile> TakeWindowSlot(int* slot) {
    constexpr int kSlots = 8;
    for (*slot = 0; *slot < kSlots; ++*slot) {
        auto lock = std::make_unique<QLockFile>(
            QDir::temp().filePath(QStringLiteral("quillmore-window-%1.lock").arg(*slot)));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            return lock;
    }
    *slot = 0;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (const std::optional<int> answered = AnswerOnTheTerminal(argc, argv))
        return *answered;
    QApplication app(argc, argv);
    InstallTranslations(app);
    QApplication::setApplicationName(QLatin1String(kName));
    QApplication::setStyle(new QuickTooltipStyle);
    platform::Shell& shell = platform::SystemShell();

    if (!QFileInfo::exists(ToolPaths::Locate().enginePath)) {
        ReportMissingFiles(shell);
        return 1;
    }
    if (!platform::StartCdAudio()) {
        QMessageBox::critical(
            nullptr, QLatin1String(kName),
            QApplication::translate("main", "Failed to initialize the software (0x0002020)."));
        return 1;
    }
    CMainDlg window(shell);
    int slot = 0;
    const std::unique_ptr<QLockFile> windowSlot = TakeWindowSlot(&slot);
    if (const QScreen* screen = window.screen())
        window.move(PlaceOnScreen(window.geometry().translated(QPoint(32, 32) * slot),
                                  screen->availableGeometry())
                        .topLeft());
    QStringList handedOver;
    for (const QString& argument : app.arguments().mid(1)) {
        if (argument != QLatin1String("--"))
            handedOver.append(QFileInfo(argument).absoluteFilePath());
    }
    if (!handedOver.isEmpty()) // once the window shows
        QTimer::singleShot(0, &window, [&window, handedOver] { window.AddDropped(handedOver); });
    window.exec();
    return 0;
}
