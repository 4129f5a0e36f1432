/*
 * Tests ShortcutHelpPanel, which shows the shortcut help text in a fixed-size panel above its
 * button. Toggle opens and closes the panel, and a click elsewhere leaves it open. The panel is
 * centred on the button and kept inside the window. The fixture shows a fixed-size window with the
 * button near its bottom edge, so that the geometry is real.
 */
#include "tests/support/QtPrinting.h"
#include "platform/desktop/ShortcutHelpPanel.h"
#include "app/CommandTable.h"
#include "platform/desktop/ShortcutHelpText.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

class ShortcutHelpPanelTest : public ::testing::Test {
protected:
    // The window is shown and exposed before any test, so sizes and positions are settled when
    // they are checked.
    ShortcutHelpPanelTest()
    {
        window.setFixedSize(880, 700);
        button->setGeometry(600, 636, 32, 32);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QWidget* content = &window;
    // Button and panel are children of the window, which deletes them.
    QPushButton* button = new QPushButton(QStringLiteral("?"), content);
    ShortcutHelpPanel* panel = new ShortcutHelpPanel(content, button);
};

TEST_F(ShortcutHelpPanelTest, OpensAboveItsButtonAndClosesOnTheNextToggle)
{
    EXPECT_FALSE(panel->isVisible());

    panel->Toggle(ShortcutHelpText(CommandControls()));

    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(340, 400));
    // QRect::bottom() is top + height - 1, hence the + 1. With a 400-tall panel over a button at y
    // 636, the panel starts at 236.
    EXPECT_EQ(panel->geometry().bottom() + 1, button->geometry().top()) << "its edge meets the button";
    // The button's centre is at 616, so the 340-wide panel starts at 446.
    EXPECT_EQ(panel->x() + panel->width() / 2, button->x() + button->width() / 2) << "centred on the button";
    const auto* label = panel->findChild<QLabel*>(QStringLiteral("ShortcutHelpText"));
    ASSERT_NE(label, nullptr);
    // The heading stands apart, and no line starts with a stray character.
    EXPECT_TRUE(
        label->text().startsWith(QStringLiteral("Tandrel Keyboard Shortcuts:\n\nCtrl+Z - Undo the last change\n")));
    EXPECT_EQ(label->text(),
              QString(ShortcutHelpText(CommandControls())).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // A 30-pixel margin on every side: 340 - 60 = 300 wide and 400 - 60 = 340 tall.
    EXPECT_EQ(label->geometry(), QRect(30, 30, 300, 340));

    // A click elsewhere leaves it open.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(panel->isVisible());

    panel->Toggle(ShortcutHelpText(CommandControls()));
    EXPECT_FALSE(panel->isVisible());
    panel->Toggle(ShortcutHelpText(CommandControls()));
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(ShortcutHelpPanelTest, StaysInsideTheWindowWhereverItsButtonStands)
{
    // Centred here, the panel would span x 706 to 1046 in an 880-wide window and start 390 above
    // its top, so it has to be moved inside.
    button->move(860, 10);

    panel->Toggle(ShortcutHelpText(CommandControls()));

    EXPECT_TRUE(content->rect().contains(panel->geometry()));
}

} // namespace
