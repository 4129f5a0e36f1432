#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Switches the today's-tasks toggle off when it is on; the next refresh then
// shows the whole list again.
void LeaveTodaysTasks(MainWindowContext& context);

} // namespace tandrel
