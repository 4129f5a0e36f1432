/*
 * Leaves today's-tasks mode by switching off the filter bar's switch and clearing the state's
 * TodaysTasksMode flag; nothing happens when the switch is already off.
 */
#include "list/TodaysTasks.h"

#include "platform/interfaces/FilterBarView.h"

namespace tandrel {

void LeaveTodaysTasks(MainWindowContext& context)
{
    // Only the filter bar's switch decides whether there is anything to leave; the state's flag is
    // not read.
    if (!context.filterBar.TodaysTasksOn())
        return;
    context.filterBar.SetTodaysTasksOn(false);
    context.state.TodaysTasksMode = false;
}

} // namespace tandrel
