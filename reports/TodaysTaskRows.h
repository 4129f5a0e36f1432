#pragma once

#include "list/TaskRows.h"
#include "store/Result.h"

#include <QString>

namespace tandrel {

// Today's work: the unfinished tasks created today or still titled
// "New Task", by priority from critical to low, then anything else, and by due
// date. Titles as stored; pinned tasks get the pushpin but no precedence.
Result<TaskRows> ReadTodaysTaskRows(const QString& databasePath);

} // namespace tandrel
