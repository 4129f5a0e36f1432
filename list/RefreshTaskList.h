#pragma once

#include "state/MainWindowContext.h"
#include "list/TaskListQuery.h"

namespace tandrel {

// Rebuilds the task list, its ids, the count label and the badge from the
// database. No row is selected afterwards.
void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters = {});

} // namespace tandrel
