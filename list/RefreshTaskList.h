#pragma once

#include "state/MainWindowContext.h"
#include "list/TaskListContent.h"

#include <functional>
#include <optional>

namespace tandrel {

// What a command does once its list is shown, with the context of the moment
// the rows arrived.
using ListShown = std::function<void(MainWindowContext& context)>;

// Rebuilds the task list, its ids, the count label and the badge from the
// database. No row is selected afterwards. A list read in the background and
// not shown yet is never shown after this. With the context's background
// reads the rows are read off the window's thread and shown when they arrive,
// then runs then; a newer fill of the list asked for meanwhile drops both.
// Without them the list is read and shown at once, then runs then.
void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters = {}, ListShown then = {});

// The refresh of the current project and attachments switch with filters.
TaskListRequest TaskListRequestFor(const ApplicationState& state, const TaskListFilters& filters);

// Shows what a refresh read; nothing read (the database did not open) leaves
// an empty list, and the count and badge as they were.
void ShowTaskList(MainWindowContext& context, const std::optional<TaskListContent>& content);

// The rows of a list, their ids and the count label; the badge stays as it is.
void ShowTaskRows(MainWindowContext& context, const TaskRows& rows);

struct TaskCounts;

// The badge beside the count and on the launcher, from counts by the
// DockTasks setting; any other setting leaves the badge as it is.
void ShowDockBadge(MainWindowContext& context, const TaskCounts& counts);

} // namespace tandrel
