/*
 * Fills the task list in one of two ways: in the background through context.listReads, or at once
 * on the window's thread. Each fill takes a new TaskListVersion, and rows read in the background
 * are shown only if no later fill was asked for, so the last fill asked for wins. ShowTaskList
 * then sets the ids, rows, count label and badge from what was read.
 */
#include "list/RefreshTaskList.h"

#include "list/TaskListReads.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/ProjectSelectorView.h"
#include "platform/interfaces/TaskListView.h"

namespace tandrel {

void RefreshTaskList(MainWindowContext& context, const TaskListFilters& filters, ListShown then)
{
    // For example, if fills 7 and 8 are asked for, the rows of fill 7 that arrive afterwards are
    // dropped.
    const quint64 version = ++context.state.TaskListVersion;
    // The request is taken from the state now, so later changes to the state do not alter this
    // read.
    TaskListRequest request = TaskListRequestFor(context.state, filters);
    if (context.listReads) {
        // As a refill leaves no row selected, so does the refill asked for:
        // a row event still on its way must find no row of the old list.
        context.taskList.RestoreSelectedRow(-1);
        context.listReads->ReadTaskList(
            std::move(request),
            [version, then = std::move(then)](MainWindowContext& arrivedIn,
                                              const std::optional<TaskListContent>& content) {
                // Today's tasks, or another list, may have filled it since.
                if (arrivedIn.state.TaskListVersion != version)
                    return;
                ShowTaskList(arrivedIn, content);
                if (then)
                    then(arrivedIn);
            });
        return;
    }
    std::optional<TaskListContent> content;
    // If the database does not open, content stays empty and the list is shown empty.
    if (Result<TaskStore>& store = context.store.Open())
        content = ReadTaskList(*store, request);
    ShowTaskList(context, content);
    if (then)
        then(context);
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
    // Position 0 is "All Projects", so the state's project is reset to match the selector.
    if (context.projectSelector.ProjectIndex() == 0)
        state.CurrentProjectId = 0;
    ShowDockBadge(context, content->counts);
}

void ShowTaskRows(MainWindowContext& context, const TaskRows& rows)
{
    // The ids stay parallel to the rows: row k shows the task with ids[k].
    context.state.TaskRowIds = rows.ids;
    context.taskList.SetTaskRows(rows.rows);
    context.taskList.SetTaskCountText(TaskCountText(rows.ids.size()));
}

void ShowDockBadge(MainWindowContext& context, const TaskCounts& counts)
{
    // For DockTasks settings that give no badge, both badges keep their text.
    if (const auto badge = DockBadge(context.state.Settings.DockTasks, counts)) {
        context.taskList.SetBadgeText(badge->text);
        context.platform.PublishLauncherBadge(*badge);
    }
}

} // namespace tandrel
