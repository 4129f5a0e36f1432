#pragma once

#include "state/ApplicationState.h"

namespace tandrel {

class EditorView;
class FilterBarView;
class MainWindowView;
class Platform;
class ProjectSelectorView;
class TaskListView;
class WindowView;

// What a command of the main window works on: the shared state, the areas
// of the window, each through its own view, and the desktop.
struct MainWindowContext {
    MainWindowContext(ApplicationState& state, MainWindowView& window, Platform& platform);

    ApplicationState& state;
    WindowView& window;
    TaskListView& taskList;
    ProjectSelectorView& projectSelector;
    FilterBarView& filterBar;
    EditorView& editor;
    Platform& platform;
};

} // namespace tandrel
