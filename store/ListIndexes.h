#pragma once

#include "store/Result.h"

#include <QString>

#include <array>
#include <functional>
#include <string_view>
#include <vector>

namespace tandrel {

class TaskStore;

// Indexes of the program's own, beside the schema's idx_task_ ones, that let
// the task list read its rows already in the list's order and without the
// table: an attachment is stored in the row before the columns the list
// needs, so every row read from the table walks the whole attachment. SQLite
// keeps them in step with every write, whichever program makes it, and the
// list's statements give the same rows with or without them; a file without
// them only lists more slowly.
struct ListIndex {
    std::string_view name;
    std::string_view statement;
};

// The list of all projects, searched or filtered; its key ends in the task id,
// which breaks ties as the list statement's own sort does. The details stay
// out: copied into the index, details another program made hundreds of
// megabytes long would be read whole, and sorted in memory, on every start
// that builds it; a search reads them from the table, where they are stored
// before the attachment.
inline constexpr std::string_view ListOrderIndex
    = "CREATE INDEX tandrel_list_order ON tasks(CASE WHEN LOWER(status) IN ('completed','done') THEN 2 ELSE 0 END, "
      "pinned DESC, CASE priority  WHEN 'Critical' THEN 1  WHEN 'High' THEN 2  WHEN 'Medium' THEN 3  WHEN 'Low' "
      "THEN 4 ELSE 5 END, task COLLATE NOCASE, id, status, priority, project_id, attachment_filename, link, "
      "tags)";

// One project's list.
inline constexpr std::string_view ListProjectIndex
    = "CREATE INDEX tandrel_list_project ON tasks(project_id, CASE WHEN LOWER(status) IN ('completed','done') THEN 2 "
      "ELSE 0 END, pinned DESC, CASE priority  WHEN 'Critical' THEN 1  WHEN 'High' THEN 2  WHEN 'Medium' THEN 3  "
      "WHEN 'Low' THEN 4 ELSE 5 END, task COLLATE NOCASE, id, status, priority)";

// The few tasks that may carry a paperclip.
inline constexpr std::string_view ListAttachedIndex
    = "CREATE INDEX tandrel_list_attached ON tasks(id) WHERE attachment_blob IS NOT NULL";

// The badge's counts of finished tasks and of tasks due today, each answered
// from a few index entries instead of a pass over every task.
inline constexpr std::string_view CountStatusIndex
    = "CREATE INDEX tandrel_count_status ON tasks(LOWER(status), status)";
inline constexpr std::string_view CountDueIndex
    = "CREATE INDEX tandrel_count_due ON tasks(DATE(due_date), due_date, status)";

inline constexpr std::array<ListIndex, 5> ListIndexes = {{
    {"tandrel_list_order", ListOrderIndex},
    {"tandrel_list_project", ListProjectIndex},
    {"tandrel_list_attached", ListAttachedIndex},
    {"tandrel_count_status", CountStatusIndex},
    {"tandrel_count_due", CountDueIndex},
}};

// The list indexes the file lacks, or holds under their name in another form
// (which are dropped before they are made again).
Result<std::vector<ListIndex>> MissingListIndexes(TaskStore& store);

// Makes the given indexes, each in its own transaction, so that writers wait
// at most for one of them. Stops at the first one not made: refused, or
// abandoned because stop answered true, which leaves the file as it was
// before that index.
Outcome BuildListIndexes(TaskStore& store, const std::vector<ListIndex>& indexes, const std::function<bool()>& stop);

} // namespace tandrel
