#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QKeyCombination>

#include <optional>

namespace tandrel {

// The menus of the main window's menu bar, in their order.
enum class Menu { None, File, Edit, Housekeeping, Help };

// Where the shortcut help lists a command's keys: its groups, in order, one
// blank line apart.
enum class HelpGroup { None, Tasks, SelectedTask, Windows, Program };

// How a person reaches a command in the main window and how the window names
// it: a command with a menu is an item there, one with keys is run by them.
// The program's table of commands holds one of these in each row.
struct CommandControl {
    Command command;
    Menu menu = Menu::None;
    // The menu item's caption, with its mnemonic.
    const char* caption = nullptr;
    bool separatorBefore = false;
    // Disabled while the list shows no task.
    bool needsListedTasks = false;
    // The command's own keys: an item's shortcut, or the window's shortcut.
    std::optional<QKeyCombination> keys = std::nullopt;
    // A menu item that a window shortcut runs as well shows that shortcut's
    // keys after its caption, without taking them, so each press runs once.
    std::optional<Command> showsKeysOf = std::nullopt;
    HelpGroup helpGroup = HelpGroup::None;
    // The line of the shortcut help that says what the keys do.
    const char* help = nullptr;
};

} // namespace tandrel
