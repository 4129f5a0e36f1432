#pragma once

#include <QString>

namespace tandrel {

// The text of the shortcut help panel: every keyboard shortcut of the main
// window and Quit, with the keys as this desktop writes them.
const QString& ShortcutHelpText();

} // namespace tandrel
