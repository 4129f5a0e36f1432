#include "editor/TaskSelection.h"

#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/TaskListView.h"

namespace tandrel {

void RowClicked(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    const int row = context.taskList.SelectedRow();
    const bool listed = row >= 0 && row < state.TaskRowIds.size();
    const qint64 clicked = listed ? state.TaskRowIds[row] : -1;
    if (listed && clicked == state.SelectedTaskId) {
        // The task in the editor chosen again keeps what was typed into it.
        if (HasUnsavedEdits(context))
            return;
    } else {
        const quint64 listBefore = state.TaskListVersion;
        if (!MayLeaveTask(context)) {
            context.taskList.RestoreSelectedRow(int(state.TaskRowIds.indexOf(state.SelectedTaskId)));
            return;
        }
        // A save refills the list: the clicked task is chosen again where it
        // then stands, if it still does, once the refilled list is shown.
        if (listed && state.TaskListVersion != listBefore) {
            RefreshTaskList(context, {}, [clicked](MainWindowContext& shown) {
                if (const qsizetype now = shown.state.TaskRowIds.indexOf(clicked); now >= 0)
                    shown.taskList.SelectRow(int(now));
                else
                    ClearSelection(shown);
            });
            return;
        }
    }
    if (row < 0) {
        ClearSelection(context);
        return;
    }
    if (!listed) {
        state.SelectedTaskId = -1;
        return;
    }
    if (clicked < 0) {
        state.SelectedTaskId = clicked;
        return;
    }
    if (!LoadTaskIntoEditor(context, clicked))
        return;
    ShowEditor(context, true);
    context.taskList.SetDeleteTaskEnabled(true);
}

void SelectFirstRow(MainWindowContext& context)
{
    if (context.taskList.RowCount() == 0)
        return;
    context.taskList.SelectRow(0);
    RowClicked(context);
}

void SelectLastRow(MainWindowContext& context)
{
    if (context.taskList.RowCount() == 0)
        return;
    context.taskList.SelectRow(context.taskList.RowCount() - 1);
    RowClicked(context);
}

} // namespace tandrel
