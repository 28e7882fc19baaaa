/*
 * Drives the main window's help commands and the About box against a RecordingShell and checks the
 * exact targets handed to the shell. It also checks the messages the user sees when opening fails.
 * A shell that refuses later reports through its refusal handler while its call still returns
 * true. The window must then name the target and what to install. A shell that refuses at once
 * makes an About link show its own "Unable to open hyperlink" box.
 */
#include "app/web_addresses.h"
#include "desktop_doubles.h"
#include "dialog_helpers.h"
#include "support/qstring_printer.h"
#include "ui/about_dlg.h"
#include "ui/controls/link_label.h"
#include "ui/controls/sort_list.h"
#include "ui/main_dlg.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Acts on the About box once it runs modally, then closes it.
void WhenAboutOpens(const std::function<void(CAboutDlg&)>& act) {
    WhenShown<CAboutDlg>([act](CAboutDlg* about) {
        act(*about);
        // Ends the About box's modal run, so the RunCommand(CmdAbout) call that opened it can
        // return and the test can go on.
        about->accept();
    });
}

// Runs the five help commands in turn. The shell then records them in the same order: the local
// help page, the homepage, the update check with version and build, the support mail address and a
// prefilled recommendation mail.
TEST(HelpLinksTest, HelpCommandsOpenTheHelpPageAndTheMakersAddresses) {
    RecordingShell shell;
    CMainDlg window(shell);
    shell.opened.clear(); // the help page of the first start
    for (const int command :
         {CMainDlg::CmdHelpTopics, CMainDlg::CmdHomepage, CMainDlg::CmdCheckUpdates,
          CMainDlg::CmdFeedback, CMainDlg::CmdTellAFriend})
        window.RunCommand(command);
    EXPECT_EQ(shell.opened,
              QStringList({window.tools().programDir + "tessaline.html",
                           "https://quillmore.org/quillmore/",
                           "https://quillmore.org/quillmore/checkforupdates/?ver=3.1&build=1739",
                           "mailto:support@quillmore.org",
                           "mailto:?subject=Quillmore - very COOL application!!!&body=Download "
                           "from https://quillmore.org/quillmore/"}));

    // The About box's buttons open the same addresses as the help menu.
    shell.opened.clear();
    WhenAboutOpens([](CAboutDlg& about) {
        EXPECT_EQ(about.windowTitle(), "About");
        EXPECT_EQ(about.findChild<QLabel*>(QString::number(CAboutDlg::IDC_TITLE))->text(),
                  "Quillmore v3.1 build 1739");
        EXPECT_EQ(about.findChild<CLinkLabel*>(QString::number(CAboutDlg::IDC_HOMEPAGE))->text(),
                  "Visit Quillmore Homepage");
        EXPECT_EQ(about.findChild<CLinkLabel*>(QString::number(CAboutDlg::IDC_HOMEPAGE))->Target(),
                  kHomepage);
        EXPECT_EQ(about.findChild<CLinkLabel*>(QString::number(CAboutDlg::IDC_SUPPORT))->Target(),
                  kSupportAddress);
        about.findChild<QPushButton*>(QString::number(CAboutDlg::IDC_CHECK_UPDATES))->click();
        about.findChild<QPushButton*>(QString::number(CAboutDlg::IDC_TELL_A_FRIEND))->click();
    });
    window.RunCommand(CMainDlg::CmdAbout);
    // The About box's update and recommendation buttons reach the shell with the same shared
    // addresses as the menu commands.
    EXPECT_EQ(shell.opened, QStringList({kUpdateCheckPage, kRecommendationAddress}));
}

// A desktop that takes a file, folder or page and then finds nothing to open
// it with: whichever command asked, the window says so and what to install.
TEST(HelpLinksTest, EveryOpeningSaysWhenNothingCouldOpenIt) {
    QTemporaryDir dir;
    const QString clip = dir.filePath("clip.mp4");
    ASSERT_TRUE(QFile(clip).open(QIODevice::WriteOnly));
    // Refuses later: Reply passes each target to the refusal handler and still returns true. The
    // warning must therefore come through that handler, not from the return value.
    RecordingShell refusing(RecordingShell::Answer::RefusesLater);
    CMainDlg window(refusing);
    // Both the source and the output path point at the empty file, so the play command has a file
    // and browsing has its folder. Making row 0 current gives these commands a row to act on.
    auto item = std::make_unique<SourceItem>();
    item->path = clip;
    item->outputPath = clip;
    window.model().AppendRow(std::move(item), "clip.mp4");
    window.list().setCurrentIndex(window.model().index(0, 0));

    // For CmdBrowseDestination the expected target is the folder, because ShowInFileManager
    // replies with the absolute path of the file's folder.
    const struct {
        int command;
        QString target;
        const char* install;
    } cases[] = {
        {CMainDlg::CmdHelpTopics, window.tools().programDir + "tessaline.html", "a web browser"},
        {CMainDlg::CmdCheckUpdates, kUpdateCheckPage, "a web browser"},
        {CMainDlg::CmdTellAFriend, kRecommendationAddress, "an e-mail program"},
        {CMainDlg::CmdPlaySource, clip, "a player or viewer for such files"},
        {CMainDlg::CmdBrowseDestination, dir.path(), "a file manager"},
    };
    // Each command must raise exactly one box. The box names the target, then what to install, and
    // mentions xdg-utils.
    for (const auto& c : cases) {
        const QStringList shown = MessagesOf([&] { window.RunCommand(c.command); });
        ASSERT_EQ(shown.size(), 1) << c.command;
        EXPECT_TRUE(shown[0].startsWith("Nothing on this computer could open\n" + c.target +
                                        "\n\nInstall " + c.install + " "))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains("xdg-utils")) << shown[0].toStdString();
    }
}

// A link of the About box refused at once says so itself.
TEST(HelpLinksTest, AnAboutBoxLinkRefusedAtOnceSaysSo) {
    // Refuses at once, so Open returns false and the link label raises its own warning.
    RecordingShell refusing(false);
    CMainDlg window(refusing);
    QStringList shown;
    // MessagesOf runs inside the About box's callback, so it catches the box the link raises while
    // the About box is still open.
    WhenAboutOpens([&shown](CAboutDlg& about) {
        shown = MessagesOf([&about] {
            about.findChild<CLinkLabel*>(QString::number(CAboutDlg::IDC_SUPPORT))->Open();
        });
    });
    window.RunCommand(CMainDlg::CmdAbout);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Unable to open hyperlink:\n\n")) << shown[0].toStdString();
}

} // namespace
