#include "list/RefreshTaskList.h"

#include "platform/interfaces/Platform.h"
#include "platform/interfaces/ProjectSelectorView.h"
#include "platform/interfaces/TaskListView.h"

namespace tandrel {

void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters)
{
    ++context.state.TaskListVersion;
    std::optional<TaskListContent> content;
    if (Result<TaskStore>& store = context.store.Open())
        content = ReadTaskList(*store, TaskListRequestFor(context.state, filters));
    ShowTaskList(context, content);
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
    ShowTaskRows(context, content->rows);
    if (context.projectSelector.ProjectIndex() == 0)
        state.CurrentProjectId = 0;
    ShowDockBadge(context, content->counts);
}

void ShowTaskRows(MainWindowContext& context, const TaskRows& rows)
{
    context.state.TaskRowIds = rows.ids;
    context.taskList.SetTaskRows(rows.rows);
    context.taskList.SetTaskCountText(TaskCountText(rows.ids.size()));
}

void ShowDockBadge(MainWindowContext& context, const TaskCounts& counts)
{
    if (const auto badge = DockBadge(context.state.Settings.DockTasks, counts)) {
        context.taskList.SetBadgeText(badge->text);
        context.platform.PublishLauncherBadge(*badge);
    }
}

} // namespace tandrel
