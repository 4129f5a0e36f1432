/*
 * Holds the main window's key bindings as a compile-time table and declares the lookup that reads
 * it.
 */
#pragma once

#include "platform/MainWindowView.h"

#include <QKeyCombination>
#include <QKeySequence>

#include <array>

namespace tandrel {

// One binding. A shortcut should appear at most once, since KeysOf returns the first match. A new
// entry also needs the array's count of 17 raised, or it fails to compile.
struct ShortcutKeys {
    Shortcut shortcut;
    // A single key with its modifiers, so a binding is one chord and never a sequence of several.
    QKeyCombination keys;
};

// The keys of the main window's shortcuts. The due date's key is Alt+D, as
// Ctrl+D already deletes a task.
inline constexpr std::array<ShortcutKeys, 17> MainWindowShortcutKeys = {{
    {Shortcut::AddTask, Qt::CTRL | Qt::Key_N},
    {Shortcut::DeleteTask, Qt::CTRL | Qt::Key_D},
    {Shortcut::DuplicateTask, Qt::CTRL | Qt::SHIFT | Qt::Key_D},
    {Shortcut::UserGuide, Qt::CTRL | Qt::Key_G},
    {Shortcut::ShowAnalytics, Qt::CTRL | Qt::Key_I},
    {Shortcut::ShowDueSummary, Qt::CTRL | Qt::Key_E},
    {Shortcut::FocusSearch, Qt::CTRL | Qt::Key_F},
    {Shortcut::SaveTask, Qt::CTRL | Qt::Key_S},
    {Shortcut::ProjectManager, Qt::CTRL | Qt::Key_M},
    {Shortcut::MoveTask, Qt::CTRL | Qt::SHIFT | Qt::Key_M},
    {Shortcut::CyclePriority, Qt::CTRL | Qt::Key_L},
    {Shortcut::ToggleStatus, Qt::CTRL | Qt::Key_K},
    {Shortcut::TogglePin, Qt::CTRL | Qt::Key_U},
    {Shortcut::NextProject, Qt::CTRL | Qt::Key_O},
    {Shortcut::DueToday, Qt::ALT | Qt::Key_D},
    {Shortcut::FirstRow, Qt::CTRL | Qt::SHIFT | Qt::Key_Up},
    {Shortcut::LastRow, Qt::CTRL | Qt::SHIFT | Qt::Key_Down},
}};

QKeySequence KeysOf(Shortcut shortcut);

} // namespace tandrel
