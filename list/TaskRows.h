#pragma once

#include "list/TaskListQuery.h"
#include "platform/interfaces/TaskListView.h"
#include "store/Result.h"
#include "store/Statement.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

// The rows of the task list and the task id of each, in list order.
struct TaskRows {
    QList<qint64> ids;
    QList<ListRow> rows;
};

// Reads the tasks the list shows, in the list's order, each as its row line
// (icon prefix, cleaned title, attachment mark) and grey state.
// The statement of a list query, its values bound.
Result<Statement> PrepareTaskListQuery(TaskStore& store, const TaskListQuery& query);

Result<TaskRows> ReadTaskRows(TaskStore& store, const TaskListFilters& filters, qint64 currentProjectId,
                              bool attachmentsOnly, SearchBy searchBy = SearchBy::Like);
} // namespace tandrel
