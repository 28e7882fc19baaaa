// What the window's settings offer and hand on: the output formats the
// installed engine can write, and presets for quillmore-cli and other windows.
#include "app/output_format.h"
#include "app/settings_store.h"
#include "desktop_doubles.h"
#include "dialog_helpers.h"
#include "support/make_clip.h"
#include "support/qstring_printer.h"
#include "ui/controls/color_combo.h"
#include "ui/main_dlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Debian's engine has no AMR encoder: AMR is greyed and tells why, cannot be
// chosen, and Convert refuses it with the same reason; 3GP stays, with AAC.
TEST(FormatChooserTest, AFormatTheEngineCannotWriteIsGreyedAndRefusedWithItsReason) {
    QSettings(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore")).clear();
    RecordingShell shell;
    CMainDlg window(shell);
    window.show();
    auto& chooser = *window.findChild<CColorCombo*>(QString::number(CMainDlg::IDC_FORMAT_CHOOSER));
    const auto& entries = *qobject_cast<QStandardItemModel*>(chooser.model());
    int amr = -1;
    QStringList greyed;
    for (int entry = 0; entry < chooser.count(); ++entry) {
        const OutputFormat* format = chooser.Format(entry);
        if (!entries.item(entry)->isEnabled())
            greyed.append(format->name);
        if (format->name == "amr")
            amr = entry;
        if (format->name == "3gp") {
            EXPECT_EQ(format->AudioCodec, "aac");
        }
    }
    EXPECT_EQ(greyed, QStringList{"amr"});
    ASSERT_GE(amr, 0);
    const QString reason = chooser.Format(amr)->unavailableBecause;
    EXPECT_TRUE(reason.contains("libopencore_amrnb")) << reason.toStdString();
    EXPECT_EQ(chooser.itemData(amr, Qt::ToolTipRole).toString(), reason);
    EXPECT_NE(chooser.TextColor(amr), chooser.TextColor(amr - 1));

    // A stored choice of it still selects it (settings from an engine that had
    // it): Convert then says why it cannot go ahead.
    auto item = std::make_unique<SourceItem>();
    item->path = QStringLiteral("/clips/talk.wav");
    window.model().AppendSourceRow(std::move(item), 1, QStringLiteral("/clips/talk.wav"));
    chooser.setCurrentIndex(amr);
    MessageCatcher messages;
    QTest::mouseClick(window.findChild<QPushButton*>("32787"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages.texts.isEmpty(); }, 5000));
    EXPECT_EQ(messages.texts, QStringList{reason});
}

// The preset dialog answered with the test's path; the others are not asked.
class PresetDialogs final : public FileDialogs {
public:
    QStringList ChooseFiles(QWidget*, const QStringList&, const QString&) override { return {}; }
    QString BrowseForFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString ChooseFile(QWidget*, Use use, const QString&, const QString&, const QString&) override {
        uses.push_back(use);
        return path;
    }
    QString path;
    std::vector<Use> uses;
};

void Trigger(CMainDlg& window, int command) {
    window.findChild<QAction*>(QString::number(command))->trigger();
}

// A preset exported from the window is what quillmore-cli --settings runs
// with, and what another window imports; the import is stored, and keeps the
// groups of a window when the preset has none.
TEST(WindowSettingsTest, AnExportedPresetIsUsedByTheCompanionAndImportedByAnotherWindow) {
    QSettings stored(QStringLiteral("Quillmore 3"), QStringLiteral("Quillmore"));
    stored.clear();
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(MakeClip(
        dir.path(), "clip.mp4",
        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-t", "1", "-c:v", "mpeg4"}, &error))
        << error.toStdString();
    PresetDialogs dialogs;
    dialogs.path = dir.filePath("preset.conf");
    RecordingShell shell;
    {
        CMainDlg window(shell, dialogs);
        window.settings().DestOutputFolderOpt = OutputFolder::Specified;
        window.settings().DestSpecifiedFolder = dir.filePath("frames");
        window.catalog().FindByName("png")->VideoWidth = 80;
        window.catalog().FindByName("png")->VideoHeight = 60;
        Trigger(window, CMainDlg::CmdExportSettings);
    }
    ASSERT_EQ(dialogs.uses, std::vector{FileDialogs::Use::Write});

    QProcess cli;
    cli.start(QCoreApplication::applicationDirPath() + "/quillmore-cli",
              {"convert", "--dry-run", "--settings", dialogs.path, "--format", "png",
               dir.filePath("clip.mp4")});
    ASSERT_TRUE(cli.waitForFinished(60000));
    const QString planned =
        QString::fromUtf8(cli.readAllStandardError() + cli.readAllStandardOutput());
    EXPECT_TRUE(planned.contains(" -vf 'scale=80:60,")) << planned.toStdString();
    EXPECT_TRUE(planned.contains(" " + dir.filePath("frames/clip_"))) << planned.toStdString();

    stored.clear();
    SettingsStore().SaveCustomFormats({{"Mine", {755}}});
    CMainDlg other(shell, dialogs);
    EXPECT_EQ(other.catalog().FindByName("png")->VideoWidth, 0);
    Trigger(other, CMainDlg::CmdImportSettings);
    EXPECT_EQ(dialogs.uses.back(), FileDialogs::Use::Read);
    EXPECT_EQ(other.settings().DestSpecifiedFolder, dir.filePath("frames"));
    EXPECT_EQ(other.catalog().FindByName("png")->VideoWidth, 80);
    stored.sync();
    EXPECT_EQ(stored.value("Options/DestSpecifiedFolder").toString(), dir.filePath("frames"));
    EXPECT_EQ(stored.value("Options/PNGVideoHeight").toInt(), 60);
    EXPECT_EQ(stored.value("CustomOutFormats/COF1Name").toString(), "Mine");
}

} // namespace
