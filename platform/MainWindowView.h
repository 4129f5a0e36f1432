#pragma once

#include "platform/EditorView.h"
#include "platform/FilterBarView.h"
#include "platform/ProjectSelectorView.h"
#include "platform/TaskListView.h"
#include "platform/WindowView.h"

#include <QString>

namespace tandrel {

// The menu items, numbered as the program has always numbered its commands.
enum class MenuCommand {
    About = 1,
    UserGuide = 202,
    ExportTasksCsv = 203,
    ExportTasksJson = 204,
    ExportDatabase = 205,
    ShowAnalytics = 206,
    Preferences = 207,
    ShowDueSummary = 208,
    DeleteAllTasks = 209,
    CheckForUpdates = 210,
};

// The main window's keyboard shortcuts.
enum class Shortcut {
    AddTask = 830,          // Ctrl+N
    DeleteTask = 831,       // Ctrl+D
    DuplicateTask = 832,    // Ctrl+Shift+D
    UserGuide = 833,        // Ctrl+G
    ShowAnalytics = 834,    // Ctrl+I
    ShowDueSummary = 835,   // Ctrl+E
    FocusSearch = 836,      // Ctrl+F
    SaveTask = 837,         // Ctrl+S
    ProjectManager = 839,   // Ctrl+M
    MoveTask = 840,         // Ctrl+Shift+M
    CyclePriority = 841,    // Ctrl+L
    ToggleStatus = 842,     // Ctrl+K
    TogglePin = 843,        // Ctrl+U
    NextProject = 844,      // Ctrl+O
    DueToday = 845,         // Alt+D
    FirstRow = 846,         // Ctrl+Shift+Up
    LastRow = 847,          // Ctrl+Shift+Down
};

// The main window's buttons, by their control numbers.
enum class Button {
    AddTask = 422,
    DeleteTask = 423,
    CopyTask = 424,
    ManageProjects = 427,
    OpenLink = 440,
    SaveChanges = 449,
    Attach = 450,
    Detach = 451,
    Download = 452,
    Share = 455,
    AttachmentsOnly = 459,
    TodaysTasks = 460,
    MoveTask = 461,
    PinTask = 467,
    UserGuide = 471,
    ShortcutHelp = 490,
};

// What the main window reports back to the program. Only a person's actions
// are reported: a control the program sets reports nothing, with one
// exception, the task list's selection (see TaskListSelectionChanged).
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The window's close button; the program asks before it quits.
    virtual void CloseRequested() = 0;
    // The Quit command of the menus; quits without asking.
    virtual void QuitRequested() = 0;

    virtual void MenuCommandChosen(MenuCommand command) = 0;
    virtual void ShortcutPressed(Shortcut shortcut) = 0;
    virtual void ButtonClicked(Button button) = 0;

    // A person picked an item of the project selector.
    virtual void ProjectChosen(int index) = 0;
    virtual void StatusChosen() = 0;
    virtual void PriorityChosen() = 0;
    virtual void FilterSegmentChosen(int segment) = 0;
    virtual void FilterValueChosen() = 0;
    // Every edit of the main search field, clearing it included.
    virtual void SearchTextChanged(const QString& text) = 0;
    // The task list's selection changed, by a person or by the program. It
    // arrives once the handler that changed it has returned.
    virtual void TaskListSelectionChanged() = 0;
    virtual void DetailsChanged() = 0;
    // The keyboard left the web-link field by Tab or a click elsewhere; Return does not count.
    virtual void WebLinkFieldLeft() = 0;
    // The tag tokens changed by typing, committing or removing a token.
    virtual void TagsChanged() = 0;
};

// The whole main window, as the program builds and tears it down: the window
// itself and its areas, each through its own view. Commands get only the areas
// they work on (see MainWindowContext). Setting a control never reports an
// event, except selecting a task list row.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    virtual WindowView& Window() = 0;
    virtual TaskListView& TaskList() = 0;
    virtual ProjectSelectorView& ProjectSelector() = 0;
    virtual FilterBarView& FilterBar() = 0;
    virtual EditorView& Editor() = 0;
};

} // namespace tandrel
