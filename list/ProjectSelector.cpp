/*
 * Keeps the project selector and the state in step. FillProjectSelector stores the ids parallel to
 * the selector's names. ProjectChosen maps a selector position to CurrentProjectId and refills the
 * list. NextProject steps the selector and then goes through ProjectChosen. ShownProject reads the
 * selector's position, not the state.
 */
#include "list/ProjectSelector.h"

#include "list/ProjectList.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/ProjectSelectorView.h"
#include "platform/interfaces/TaskListView.h"

namespace tandrel {

void FillProjectSelector(MainWindowContext& context, qint64 projectToSelect)
{
    // Projects that cannot be read leave "All Projects" alone in the selector.
    const ProjectSelectorItems items
        = MakeProjectSelectorItems(context.store.Open().AndThen(ReadProjects).ValueOr({}), projectToSelect);
    context.state.ProjectSelectorIds = items.ids;
    // ids always holds 0 at position 0 and selected is a position within ids, so this index is in
    // range.
    context.state.CurrentProjectId = items.ids[items.selected];
    context.projectSelector.SetProjectItems(items.names, items.selected);
}

void ProjectChosen(MainWindowContext& context, int index)
{
    if (index < 0)
        return;
    // A position past the stored ids leaves the current project unchanged, but the list is still
    // refilled.
    if (index < context.state.ProjectSelectorIds.size())
        context.state.CurrentProjectId = context.state.ProjectSelectorIds[index];
    // The selection reaches the editor as a row event once this handler is done.
    RefreshTaskList(context, {}, [](MainWindowContext& shown) {
        // This runs only when this refill's rows are shown, and selects the first row only if
        // there is one.
        if (shown.taskList.RowCount() > 0)
            shown.taskList.SelectRow(0);
    });
}

std::optional<qint64> ShownProject(const MainWindowContext& context)
{
    // Both position 0 and -1 (nothing chosen) give nothing.
    if (context.projectSelector.ProjectIndex() <= 0)
        return std::nullopt;
    return context.state.CurrentProjectId;
}

void NextProject(MainWindowContext& context)
{
    const int count = context.projectSelector.ProjectCount();
    if (count == 0)
        return;
    // With 3 items, position 2 wraps to 0 ("All Projects"); position -1 goes to 0.
    const int next = (context.projectSelector.ProjectIndex() + 1) % count;
    // The selector moves first so that ShownProject agrees with the project being chosen.
    context.projectSelector.SelectProject(next);
    ProjectChosen(context, next);
}

} // namespace tandrel
