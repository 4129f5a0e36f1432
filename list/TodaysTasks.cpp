#include "list/TodaysTasks.h"

#include "platform/MainWindowView.h"

namespace tandrel {

void LeaveTodaysTasks(MainWindowContext& context)
{
    if (!context.view.TodaysTasksOn())
        return;
    context.view.SetTodaysTasksOn(false);
    context.state.TodaysTasksMode = false;
}

} // namespace tandrel
