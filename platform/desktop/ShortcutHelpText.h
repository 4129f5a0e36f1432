#pragma once

#include "platform/interfaces/CommandControl.h"

#include <QString>

#include <span>

namespace tandrel {

// The text of the shortcut help panel: each command with keys and a line of
// help, by its group, in the order of commands, with the keys as this desktop
// writes them.
QString ShortcutHelpText(std::span<const CommandControl> commands);

} // namespace tandrel
