#include "state/MainWindowContext.h"

#include "platform/MainWindowView.h"

namespace tandrel {

MainWindowContext::MainWindowContext(ApplicationState& state, MainWindowView& window, Platform& platform)
    : state(state)
    , window(window)
    , taskList(window)
    , projectSelector(window)
    , filterBar(window)
    , editor(window)
    , platform(platform)
    , store(state.DatabasePath)
{
}

} // namespace tandrel
