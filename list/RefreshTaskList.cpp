#include "list/RefreshTaskList.h"

#include "list/TaskCounts.h"
#include "list/TaskRows.h"
#include "platform/ProjectSelectorView.h"
#include "platform/TaskListView.h"
#include "platform/Platform.h"
#include "store/TaskStore.h"

namespace tandrel {

void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters)
{
    ApplicationState& state = context.state;
    TaskListView& taskList = context.taskList;

    // One connection serves the rows and the counts.
    Result<TaskStore> store = OpenTaskStore(state.DatabasePath);
    if (!store) {
        // An empty list; the count and the badge keep what they showed.
        state.TaskRowIds.clear();
        taskList.SetTaskRows({});
        return;
    }
    // A query that fails, at once or part-way, lists nothing.
    TaskRows rows = ReadTaskRows(*store, filters, state.CurrentProjectId, state.AttachmentsOnly).ValueOr({});
    state.TaskRowIds = std::move(rows.ids);
    taskList.SetTaskRows(rows.rows);

    if (context.projectSelector.ProjectIndex() == 0)
        state.CurrentProjectId = 0;

    taskList.SetTaskCountText(TaskCountText(state.TaskRowIds.size()));
    if (const auto badge = DockBadge(state.Settings.DockTasks, ReadTaskCounts(*store))) {
        taskList.SetBadgeText(badge->text);
        context.platform.PublishLauncherBadge(*badge);
    }
}

} // namespace tandrel
