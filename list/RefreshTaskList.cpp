#include "list/RefreshTaskList.h"

#include "platform/Platform.h"
#include "platform/ProjectSelectorView.h"
#include "platform/TaskListView.h"

namespace tandrel {

void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters)
{
    ++context.state.TaskListVersion;
    ShowTaskList(context, ReadTaskList(TaskListRequestFor(context.state, filters)));
}

TaskListRequest TaskListRequestFor(const ApplicationState& state, const TaskListFilters& filters)
{
    return TaskListRequest{state.DatabasePath, filters, state.CurrentProjectId, state.AttachmentsOnly};
}

void ShowTaskList(MainWindowContext& context, const std::optional<TaskListContent>& content)
{
    ApplicationState& state = context.state;
    TaskListView& taskList = context.taskList;
    if (!content) {
        state.TaskRowIds.clear();
        taskList.SetTaskRows({});
        return;
    }
    state.TaskRowIds = content->rows.ids;
    taskList.SetTaskRows(content->rows.rows);

    if (context.projectSelector.ProjectIndex() == 0)
        state.CurrentProjectId = 0;

    taskList.SetTaskCountText(TaskCountText(state.TaskRowIds.size()));
    ShowDockBadge(context, content->counts);
}

void ShowDockBadge(MainWindowContext& context, const TaskCounts& counts)
{
    if (const auto badge = DockBadge(context.state.Settings.DockTasks, counts)) {
        context.taskList.SetBadgeText(badge->text);
        context.platform.PublishLauncherBadge(*badge);
    }
}

} // namespace tandrel
