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

std::optional<TaskListContent> ReadTaskList(TaskStore& store, const TaskListRequest& request,
                                            const std::function<bool()>& stop)
{
    store.AbandonWhen(stop);
    std::optional<TaskListContent> content;
    {
        // The rows, their paperclips and the counts all see the same tasks.
        const ReadSnapshot snapshot(store);
        content = ReadTaskListContent(store, request);
    }
    store.AbandonWhen({});
    if (stop && stop())
        return std::nullopt;
    return content;
}

} // namespace tandrel
