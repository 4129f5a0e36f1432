#pragma once

#include "state/ApplicationState.h"
#include "store/CommandStore.h"

#include <functional>

namespace tandrel {

class EditorView;
class FilterBarView;
class MainWindowView;
class Platform;
class ProjectSelectorView;
class TaskListReads;
class TaskListView;
class WindowView;

// What a command of the main window works on: the shared state, the areas
// of the window, each through its own view, the desktop, and the command's
// one connection to the database. One context serves one command.
struct MainWindowContext {
    // waitForLock spends the time the command's connection waits for another
    // program's lock (see CommandStore).
    MainWindowContext(ApplicationState& state, MainWindowView& window, Platform& platform,
                      std::function<bool(int pausesSoFar)> waitForLock = {});

    ApplicationState& state;
    WindowView& window;
    TaskListView& taskList;
    ProjectSelectorView& projectSelector;
    FilterBarView& filterBar;
    EditorView& editor;
    Platform& platform;
    CommandStore store;
    // Where the list is read while the window goes on; none (start-up's
    // first fill, a window of a test's own) reads it at once.
    TaskListReads* listReads = nullptr;
};

} // namespace tandrel
