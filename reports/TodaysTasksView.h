#pragma once

#include "state/MainWindowContext.h"
#include "list/TaskRows.h"
#include "store/Result.h"

#include <QString>


namespace tandrel {

class TaskStore;

// Today's work: the unfinished tasks created today or still titled
// "New Task", by priority from critical to low, then anything else, and by due
// date. Titles as stored; pinned tasks get the pushpin but no precedence.
Result<TaskRows> ReadTodaysTaskRows(TaskStore& store);

// The today's-tasks toggle: switches the task list between today's work and
// the whole list, then selects the first row when there is one.
void TodaysTasksToggled(MainWindowContext& context);

// Today's work in the list, the toggle pressed; nothing changes when it is listed already.
void ShowTodaysTasksMode(MainWindowContext& context);

} // namespace tandrel
