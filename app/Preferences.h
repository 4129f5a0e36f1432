#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The "Preferences" window: every change is stored at once, a change of what
// the badge shows redraws the badge, and "Start at Login" writes or deletes
// the login entry. Returns once the window is closed, with the main window
// active again; at once when the window cannot be opened.
void ShowPreferences(MainWindowContext& context);

} // namespace tandrel
