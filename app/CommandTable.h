#pragma once

#include "platform/interfaces/CommandControl.h"
#include "state/MainWindowContext.h"

#include <functional>
#include <span>
#include <vector>

namespace tandrel {

class UpdateCheck;

// What a command of the table works on: the window's context, and the two
// services of the program that some commands reach beyond it.
struct CommandContext : MainWindowContext {
    UpdateCheck& updateCheck;
    // Ends the program; the command asks about unsaved edits first.
    const std::function<void()>& quit;
    // The daily reminder looks at its time again, after the person changed it.
    const std::function<void()>& remindersChanged;
};

// Whether a command can change what the database holds, itself or by saving
// the edits a person keeps before it leaves the task.
enum class Writes { No, Yes };

// One command of the main window: how a person reaches it, when it is
// ignored, what it does, and whether it writes.
struct CommandRow {
    CommandControl control;
    // The guard: the command is ignored while this holds. Null: never ignored.
    bool (*ignoredWhen)(const CommandContext& context);
    void (*action)(CommandContext& context);
    Writes writes;
};

// Every command of the main window, each once: menu items in their menus'
// order, then the shortcuts in the order their help lists them, then the
// buttons and controls.
std::span<const CommandRow> CommandTable();

// The row of command, or null for a command the table does not name.
const CommandRow* CommandRowOf(Command command);

// What the window shows of the table: its menus, shortcuts and help.
const std::vector<CommandControl>& CommandControls();

} // namespace tandrel
