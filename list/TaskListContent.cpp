#include "list/TaskListContent.h"

#include "store/TaskStore.h"

#include <tuple>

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
    // One read transaction: the rows, their paperclips and the counts all see
    // the same tasks even while another connection writes. Without it each
    // statement still reads a whole state of its own.
    const bool snapshot = store->Execute("BEGIN").Ok();
    TaskListContent content = ReadTaskListContent(*store, request);
    // Ending a read changes nothing; closing the connection would end it too.
    if (snapshot)
        std::ignore = store->Execute("COMMIT");
    if (stop && stop())
        return std::nullopt;
    return content;
}

} // namespace tandrel
