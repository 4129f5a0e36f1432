#include "editor/TaskSelection.h"

#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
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
        // A save refilled the list: the clicked task is chosen again where it now stands, if it still does.
        if (listed && state.TaskListVersion != listBefore) {
            if (const qsizetype now = state.TaskRowIds.indexOf(clicked); now >= 0)
                context.taskList.SelectRow(int(now));
            else
                ClearSelection(context);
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
