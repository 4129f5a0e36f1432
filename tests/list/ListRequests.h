#pragma once

#include "list/TaskListContent.h"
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

// A search typed into the window over every project of the file at path.
inline TaskListRequest SearchRequest(const QString& path, const QString& text)
{
    TaskListRequest request;
    request.databasePath = path;
    request.filters.searchText = text;
    return request;
}

} // namespace tandrel::test
