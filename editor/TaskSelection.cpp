#include "editor/TaskSelection.h"

#include "editor/TaskEditor.h"
#include "platform/TaskListView.h"

namespace tandrel {

void RowClicked(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    const int row = context.taskList.SelectedRow();
    if (row < 0) {
        state.SelectedTaskId = -1;
        ShowEditor(context, false);
        context.taskList.SetDeleteTaskEnabled(false);
        return;
    }
    if (row >= state.TaskRowIds.size()) {
        state.SelectedTaskId = -1;
        return;
    }
    const qint64 taskId = state.TaskRowIds[row];
    if (taskId < 0) {
        state.SelectedTaskId = taskId;
        return;
    }
    if (!LoadTaskIntoEditor(context, taskId))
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
