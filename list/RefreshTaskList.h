#pragma once

#include "state/MainWindowContext.h"
#include "list/TaskListQuery.h"

namespace tandrel {

// Rebuilds the task list, its ids, the count label and the badge from the
// database. No row is selected afterwards.
void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters = {});

struct TaskCounts;

// The badge beside the count and on the launcher, from counts by the
// DockTasks setting; any other setting leaves the badge as it is.
void ShowDockBadge(MainWindowContext& context, const TaskCounts& counts);

} // namespace tandrel
