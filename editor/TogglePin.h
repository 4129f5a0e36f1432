#pragma once

#include "state/MainWindowContext.h"

#include <QtGlobal>

namespace tandrel {

inline constexpr int MaxPinnedTasks = 10;

// Pins an unpinned task and unpins a pinned one; a pin is refused once ten
// tasks of the whole database are pinned. The list is left to the caller.
void TogglePin(MainWindowContext& context, qint64 taskId);

} // namespace tandrel
