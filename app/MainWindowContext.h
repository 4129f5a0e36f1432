#pragma once

#include "app/ApplicationState.h"

namespace tandrel {

class MainWindowView;
class Platform;

// What a command of the main window works on: the shared state, the window
// and the desktop.
struct MainWindowContext {
    ApplicationState& state;
    MainWindowView& view;
    Platform& platform;
};

} // namespace tandrel
