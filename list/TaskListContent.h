#pragma once

#include "list/TaskCounts.h"
#include "list/TaskListQuery.h"
#include "list/TaskRows.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace tandrel {

class TaskStore;

// What one refresh of the task list shows, and from where.
struct TaskListRequest {
    QString databasePath;
    TaskListFilters filters;
    qint64 currentProjectId = 0;
    bool attachmentsOnly = false;
};

// What one refresh reads: the rows and the counts, from one snapshot of the file.
struct TaskListContent {
    TaskRows rows;
    TaskCounts counts;
};

// The rows and the counts read over store, which the caller keeps inside one
// read transaction; a query that fails lists nothing or counts 0.
TaskListContent ReadTaskListContent(TaskStore& store, const TaskListRequest& request,
                                    SearchBy searchBy = SearchBy::Like);

// Reads over store, in a read transaction of its own. Nothing when stop
// answered true while it read (a read abandoned part-way must never pass for
// an empty list).
std::optional<TaskListContent> ReadTaskList(TaskStore& store, const TaskListRequest& request,
                                            const std::function<bool()>& stop = {});

} // namespace tandrel
