/*
 * Checks how CSkinButton and CLinkLabel look and behave by grabbing them over a parent filled with
 * one colour and sampling single pixels. SkinnedParent::Shot grabs the parent's area under a
 * child, so any pixel the child leaves unpainted comes out as kSkin. Hover sends enter and leave
 * events directly, so hover-dependent drawing and link styling can be checked without a real
 * mouse. The link tests give the label a RecordingShell, so each open is recorded and its success
 * is the test's choice. MessagesOf collects the warning boxes that a failed open raises.
 */
#include "desktop_doubles.h"
#include "ui/controls/link_label.h"
#include "ui/controls/open_target.h"
#include "ui/controls/skin_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Differs from the gray, white and blue used for faces and icons, so a sampled pixel equal to it
// must be the parent showing through.
const QColor kSkin(255, 0, 255);

// A parent painted in one colour, standing for the skin under the buttons.
struct SkinnedParent {
    QWidget parent;
    SkinnedParent() {
        QPalette colors = parent.palette();
        colors.setColor(QPalette::Window, kSkin);
        parent.setPalette(colors);
        // Makes the parent paint its palette's Window colour behind its children, so a grab shows
        // kSkin wherever a button leaves pixels unpainted.
        parent.setAutoFillBackground(true);
        parent.resize(200, 100);
    }
    // Grabs the parent over the child's geometry, so the image holds the child drawn over the skin
    // and uses the child's own coordinates.
    QImage Shot(const QWidget& child) { return parent.grab(child.geometry()).toImage(); }
};

QPixmap Solid(const QSize& size, const QColor& color) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// sendEvent delivers the event at once, so the widget has updated its hover state before the next
// assertion samples it.
void Hover(QWidget& widget, bool inside) {
    if (inside) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(&widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&widget, &leave);
    }
}

// The 106x26 faces give a 107x27 button, one spare pixel each way. Unpressed, the gray face covers
// 0..105 by 0..25, so column 106 and row 26 show skin. Pressed, the white face moves to 1..106 by
// 1..26, so column 0 and row 0 show skin and (106, 26) is white.
TEST(SkinButtonTest, TextButtonShowsSkinBesideItsFaceAndMovesWhenPressed) {
    SkinnedParent skin;
    CSkinButton button(&skin.parent);
    button.SetDrawBorder(false);
    button.SetFaces(Solid({106, 26}, Qt::gray), Solid({106, 26}, Qt::white), true);
    ASSERT_EQ(button.size(), QSize(107, 27));

    QImage shot = skin.Shot(button);
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::gray));
    EXPECT_EQ(shot.pixelColor(106, 13), kSkin);
    EXPECT_EQ(shot.pixelColor(50, 26), kSkin);

    button.setDown(true); // pressed: the lit face, one pixel right and down
    shot = skin.Shot(button);
    EXPECT_EQ(shot.pixelColor(0, 13), kSkin);
    EXPECT_EQ(shot.pixelColor(50, 0), kSkin);
    EXPECT_EQ(shot.pixelColor(106, 26), QColor(Qt::white));
}

// A 16x16 icon gives a 19x19 button. At rest the corner shows skin. Under the mouse the edge is
// raised, light at the top left and dark at the bottom right. Pressed, the two colours swap.
TEST(SkinButtonTest, FlatIconButtonShowsItsBorderOnlyUnderTheMouseOrPressed) {
    SkinnedParent skin;
    CSkinButton button(&skin.parent);
    button.SetDrawText(false);
    button.SetIcons(QIcon(Solid({16, 16}, Qt::blue)), QIcon(), QSize(16, 16), true);
    ASSERT_EQ(button.size(), QSize(19, 19));
    // Rebuilt from rgb() so they compare as opaque colours, like the pixels of the grabbed image.
    const QColor light = QColor(button.palette().color(QPalette::Light).rgb());
    const QColor dark = QColor(button.palette().color(QPalette::Shadow).rgb());

    EXPECT_EQ(skin.Shot(button).pixelColor(0, 0), kSkin);
    EXPECT_EQ(skin.Shot(button).pixelColor(9, 9), QColor(Qt::blue));
    Hover(button, true);
    EXPECT_EQ(skin.Shot(button).pixelColor(0, 0), light);
    EXPECT_EQ(skin.Shot(button).pixelColor(18, 18), dark);
    button.setDown(true);
    EXPECT_EQ(skin.Shot(button).pixelColor(0, 0), dark);
    EXPECT_EQ(skin.Shot(button).pixelColor(18, 18), light);
    button.setDown(false);
    Hover(button, false);
    EXPECT_EQ(skin.Shot(button).pixelColor(0, 0), kSkin);
}

// Codes 31 and 2 have their own wording, while any other code, such as 4, falls back to a generic
// line that quotes the number.
TEST(LinkLabelTest, ExplainsShellErrorCodes) {
    EXPECT_EQ(CLinkLabel::ErrorText(31),
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given "
              "filename extension.");
    EXPECT_EQ(CLinkLabel::ErrorText(2),
              "Unable to open hyperlink:\n\nThe specified file was not found.");
    EXPECT_EQ(CLinkLabel::ErrorText(4), "Unable to open hyperlink:\n\nUnknown Error (4) occurred.");
}

// The colours trace the label's states: unvisited (0, 0, 238), hovered (255, 0, 0) and visited
// (85, 26, 139). The underline is shown only while the mouse is over the label.
TEST(LinkLabelTest, TurnsVisitedWhenItsTargetOpens) {
    RecordingShell shell(true);
    CLinkLabel label("quillmore.example");
    label.SetShell(shell);
    label.SetTarget("https://quillmore.example/");
    EXPECT_EQ(label.toolTip(), "https://quillmore.example/");
    EXPECT_EQ(label.CurrentColor(), QColor(0, 0, 238));

    Hover(label, true);
    EXPECT_EQ(label.CurrentColor(), QColor(255, 0, 0));
    EXPECT_TRUE(label.font().underline());
    Hover(label, false);
    EXPECT_FALSE(label.font().underline());

    label.Open();
    EXPECT_EQ(shell.opened, QStringList{"https://quillmore.example/"});
    EXPECT_TRUE(label.IsVisited());
    EXPECT_EQ(label.CurrentColor(), QColor(85, 26, 139));
}

// Joins every box's text with "|", so a second, unexpected box makes the comparison with one
// expected text fail.
QString WarningOfFailedOpen(CLinkLabel& label) {
    return MessagesOf([&label] { label.Open(); }).join("|");
}

// The first open uses a label with no target set and a shell that refuses. The shell records that
// call and the refusal gives the no-association text.
TEST(LinkLabelTest, WarnsAndStaysUnvisitedWhenTheOpenFails) {
    RecordingShell shell(false);
    CLinkLabel label("mailto:help@quillmore.example");
    label.SetShell(shell);
    EXPECT_EQ(WarningOfFailedOpen(label), CLinkLabel::ErrorText(kOpenNoAssociation));
    EXPECT_FALSE(label.IsVisited());

    // A name inside a new temporary directory, so the file surely does not exist. The open must
    // then stop before the shell, leaving one recorded call.
    QTemporaryDir dir;
    label.SetTarget(dir.filePath("gone.html"));
    EXPECT_EQ(WarningOfFailedOpen(label), CLinkLabel::ErrorText(kOpenFileNotFound));
    EXPECT_EQ(shell.opened.size(), 1) << "a missing file is never handed to the desktop";
}

} // namespace
