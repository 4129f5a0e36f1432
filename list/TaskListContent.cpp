#include "list/TaskListContent.h"

#include "store/ReadSnapshot.h"
#include "store/TaskStore.h"

namespace tandrel {

TaskListContent ReadTaskListContent(TaskStore& store, const TaskListRequest& request, SearchBy searchBy)
{
    return TaskListContent{
        // A query that fails, at once or part-way, lists nothing.
        ReadTaskRows(store, request.filters, request.currentProjectId, request.attachmentsOnly, searchBy).ValueOr({}),
        ReadTaskCounts(store),
    };
}

std::optional<TaskListContent> ReadTaskList(const TaskListRequest& request, const std::function<bool()>& stop)
{
    Result<TaskStore> store = OpenTaskStore(request.databasePath);
    if (!store)
        return std::nullopt;
    store->AbandonWhen(stop);
    // The rows, their paperclips and the counts all see the same tasks.
    const ReadSnapshot snapshot(*store);
    TaskListContent content = ReadTaskListContent(*store, request);
    if (stop && stop())
        return std::nullopt;
    return content;
}

} // namespace tandrel
