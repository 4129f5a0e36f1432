#include "tests/support/QtPrinting.h"
#include "platform/ShortcutHelpPanel.h"
#include "platform/ShortcutKeys.h"
#include "reports/ShortcutHelp.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

class ShortcutHelpPanelTest : public ::testing::Test {
protected:
    ShortcutHelpPanelTest()
    {
        window.setFixedSize(880, 700);
        button->setGeometry(600, 636, 32, 32);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    QWidget* content = &window;
    QPushButton* button = new QPushButton(QStringLiteral("?"), content);
    ShortcutHelpPanel* panel = new ShortcutHelpPanel(content, button);
};

TEST_F(ShortcutHelpPanelTest, OpensAboveItsButtonAndClosesOnTheNextToggle)
{
    EXPECT_FALSE(panel->isVisible());

    panel->Toggle(ShortcutHelpText());

    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->size(), QSize(340, 400));
    EXPECT_EQ(panel->geometry().bottom() + 1, button->geometry().top()) << "its edge meets the button";
    EXPECT_EQ(panel->x() + panel->width() / 2, button->x() + button->width() / 2) << "centred on the button";
    const auto* label = panel->findChild<QLabel*>(QStringLiteral("ShortcutHelpText"));
    ASSERT_NE(label, nullptr);
    // The heading stands apart, and no line starts with a stray character.
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("Tandrel Keyboard Shortcuts:\n\nCtrl+N - Add a new Task\n")));
    EXPECT_EQ(label->text(), QString(ShortcutHelpText()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    EXPECT_EQ(label->geometry(), QRect(30, 30, 300, 340));

    // A click elsewhere leaves it open.
    QTest::mouseClick(content, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(panel->isVisible());

    panel->Toggle(ShortcutHelpText());
    EXPECT_FALSE(panel->isVisible());
    panel->Toggle(ShortcutHelpText());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(ShortcutHelpPanelTest, StaysInsideTheWindowWhereverItsButtonStands)
{
    button->move(860, 10);

    panel->Toggle(ShortcutHelpText());

    EXPECT_TRUE(content->rect().contains(panel->geometry()));
}

// The help names each shortcut by the very keys the main window binds to it.
TEST(ShortcutHelpKeysTest, NamesEveryShortcutByTheKeysItIsBoundTo)
{
    const struct {
        Shortcut shortcut;
        const char* help;
    } lines[] = {
        {Shortcut::AddTask, "Add a new Task"},
        {Shortcut::DeleteTask, "Delete the selected Task"},
        {Shortcut::UserGuide, "View the Tandrel User Guide"},
        {Shortcut::DuplicateTask, "Duplicate the selected Task"},
        {Shortcut::SaveTask, "Save changes to selected Task"},
        {Shortcut::FocusSearch, "Select and focus the Task Search field"},
        {Shortcut::ToggleStatus, "Toggle the selected Task's Status"},
        {Shortcut::TogglePin, "Pin the selected Task"},
        {Shortcut::DueToday, "Set the Due Date to the current date"},
        {Shortcut::CyclePriority, "Cycle through selected Task's Priorities"},
        {Shortcut::NextProject, "Cycle through all of the Projects"},
        {Shortcut::FirstRow, "Jump to first Task entry"},
        {Shortcut::LastRow, "Jump to last Task entry"},
        {Shortcut::ProjectManager, "Access the Project Manager"},
        {Shortcut::MoveTask, "Move Task to a specific Project"},
        {Shortcut::ShowAnalytics, "Show Tandrel Analytics"},
        {Shortcut::ShowDueSummary, "Show a list of Overdue / Upcoming Tasks"},
    };
    const QStringList helpLines = QString(ShortcutHelpText()).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (const auto& line : lines) {
        const QString expected =
            KeysOf(line.shortcut).toString(QKeySequence::NativeText) + QStringLiteral(" - ") + line.help;
        EXPECT_TRUE(helpLines.contains(expected)) << expected.toStdString();
    }
}

} // namespace
