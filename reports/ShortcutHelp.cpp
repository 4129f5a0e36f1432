/*
 * Returns the shortcut help text as a single string. It is built once on first use and kept in a
 * function-local static, so the returned reference stays valid for the rest of the program. Blank
 * lines split the shortcuts into groups: task editing, navigation and changes, project and report
 * windows, and Quit.
 */
#include "reports/ShortcutHelp.h"

namespace tandrel {

const QString& ShortcutHelpText()
{
    // Each line reads as keys, a dash, then what they do.
    static const QString text = QStringLiteral(
        "Tandrel Keyboard Shortcuts:\n\r"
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
    return text;
}

} // namespace tandrel
