#include "editor/MainWindowFill.h"

#include "editor/EditorTexts.h"
#include "editor/TaskSelection.h"
#include "editor/UndoRedo.h"
#include "list/FilterBar.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/TaskListView.h"

namespace tandrel {

void FillMainWindow(MainWindowContext& context)
{
    context.editor.SetDetailsLabel(DetailsCounter(0));
    FillFilterValues(context, context.state.FilterKind);
    FillProjectSelector(context, -1);
    RefreshTaskList(context);
    ShowReplayableChanges(context);
}

void SelectFirstTask(MainWindowContext& context)
{
    if (context.taskList.RowCount() > 0)
        context.taskList.SelectRow(0);
    // The first task goes into the editor now, not when the selection's event arrives.
    RowClicked(context);
}

} // namespace tandrel
