#include "editor/TaskSelection.h"

#include "editor/TaskEditor.h"
#include "platform/MainWindowView.h"

namespace tandrel {

void RowClicked(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    const int row = context.view.SelectedRow();
    if (row < 0) {
        state.SelectedTaskId = -1;
        ShowEditor(context, false);
        context.view.SetDeleteTaskEnabled(false);
        return;
    }
    if (row >= state.TaskRowIds.size()) {
        state.SelectedTaskId = -1;
        return;
    }
    state.SelectedTaskId = state.TaskRowIds[row];
    if (state.SelectedTaskId >= 0) {
        LoadTaskIntoEditor(context, state.SelectedTaskId);
        ShowEditor(context, true);
        context.view.SetDeleteTaskEnabled(true);
    }
}

void SelectFirstRow(MainWindowContext& context)
{
    if (context.view.RowCount() == 0)
        return;
    context.view.SelectRow(0);
    RowClicked(context);
}

void SelectLastRow(MainWindowContext& context)
{
    if (context.view.RowCount() == 0)
        return;
    context.view.SelectRow(context.view.RowCount() - 1);
    RowClicked(context);
}

} // namespace tandrel
