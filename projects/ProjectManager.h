#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The "Manage Projects" window: adds, renames and deletes projects, and
// returns once it is closed, with the main window active again.
void ShowProjectManager(MainWindowContext& context);

} // namespace tandrel
