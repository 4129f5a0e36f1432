/*
 * Builds a command's context by taking each area's view from the main window and opening nothing
 * yet.
 */
#include "state/MainWindowContext.h"

#include "platform/interfaces/MainWindowView.h"

namespace tandrel {

// The store holds state.DatabasePath by reference, so a later change of path is seen at its next
// Open.
MainWindowContext::MainWindowContext(ApplicationState& state, MainWindowView& window, Platform& platform,
                                     std::function<bool(int pausesSoFar)> waitForLock)
    : state(state)
    , window(window.Window())
    , taskList(window.TaskList())
    , projectSelector(window.ProjectSelector())
    , filterBar(window.FilterBar())
    , editor(window.Editor())
    , platform(platform)
    , store(state.DatabasePath, std::move(waitForLock))
{
}

} // namespace tandrel
