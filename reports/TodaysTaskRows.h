#pragma once

#include "list/TaskRows.h"
#include "store/Result.h"

namespace tandrel {

class TaskStore;

// Today's work: the unfinished tasks created today or still titled
// "New Task", by priority from critical to low, then anything else, and by due
// date. Titles as stored; pinned tasks get the pushpin but no precedence.
Result<TaskRows> ReadTodaysTaskRows(TaskStore& store);

} // namespace tandrel
