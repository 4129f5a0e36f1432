#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Stores the status selector's word for the task in the editor at once,
// setting, renewing or clearing its completion time.
void ApplyStatus(MainWindowContext& context);

// Ctrl+K on the selected task, which its guard makes sure of: a completed or
// done task becomes Active, any other Completed.
void ToggleStatus(MainWindowContext& context);

} // namespace tandrel
