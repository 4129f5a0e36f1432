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
    // Once the list is shown, with the task selected then: the person may
    // have chosen another one while the list was read. Its row may have
    // moved, and the task may be gone.
    const auto reselect = [](MainWindowContext& shown) {
        const qint64 selected = shown.state.SelectedTaskId;
        const qsizetype row = selected >= 0 ? shown.state.TaskRowIds.indexOf(selected) : -1;
        if (HasUnsavedEdits(shown)) {
            shown.taskList.RestoreSelectedRow(int(row));
            return;
        }
        if (row < 0) {
            ClearSelection(shown);
            return;
        }
        if (LoadTaskIntoEditor(shown, selected))
            shown.taskList.RestoreSelectedRow(int(row));
    };
    FillProjectSelector(context, context.state.CurrentProjectId);
    if (context.state.TodaysTasksMode) {
        ShowTodaysTasks(context);
        reselect(context);
    } else {
        RefreshTaskList(context, {}, reselect);
    }
}

} // namespace tandrel
