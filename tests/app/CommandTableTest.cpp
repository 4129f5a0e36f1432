#include "tests/support/QtPrinting.h"
#include "app/CommandTable.h"
#include "platform/desktop/ShortcutHelpText.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// The help is made from the table, so a shortcut added, moved or rebound
// there shows here; the text itself is the program's own.
TEST(CommandTableTest, TheShortcutHelpListsTheTablesShortcutsByTheKeysThatRunThem)
{
    EXPECT_EQ(ShortcutHelpText(CommandControls()),
              "Tandrel Keyboard Shortcuts:\n\r"
              "Ctrl+Z - Undo the last change\n"
              "Ctrl+Shift+Z - Redo the change last undone\n"
              "Ctrl+N - Add a new Task\n"
              "Ctrl+D - Delete the selected Task\n"
              "Ctrl+G - View the Tandrel User Guide\n"
              "Ctrl+Shift+D - Duplicate the selected Task\n"
              "Ctrl+S - Save changes to selected Task\n"
              "\n"
              "Ctrl+F - Select and focus the Task Search field\n"
              "Ctrl+K - Toggle the selected Task's Status\n"
              "Ctrl+U - Pin the selected Task\n"
              "Alt+D - Set the Due Date to the current date\n"
              "Ctrl+L - Cycle through selected Task's Priorities\n"
              "Ctrl+O - Cycle through all of the Projects\n"
              "Ctrl+Shift+Up - Jump to first Task entry\n"
              "Ctrl+Shift+Down - Jump to last Task entry\n"
              "\n"
              "Ctrl+M - Access the Project Manager\n"
              "Ctrl+Shift+M - Move Task to a specific Project\n"
              "Ctrl+I - Show Tandrel Analytics\n"
              "Ctrl+E - Show a list of Overdue / Upcoming Tasks\n"
              "\n"
              "Ctrl+Q - Quit Tandrel\n\r");
}

// Keys no help line names would be a shortcut nobody can find; keys bound
// twice would run one of two commands.
TEST(CommandTableTest, EveryCommandWithKeysHasAHelpLineAndKeysOfItsOwn)
{
    QSet<int> keysSeen;
    for (const CommandRow& row : CommandTable()) {
        if (!row.control.keys)
            continue;
        SCOPED_TRACE(int(row.control.command));
        EXPECT_NE(row.control.helpGroup, HelpGroup::None);
        EXPECT_NE(row.control.help, nullptr);
        EXPECT_FALSE(keysSeen.contains(row.control.keys->toCombined()));
        keysSeen.insert(row.control.keys->toCombined());
    }
}

// A menu item shows the keys of a shortcut; pressing them must do what the item does.
TEST(CommandTableTest, AMenuItemShowsOnlyTheKeysOfAShortcutThatDoesTheSame)
{
    int itemsWithKeysShown = 0;
    for (const CommandRow& row : CommandTable()) {
        if (!row.control.showsKeysOf)
            continue;
        SCOPED_TRACE(int(row.control.command));
        ++itemsWithKeysShown;
        const CommandRow* shortcut = CommandRowOf(*row.control.showsKeysOf);
        ASSERT_NE(shortcut, nullptr);
        EXPECT_TRUE(shortcut->control.keys.has_value());
        EXPECT_EQ(shortcut->control.menu, Menu::None);
        EXPECT_EQ(shortcut->action, row.action);
        EXPECT_EQ(shortcut->ignoredWhen, row.ignoredWhen);
    }
    EXPECT_EQ(itemsWithKeysShown, 3) << "analytics, the overdue summary and the user guide";
}

} // namespace
