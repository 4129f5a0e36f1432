#pragma once

#include "list/TaskListContent.h"
#include "store/TaskStore.h"
#include "tests/store/TaskFixtures.h"

#include <QString>

#include <initializer_list>

namespace tandrel::test {

// Tasks of the default project with these titles, in this order (ids 1, 2, ...).
inline void InsertTasksTitled(const QString& path, std::initializer_list<const char*> titles)
{
    TaskFixture task;
    for (const char* title : titles) {
        task.task = QLatin1String(title);
        InsertTask(path, task);
    }
}

// The rows a refresh reads, over a connection to the file at path of their
// own; SQLite's reason when it cannot be opened or read.
inline Result<TaskRows> ReadRowsOf(const QString& path, const TaskListFilters& filters = {}, qint64 projectId = 0,
                                   bool attachmentsOnly = false)
{
    return OpenTaskStore(path).AndThen(
        [&](TaskStore& store) { return ReadTaskRows(store, filters, projectId, attachmentsOnly); });
}

// A search typed into the window over every project of the file at path.
inline TaskListRequest SearchRequest(const QString& path, const QString& text)
{
    TaskListRequest request;
    request.databasePath = path;
    request.filters.searchText = text;
    return request;
}

} // namespace tandrel::test
