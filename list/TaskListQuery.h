#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <string>
#include <variant>

namespace tandrel {

// What one refresh of the task list narrows the tasks to. An empty text is
// not applied; "all" in any letter case is not applied either.
struct TaskListFilters {
    QString searchText;
    QString statusFilter;
    QString tagFilter;
    QString priorityFilter;
};

// The statement that reads the list's tasks in the list's order, and the
// values bound to its placeholders, in their order. Its columns: id, task (its
// first 1024 characters), priority, pinned and status.
struct TaskListQuery {
    std::string sql;
    QList<std::variant<qint64, QString>> values;
};

// Search text, project (0 for all), filters and the attachments-only switch
// narrow the tasks; the search and the filters are taken as given, so percent
// signs and underscores keep their wildcard meaning in LIKE patterns.
TaskListQuery BuildTaskListQuery(const TaskListFilters& filters, qint64 currentProjectId, bool attachmentsOnly);

} // namespace tandrel
