#pragma once

#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/FilterBarView.h"
#include "platform/interfaces/ProjectSelectorView.h"
#include "platform/interfaces/TaskListView.h"
#include "platform/interfaces/WindowView.h"

#include <QString>

namespace tandrel {

// What a person can ask of the main window, numbered as the program has
// always numbered its commands: menu items, buttons and the controls that
// report a change by their control numbers, shortcuts from 830 on. The
// program's table of commands (app/CommandTable) says what each one does.
enum class Command {
    About = 1,
    Quit = 2,
    UserGuideItem = 202,
    ExportTasksCsv = 203,
    ExportTasksJson = 204,
    ExportDatabase = 205,
    ShowAnalyticsItem = 206,
    Preferences = 207,
    ShowDueSummaryItem = 208,
    DeleteAllTasks = 209,
    CheckForUpdates = 210,

    // The task list's selection changed, by a person or by the program. It
    // is reported once the handler that changed it has returned.
    TaskListSelection = 421,
    AddTaskButton = 422,
    DeleteTaskButton = 423,
    CopyTaskButton = 424,
    ManageProjectsButton = 427,
    StatusChosen = 433,
    DetailsChanged = 435,
    // The keyboard left the web-link field by Tab or a click elsewhere; Return does not count.
    WebLinkFieldLeft = 439,
    OpenLinkButton = 440,
    PriorityChosen = 442,
    SaveChangesButton = 449,
    AttachButton = 450,
    DetachButton = 451,
    DownloadButton = 452,
    ShareButton = 455,
    FilterValueChosen = 456,
    AttachmentsOnlyToggle = 459,
    TodaysTasksToggle = 460,
    MoveTaskButton = 461,
    PinTaskButton = 467,
    UserGuideButton = 471,
    ShortcutHelpButton = 490,

    AddTaskKey = 830,
    DeleteTaskKey = 831,
    DuplicateTaskKey = 832,
    UserGuideKey = 833,
    ShowAnalyticsKey = 834,
    ShowDueSummaryKey = 835,
    FocusSearchKey = 836,
    SaveTaskKey = 837,
    ProjectManagerKey = 839,
    MoveTaskKey = 840,
    CyclePriorityKey = 841,
    ToggleStatusKey = 842,
    TogglePinKey = 843,
    NextProjectKey = 844,
    DueTodayKey = 845,
    FirstRowKey = 846,
    LastRowKey = 847,
    RestoreFromBackup = 848,

    Undo = 849,
    Redo = 850,
    Trash = 851,
};

// What the main window reports back to the program. Only a person's actions
// are reported: a control the program sets reports nothing, with one
// exception, the task list's selection (see Command::TaskListSelection).
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The window's close button; the program asks before it quits.
    virtual void CloseRequested() = 0;
    // A menu item, a shortcut, a button or a control that changed: each
    // reports its command.
    virtual void CommandChosen(Command command) = 0;

    // A person picked an item of the project selector.
    virtual void ProjectChosen(int index) = 0;
    virtual void FilterSegmentChosen(int segment) = 0;
    // Every edit of the main search field, clearing it included.
    virtual void SearchTextChanged(const QString& text) = 0;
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
