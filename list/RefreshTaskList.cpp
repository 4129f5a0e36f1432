#include "list/RefreshTaskList.h"

#include "list/TaskCounts.h"
#include "list/TaskRows.h"
#include "platform/MainWindowView.h"
#include "platform/Platform.h"
#include "store/TaskStore.h"

namespace tandrel {

void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters)
{
    ApplicationState& state = context.state;
    MainWindowView& view = context.view;

    // One connection serves the rows and the counts.
    Result<TaskStore> store = OpenTaskStore(state.DatabasePath);
    if (!store) {
        // An empty list; the count and the badge keep what they showed.
        state.TaskRowIds.clear();
        view.SetTaskRows({});
        return;
    }
    // A query that fails, at once or part-way, lists nothing.
    TaskRows rows = ReadTaskRows(*store, filters, state.CurrentProjectId, state.AttachmentsOnly).ValueOr({});
    state.TaskRowIds = std::move(rows.ids);
    view.SetTaskRows(rows.rows);

    if (view.ProjectIndex() == 0)
        state.CurrentProjectId = 0;

    view.SetTaskCountText(TaskCountText(state.TaskRowIds.size()));
    if (const auto badge = DockBadge(state.Settings.DockTasks, ReadTaskCounts(*store))) {
        view.SetBadgeText(badge->text);
        context.platform.PublishLauncherBadge(*badge);
    }
}

} // namespace tandrel
