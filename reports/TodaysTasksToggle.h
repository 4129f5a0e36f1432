#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The today's-tasks toggle: switches the task list between today's work and
// the whole list, then selects the first row when there is one.
void TodaysTasksToggled(MainWindowContext& context);

// Reads today's work into the list anew; the toggle and the selection are left alone.
void ShowTodaysTasks(MainWindowContext& context);

// Today's work in the list, the toggle pressed; nothing changes when it is listed already.
void ShowTodaysTasksMode(MainWindowContext& context);

} // namespace tandrel
