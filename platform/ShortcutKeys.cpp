/*
 * Looks a shortcut up in the main window's key table by linear search. A shortcut missing from the
 * table gets an empty key sequence.
 */
#include "platform/ShortcutKeys.h"

#include <algorithm>

namespace tandrel {

QKeySequence KeysOf(Shortcut shortcut)
{
    const auto found = std::find_if(MainWindowShortcutKeys.begin(), MainWindowShortcutKeys.end(),
                                    [shortcut](const ShortcutKeys& entry) { return entry.shortcut == shortcut; });
    return found == MainWindowShortcutKeys.end() ? QKeySequence() : QKeySequence(found->keys);
}

} // namespace tandrel
