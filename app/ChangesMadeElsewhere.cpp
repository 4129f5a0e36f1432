#include "app/ChangesMadeElsewhere.h"

#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/TaskListView.h"
#include "reports/TodaysTasksToggle.h"

namespace tandrel {

void ShowChangesMadeElsewhere(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    const bool keepEdits = HasUnsavedEdits(context);
    const qint64 selected = state.SelectedTaskId;
    FillProjectSelector(context, state.CurrentProjectId);
    if (state.TodaysTasksMode)
        ShowTodaysTasks(context);
    else
        RefreshTaskList(context);
    const qsizetype row = selected >= 0 ? state.TaskRowIds.indexOf(selected) : -1;
    if (keepEdits) {
        context.taskList.RestoreSelectedRow(int(row));
        return;
    }
    if (row < 0) {
        ClearSelection(context);
        return;
    }
    if (LoadTaskIntoEditor(context, selected))
        context.taskList.RestoreSelectedRow(int(row));
}

} // namespace tandrel
