/*
 * Builds the About dialog as a grid. The icon fills column 0 over four rows. Column 1 holds the
 * title with product, release and build, a notice, and two links that open web addresses through
 * the given shell. Column 2 holds the buttons. OK accepts the dialog; Check Updates and Tell a
 * Friend open addresses through OpenAddress.
 */
#include "ui/about_dlg.h"

#include "app/version.h"
#include "app/web_addresses.h"
#include "ui/controls/link_label.h"
#include "ui/controls/main_skin.h"
#include "ui/controls/numbered.h"
#include "ui/controls/open_target.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QPushButton* Button(QWidget* parent, int id, const QString& text) {
    auto* button = Numbered(new QPushButton(text, parent), id);
    // Keeps focus from making this button the one Enter presses; only OK is set as default.
    button->setAutoDefault(false);
    return button;
}

QLabel* Text(QWidget* parent, int id, const QString& text) {
    auto* label = Numbered(new QLabel(text, parent), id);
    return label;
}

CLinkLabel* Link(QWidget* parent, int id, const QString& text, platform::Shell& shell,
                 const char* target) {
    auto* link = Numbered(new CLinkLabel(text, parent), id);
    link->SetShell(shell);
    link->SetTarget(QString::fromLatin1(target));
    return link;
}

} // namespace

void OpenAddress(platform::Shell& shell, const char* address) {
    // The wait cursor covers only the OpenTarget call; the restore pairs with this set, so both
    // must stay together.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenTarget(shell, QString::fromLatin1(address));
    QApplication::restoreOverrideCursor();
}

CAboutDlg::CAboutDlg(platform::Shell& shell, QWidget* parent) : QDialog(parent) {
    Numbered(this, IDD);
    setWindowTitle(tr("About"));
    const QString product = QStringLiteral("Quillmore");

    auto* icon = new QLabel(this);
    icon->setPixmap(MainSkin::WindowIcon().pixmap(48, 48));
    auto* ok = Button(this, 1, tr("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* updates = Button(this, IDC_CHECK_UPDATES, tr("&Check Updates"));
    // The shell is captured by reference, so it must outlive the dialog and its buttons.
    connect(updates, &QPushButton::clicked, this,
            [&shell] { OpenAddress(shell, kUpdateCheckPage); });
    auto* friendButton = Button(this, IDC_TELL_A_FRIEND, tr("Tell a Friend"));
    connect(friendButton, &QPushButton::clicked, this,
            [&shell] { OpenAddress(shell, kRecommendationAddress); });

    auto* layout = new QGridLayout(this);
    layout->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
    layout->addWidget(
        Text(this, IDC_TITLE,
             tr("%1 v%2 build %3")
                 .arg(product, QLatin1String(QUILLMORE_RELEASE), QLatin1String(QUILLMORE_BUILD))),
        0, 1);
    layout->addWidget(
        Text(this, IDC_NOTICE, tr("Pictures from every frame, and 80 formats, through FFmpeg.")), 1,
        1);
    layout->addWidget(
        Link(this, IDC_HOMEPAGE, tr("Visit %1 Homepage").arg(product), shell, kHomepage), 2, 1);
    layout->addWidget(Link(this, IDC_SUPPORT, tr("Feedback and Support"), shell, kSupportAddress),
                      3, 1);
    // The stretch keeps the buttons packed at the top of their four-row column.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(updates);
    buttons->addWidget(friendButton);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 2, 4, 1);
    // The dialog takes its layout's size and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
