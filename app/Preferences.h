#pragma once

#include "state/MainWindowContext.h"

#include <functional>

namespace tandrel {

// The "Preferences" window: every change is stored at once, a change of what
// the badge shows redraws the badge, and "Start at Login" writes or deletes
// the login entry, and "Remind me at" the reminder timer. Returns once the
// window is closed, with the main window active again, after
// remindersChanged when the person changed the reminder; at once when the
// window cannot be opened.
void ShowPreferences(MainWindowContext& context, const std::function<void()>& remindersChanged = {});

} // namespace tandrel
