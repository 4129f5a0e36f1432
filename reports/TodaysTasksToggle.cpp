#include "reports/TodaysTasksToggle.h"

#include "list/RefreshTaskList.h"
#include "platform/interfaces/FilterBarView.h"
#include "platform/interfaces/TaskListView.h"
#include "reports/TodaysTaskRows.h"

namespace tandrel {

void ShowTodaysTasks(MainWindowContext& context)
{
    // A list still being read (a typed search's, a command's) must not replace today's rows when it arrives.
    ++context.state.TaskListVersion;
    // A database that cannot be read leaves the list empty, as the whole list does.
    ShowTaskRows(context, context.store.Open().AndThen(ReadTodaysTaskRows).ValueOr(TaskRows{}));
}

namespace {

void SelectFirstListed(MainWindowContext& context)
{
    if (!context.state.TaskRowIds.isEmpty())
        context.taskList.SelectRow(0);
}

} // namespace

void TodaysTasksToggled(MainWindowContext& context)
{
    if (context.state.TodaysTasksMode) {
        context.state.TodaysTasksMode = false;
        if (context.filterBar.TodaysTasksOn())
            context.filterBar.SetTodaysTasksOn(false);
        RefreshTaskList(context, {}, SelectFirstListed);
    } else {
        context.state.TodaysTasksMode = true;
        // The click has pressed the toggle; it shows the mode whatever came before.
        if (!context.filterBar.TodaysTasksOn())
            context.filterBar.SetTodaysTasksOn(true);
        ShowTodaysTasks(context);
        SelectFirstListed(context);
    }
}

void ShowTodaysTasksMode(MainWindowContext& context)
{
    if (!context.state.TodaysTasksMode)
        TodaysTasksToggled(context);
}

} // namespace tandrel
