#include "list/TaskListContent.h"

#include "store/TaskStore.h"

namespace tandrel {

std::optional<TaskListContent> ReadTaskList(const TaskListRequest& request, const std::function<bool()>& stop)
{
    std::optional<TaskStore> store = OpenTaskStore(request.databasePath);
    if (!store)
        return std::nullopt;
    store->AbandonWhen(stop);
    // One read transaction: the rows, their paperclips and the counts all see
    // the same tasks even while another connection writes.
    const bool snapshot = store->Execute("BEGIN");
    TaskListContent content{
        ReadTaskRows(*store, request.filters, request.currentProjectId, request.attachmentsOnly),
        ReadTaskCounts(*store),
    };
    if (snapshot)
        store->Execute("COMMIT");
    if (stop && stop())
        return std::nullopt;
    return content;
}

} // namespace tandrel
