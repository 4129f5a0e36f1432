#pragma once

#include "list/TaskRows.h"
#include "store/Result.h"

#include <string_view>

namespace tandrel {

class TaskStore;

// The statement of today's rows, with nothing bound to it.
inline constexpr std::string_view TodaysTasksStatement
    = "SELECT id, task, priority, status, COALESCE(pinned,0) AS pinned, COALESCE(attachment_filename,'') AS attach, "
      "COALESCE(creation_date,'') AS created FROM tasks WHERE (LOWER(task) LIKE '%new task%' OR date(created) = "
      "date('now','localtime')) AND (LOWER(status) NOT IN ('completed','done','finished') OR status IS NULL) ORDER "
      "BY CASE LOWER(priority)   WHEN 'critical' THEN 1   WHEN 'high' THEN 2   WHEN 'medium' THEN 3   WHEN 'low' "
      "THEN 4   ELSE 5 END, due_date ASC;";

// Today's work: the unfinished tasks created today or still titled
// "New Task", by priority from critical to low, then anything else, and by due
// date. Titles as stored; pinned tasks get the pushpin but no precedence.
Result<TaskRows> ReadTodaysTaskRows(TaskStore& store);

} // namespace tandrel
