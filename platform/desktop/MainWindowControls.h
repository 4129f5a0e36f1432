#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <array>
#include <optional>

namespace tandrel {

// A control of the main window: what a screen reader says of it, and its
// tooltip. Icon-only buttons, drop-downs that would read only their value and
// the list that would read only its rows depend on it.
struct MainWindowControl {
    const char* objectName;
    const char* name;
    const char* description;
    // The shortcut that does what the control does; its keys end the tooltip.
    std::optional<Command> keysOf = std::nullopt;
};

// Every control the keyboard reaches, in the order Tab moves through them: as
// they are read, the list side from top to bottom, then the editor, each line
// from left to right.
inline constexpr auto MainWindowControls = std::to_array<MainWindowControl>({
    {"ProjectSelector", "Project", "Shows the tasks of one project, or of all projects"},
    {"ManageProjectsButton", "Manage projects", "Adds, renames and deletes projects", Command::ProjectManagerKey},
    {"SearchField", "Search tasks", "Shows only the tasks whose title, details, tags or link contain the text",
     Command::FocusSearchKey},
    {"StatusSegment", "Filter by status", "Filters the list by the status chosen beside"},
    {"PrioritySegment", "Filter by priority", "Filters the list by the priority chosen beside"},
    {"TagSegment", "Filter by tag", "Filters the list by the tag chosen beside"},
    {"FilterValueSelector", "Filter value", "The status, priority or tag the list shows"},
    {"AttachmentsOnlyToggle", "Only tasks with an attachment", "Shows only the tasks that have a file attached"},
    {"TodaysTasksToggle", "Today's tasks", "Shows only the tasks due today"},
    {"TaskList", "Tasks", "Your tasks; choose one to see and edit it on the right"},
    {"CopyTaskButton", "Copy task", "Adds a copy of the chosen task", Command::DuplicateTaskKey},
    {"MoveTaskButton", "Move task", "Moves the chosen task to another project", Command::MoveTaskKey},
    {"AddTaskButton", "Add task", "Adds a new task to the project shown", Command::AddTaskKey},
    {"DeleteTaskButton", "Delete task", "Deletes the chosen task", Command::DeleteTaskKey},
    {"UserGuideButton", "Read the Tandrel User Guide", "Opens the user guide in your browser", Command::UserGuideKey},
    {"TaskTitleField", "Title", "The task's title, at most 60 characters"},
    {"StatusSelector", "Status", "Active, or Completed; a completed task can no longer be edited",
     Command::ToggleStatusKey},
    {"PrioritySelector", "Priority", "Critical, High, Medium or Low", Command::CyclePriorityKey},
    {"PinTaskButton", "Pin task", "Keeps the task at the top of the list; ten tasks at most", Command::TogglePinKey},
    {"ShareButton", "Share task", "Copies the task as text, or sends it by e-mail"},
    {"DueDatePicker", "Due date", "The day the task is due; its key puts today", Command::DueTodayKey},
    {"AddToCalendarCheckbox", "Add to Calendar", "Offers the due date to your calendar at the next save"},
    {"DetailsEditor", "Details", "Notes on the task, at most 4,096 characters; Ctrl+Tab types a tab"},
    {"TagsField", "Tags", "Up to eight tags of twenty characters; a comma or Return ends one"},
    {"WebLinkField", "Web link", "A web address for the task"},
    {"OpenLinkButton", "Open web link", "Opens the web link in your browser"},
    {"AttachButton", "Attach file", "Stores a file of up to 5 MB with the task"},
    {"DetachButton", "Detach file", "Removes the attached file from the task"},
    {"DownloadButton", "Download file", "Saves the attached file where you choose"},
    {"ShortcutHelpButton", "Keyboard shortcuts", "Shows the keyboard shortcuts"},
    {"SaveChangesButton", "Save changes", "Saves the task's title, details, link, tags and due date",
     Command::SaveTaskKey},
});

} // namespace tandrel
