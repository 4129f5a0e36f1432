/*
 * Maps each command the main window can report to a row holding its control description (menu,
 * caption, keys, help text), an optional guard, the action to run and a Writes mark.
 * CommandDispatch looks a command up with CommandRowOf and runs the action only when the guard is
 * absent or answers false, so a guard names when the command is ignored. CommandControls hands the
 * control part of every row, in table order, to the platform when the main window is built. The
 * table is checked at compile time so that no command appears in two rows.
 */
#include "app/CommandTable.h"

#include "app/MakerSite.h"
#include "app/Preferences.h"
#include "editor/Attachments.h"
#include "editor/DeleteTasks.h"
#include "editor/DuplicateTask.h"
#include "editor/NewTask.h"
#include "editor/ShareTask.h"
#include "editor/TaskEditor.h"
#include "editor/TaskPriority.h"
#include "editor/TaskSelection.h"
#include "editor/TaskStatus.h"
#include "editor/TogglePin.h"
#include "editor/TrashWindow.h"
#include "editor/UndoRedo.h"
#include "editor/UnsavedEdits.h"
#include "editor/WebLink.h"
#include "export/DatabaseExport.h"
#include "export/RestoreBackup.h"
#include "export/TaskExport.h"
#include "integration/UpdateCheck.h"
#include "list/FilterBar.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/Platform.h"
#include "projects/MoveTaskToProject.h"
#include "projects/ProjectManager.h"
#include "reports/Analytics.h"
#include "reports/DueSummary.h"
#include "reports/TodaysTasksToggle.h"

#include <ProgramVersion.h>

#include <algorithm>
#include <array>

namespace tandrel {

namespace {

// The guards. The windows some of them name (the project manager, analytics,
// the overdue summary, the preferences) are modal and disable the main
// window, so no command of the main window should arrive while one is open;
// the guards that name the report windows hold even for one that does.

bool AReportIsOpen(const CommandContext& context)
{
    // Covers both report windows. The flags live in the shared state, so this guard still holds
    // after a command has opened one, and Undo, Redo, Trash and the other commands it guards do
    // nothing until the report closes.
    return context.state.AnalyticsOpen || context.state.DueSummaryOpen;
}

bool TheListIsEmpty(const CommandContext& context)
{
    // Counts only the rows shown in the list, not the tasks in the database: a filtered or
    // searched list with no rows blocks these commands even when the database holds tasks.
    return context.state.TaskRowIds.isEmpty();
}

// Analytics needs tasks in the list; its menu item is disabled without them too.
bool TheListIsEmptyOrAReportIsOpen(const CommandContext& context)
{
    return TheListIsEmpty(context) || AReportIsOpen(context);
}

bool NoTaskIsSelected(const CommandContext& context)
{
    // Any id below 1, 0 or a negative, counts as no selection. For example, SelectedTaskId of -1
    // skips toggling the status, pinning and duplicating by shortcut.
    return context.state.SelectedTaskId < 1;
}

bool TheWindowIsNotActive(const CommandContext& context)
{
    // Guards only Ctrl+F, so the search field is focused only while the main window itself is
    // active.
    return !context.window.IsActiveWindow();
}

// The actions that more than one command shares.

void AddTask(CommandContext& context)
{
    // The order matters: MayLeaveTask settles any unsaved edits before the project's task limit is
    // checked. Because of short-circuiting, refusing to leave the task means the limit check never
    // runs, and either refusal leaves the editor as it was.
    if (!MayLeaveTask(context) || !CheckProjectTaskLimit(context, context.state.CurrentProjectId))
        return;
    NewTask(context);
    // Focus moves to the title only after NewTask has filled the editor, so typing starts on the
    // new task.
    context.editor.FocusTitleField();
}

void DeleteSelectedTask(CommandContext& context)
{
    // A named function lets the Ctrl+D row and the delete button share one action.
    DeleteTask(context);
}

void DuplicateSelectedTask(CommandContext& context)
{
    // Duplicates whatever id the state holds as selected; the shortcut's row guards against no
    // selection, but the button's row does not.
    DuplicateTask(context, context.state.SelectedTaskId);
}

void OpenUserGuide(CommandContext& context)
{
    // The URL comes from UserGuideUrl; the menu item, Ctrl+G and the guide button all reach this
    // one function.
    OpenUrlOrSay(context.platform, UserGuideUrl());
    // The main window is activated again once the guide has been handed off, as the About and
    // update-check actions also do.
    context.window.Activate();
}

void ShowAnalyticsWindow(CommandContext& context)
{
    ShowAnalytics(context);
}

void ShowDueSummaryWindow(CommandContext& context)
{
    ShowDueSummary(context);
}

void ShowProjectManagerWindow(CommandContext& context)
{
    ShowProjectManager(context);
}

void MoveSelectedTask(CommandContext& context)
{
    MoveTaskToProject(context);
}

void SaveEditedTask(CommandContext& context)
{
    SaveTask(context);
}

void PinSelectedTask(CommandContext& context)
{
    TogglePin(context, context.state.SelectedTaskId);
    // The list is read anew right after the toggle so its rows show the changed pin; the toggle
    // alone does not redraw them.
    RefreshTaskList(context);
}

void ShowAbout(CommandContext& context)
{
    // The program comes to the front before the alert, so the alert is not left behind other
    // windows.
    context.platform.BringToFront();
    // The caption joins the fixed name with ProgramVersion from the build's version header; 2 is
    // the number of buttons that follow.
    const int choice = context.platform.ShowAlert(
        QStringLiteral("Tandrel ") + QLatin1String(ProgramVersion) + QStringLiteral("\n(Intel)"),
        QStringLiteral("A lightweight Task management app\nmade with great angst\n\r"
                       "by Kelvo Software\nsupport@kelvo.com\n\r"
                       // The licence by its SPDX id, as the AppStream metadata names it.
                       "Licence: GPL-3.0-or-later"),
        AlertIcon::Note, 2, QStringLiteral("See My Other Apps"), QStringLiteral("Ok"));
    // Only a choice of 1 opens the other-apps page; any other answer just returns to the main
    // window.
    if (choice == 1)
        OpenUrlOrSay(context.platform, OtherAppsPageUrl());
    context.window.Activate();
}

void QuitUnlessEditsAreKept(CommandContext& context)
{
    // Ctrl+Q and the Quit item skip the close question but not unsaved edits: MayLeaveTask may ask
    // about them, and a refusal keeps the program running.
    if (MayLeaveTask(context))
        context.quit();
}

// Event → guard → action, as a person meets them: the menus first, in
// their order, then the shortcuts in their help's order, then the buttons
// and the controls that report a change.
constexpr auto Rows = std::to_array<CommandRow>({
    {{.command = Command::ExportTasksCsv,
      .menu = Menu::File,
      .caption = "Export Tasks as a &CSV...",
      .needsListedTasks = true},
     nullptr,
     [](CommandContext& context) { ExportTasksCsv(context.state, ShownProject(context), context.platform); },
     Writes::No},
    {{.command = Command::ExportTasksJson,
      .menu = Menu::File,
      .caption = "Export Tasks as &JSON...",
      .needsListedTasks = true},
     nullptr,
     [](CommandContext& context) { ExportTasksJson(context.state, ShownProject(context), context.platform); },
     Writes::No},
    {{.command = Command::ExportDatabase,
      .menu = Menu::File,
      .caption = "&Export the Tasks Database...",
      .separatorBefore = true,
      .needsListedTasks = true},
     nullptr,
     [](CommandContext& context) { ExportDatabase(context.state, context.platform); },
     Writes::No},
    {{.command = Command::RestoreFromBackup, .menu = Menu::File, .caption = "&Restore from Backup..."},
     AReportIsOpen,
     [](CommandContext& context) { RestoreFromBackup(context); },
     Writes::Yes},
    {{.command = Command::DeleteAllTasks,
      .menu = Menu::File,
      .caption = "&Delete all Tasks from the Database...",
      .separatorBefore = true,
      .needsListedTasks = true},
     AReportIsOpen,
     [](CommandContext& context) { DeleteAllTasks(context); },
     Writes::Yes},
    {{.command = Command::Preferences, .menu = Menu::File, .caption = "&Preferences...", .separatorBefore = true},
     nullptr,
     [](CommandContext& context) { ShowPreferences(context, context.remindersChanged); },
     Writes::No},
    // Quit goes without the close button's question, but not past unsaved edits.
    {{.command = Command::Quit,
      .menu = Menu::File,
      .caption = "&Quit",
      .separatorBefore = true,
      .keys = Qt::CTRL | Qt::Key_Q,
      .helpGroup = HelpGroup::Program,
      .help = "Quit Tandrel"},
     nullptr,
     QuitUnlessEditsAreKept,
     Writes::Yes},
    // A text field with the keyboard keeps these keys for its own text.
    {{.command = Command::Undo,
      .menu = Menu::Edit,
      .caption = "&Undo",
      .keys = Qt::CTRL | Qt::Key_Z,
      .helpGroup = HelpGroup::Tasks,
      .help = "Undo the last change"},
     AReportIsOpen,
     [](CommandContext& context) { UndoLastChange(context); },
     Writes::Yes},
    {{.command = Command::Redo,
      .menu = Menu::Edit,
      .caption = "&Redo",
      .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
      .helpGroup = HelpGroup::Tasks,
      .help = "Redo the change last undone"},
     AReportIsOpen,
     [](CommandContext& context) { RedoUndoneChange(context); },
     Writes::Yes},
    {{.command = Command::ShowAnalyticsItem,
      .menu = Menu::Housekeeping,
      .caption = "Show Tandrel &Analytics...",
      .needsListedTasks = true,
      .showsKeysOf = Command::ShowAnalyticsKey},
     TheListIsEmptyOrAReportIsOpen,
     ShowAnalyticsWindow,
     Writes::No},
    {{.command = Command::ShowDueSummaryItem,
      .menu = Menu::Housekeeping,
      .caption = "Show &Overdue / Upcoming Tasks...",
      .separatorBefore = true,
      .needsListedTasks = true,
      .showsKeysOf = Command::ShowDueSummaryKey},
     AReportIsOpen,
     ShowDueSummaryWindow,
     Writes::No},
    // Without tasks in the list too: they may all be in the trash.
    {{.command = Command::Trash, .menu = Menu::Housekeeping, .caption = "&Trash...", .separatorBefore = true},
     AReportIsOpen,
     [](CommandContext& context) { ShowTrash(context); },
     Writes::Yes},
    {{.command = Command::UserGuideItem,
      .menu = Menu::Housekeeping,
      .caption = "Read the Tandrel User &Guide",
      .separatorBefore = true,
      .showsKeysOf = Command::UserGuideKey},
     nullptr,
     OpenUserGuide,
     Writes::No},
    // Its answer comes later, as one of the update check's events.
    {{.command = Command::CheckForUpdates,
      .menu = Menu::Housekeeping,
      .caption = "Check for &Updates",
      .separatorBefore = true},
     nullptr,
     [](CommandContext& context) {
         // Passes true, where start-up in Application passes false for its own check.
         context.updateCheck.CheckForUpdate(true);
         context.window.Activate();
     },
     Writes::No},
    {{.command = Command::About, .menu = Menu::Help, .caption = "&About Tandrel"}, nullptr, ShowAbout, Writes::No},

    {{.command = Command::AddTaskKey,
      .keys = Qt::CTRL | Qt::Key_N,
      .helpGroup = HelpGroup::Tasks,
      .help = "Add a new Task"},
     nullptr,
     AddTask,
     Writes::Yes},
    {{.command = Command::DeleteTaskKey,
      .keys = Qt::CTRL | Qt::Key_D,
      .helpGroup = HelpGroup::Tasks,
      .help = "Delete the selected Task"},
     TheListIsEmpty,
     DeleteSelectedTask,
     Writes::Yes},
    {{.command = Command::UserGuideKey,
      .keys = Qt::CTRL | Qt::Key_G,
      .helpGroup = HelpGroup::Tasks,
      .help = "View the Tandrel User Guide"},
     nullptr,
     OpenUserGuide,
     Writes::No},
    {{.command = Command::DuplicateTaskKey,
      .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_D,
      .helpGroup = HelpGroup::Tasks,
      .help = "Duplicate the selected Task"},
     NoTaskIsSelected,
     DuplicateSelectedTask,
     Writes::Yes},
    {{.command = Command::SaveTaskKey,
      .keys = Qt::CTRL | Qt::Key_S,
      .helpGroup = HelpGroup::Tasks,
      .help = "Save changes to selected Task"},
     nullptr,
     SaveEditedTask,
     Writes::Yes},
    {{.command = Command::FocusSearchKey,
      .keys = Qt::CTRL | Qt::Key_F,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Select and focus the Task Search field"},
     TheWindowIsNotActive,
     [](CommandContext& context) { context.filterBar.FocusSearchField(); },
     Writes::No},
    {{.command = Command::ToggleStatusKey,
      .keys = Qt::CTRL | Qt::Key_K,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Toggle the selected Task's Status"},
     NoTaskIsSelected,
     [](CommandContext& context) { ToggleStatus(context); },
     Writes::Yes},
    {{.command = Command::TogglePinKey,
      .keys = Qt::CTRL | Qt::Key_U,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Pin the selected Task"},
     NoTaskIsSelected,
     PinSelectedTask,
     Writes::Yes},
    // Its key is Alt+D, as Ctrl+D already deletes a task.
    {{.command = Command::DueTodayKey,
      .keys = Qt::ALT | Qt::Key_D,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Set the Due Date to the current date"},
     nullptr,
     [](CommandContext& context) { SetDueToday(context); },
     Writes::No},
    {{.command = Command::CyclePriorityKey,
      .keys = Qt::CTRL | Qt::Key_L,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Cycle through selected Task's Priorities"},
     nullptr,
     [](CommandContext& context) { CyclePriority(context); },
     Writes::Yes},
    {{.command = Command::NextProjectKey,
      .keys = Qt::CTRL | Qt::Key_O,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Cycle through all of the Projects"},
     nullptr,
     [](CommandContext& context) {
         // Switching projects replaces the list and may leave the task in the editor, so unsaved
         // edits are settled first, as ProjectChosen in CommandDispatch also does.
         if (MayLeaveTask(context))
             NextProject(context);
     },
     Writes::Yes},
    {{.command = Command::FirstRowKey,
      .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_Up,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Jump to first Task entry"},
     TheListIsEmpty,
     [](CommandContext& context) { SelectFirstRow(context); },
     Writes::No},
    {{.command = Command::LastRowKey,
      .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_Down,
      .helpGroup = HelpGroup::SelectedTask,
      .help = "Jump to last Task entry"},
     TheListIsEmpty,
     [](CommandContext& context) { SelectLastRow(context); },
     Writes::No},
    {{.command = Command::ProjectManagerKey,
      .keys = Qt::CTRL | Qt::Key_M,
      .helpGroup = HelpGroup::Windows,
      .help = "Access the Project Manager"},
     AReportIsOpen,
     ShowProjectManagerWindow,
     Writes::Yes},
    {{.command = Command::MoveTaskKey,
      .keys = Qt::CTRL | Qt::SHIFT | Qt::Key_M,
      .helpGroup = HelpGroup::Windows,
      .help = "Move Task to a specific Project"},
     AReportIsOpen,
     MoveSelectedTask,
     Writes::Yes},
    {{.command = Command::ShowAnalyticsKey,
      .keys = Qt::CTRL | Qt::Key_I,
      .helpGroup = HelpGroup::Windows,
      .help = "Show Tandrel Analytics"},
     TheListIsEmptyOrAReportIsOpen,
     ShowAnalyticsWindow,
     Writes::No},
    // An empty list does not block it, unlike its menu item.
    {{.command = Command::ShowDueSummaryKey,
      .keys = Qt::CTRL | Qt::Key_E,
      .helpGroup = HelpGroup::Windows,
      .help = "Show a list of Overdue / Upcoming Tasks"},
     AReportIsOpen,
     ShowDueSummaryWindow,
     Writes::No},

    {{.command = Command::TaskListSelection},
     nullptr,
     [](CommandContext& context) { RowClicked(context); },
     Writes::Yes},
    {{.command = Command::AddTaskButton}, nullptr, AddTask, Writes::Yes},
    {{.command = Command::DeleteTaskButton}, nullptr, DeleteSelectedTask, Writes::Yes},
    // Without a selection it reaches the duplication, which says why it cannot copy.
    {{.command = Command::CopyTaskButton}, nullptr, DuplicateSelectedTask, Writes::Yes},
    {{.command = Command::ManageProjectsButton}, nullptr, ShowProjectManagerWindow, Writes::Yes},
    {{.command = Command::StatusChosen}, nullptr, [](CommandContext& context) { ApplyStatus(context); }, Writes::Yes},
    {{.command = Command::DetailsChanged},
     nullptr,
     [](CommandContext& context) { DetailsChanged(context); },
     Writes::No},
    {{.command = Command::WebLinkFieldLeft},
     nullptr,
     [](CommandContext& context) { CheckWebLink(context); },
     Writes::No},
    {{.command = Command::OpenLinkButton}, nullptr, [](CommandContext& context) { OpenWebLink(context); }, Writes::No},
    {{.command = Command::PriorityChosen},
     nullptr,
     [](CommandContext& context) { ApplyPriority(context); },
     Writes::Yes},
    {{.command = Command::SaveChangesButton}, nullptr, SaveEditedTask, Writes::Yes},
    {{.command = Command::AttachButton}, nullptr, [](CommandContext& context) { AttachFile(context); }, Writes::Yes},
    {{.command = Command::DetachButton}, nullptr, [](CommandContext& context) { DetachFile(context); }, Writes::Yes},
    {{.command = Command::DownloadButton},
     nullptr,
     [](CommandContext& context) { DownloadAttachment(context); },
     Writes::No},
    {{.command = Command::ShareButton}, nullptr, [](CommandContext& context) { ShareTask(context); }, Writes::No},
    {{.command = Command::FilterValueChosen},
     nullptr,
     [](CommandContext& context) { FilterValueChosen(context); },
     Writes::No},
    {{.command = Command::AttachmentsOnlyToggle},
     nullptr,
     [](CommandContext& context) { AttachmentsOnlyToggled(context); },
     Writes::No},
    {{.command = Command::TodaysTasksToggle},
     nullptr,
     [](CommandContext& context) { TodaysTasksToggled(context); },
     Writes::No},
    {{.command = Command::MoveTaskButton}, AReportIsOpen, MoveSelectedTask, Writes::Yes},
    {{.command = Command::PinTaskButton}, NoTaskIsSelected, PinSelectedTask, Writes::Yes},
    {{.command = Command::UserGuideButton}, nullptr, OpenUserGuide, Writes::No},
    {{.command = Command::ShortcutHelpButton},
     nullptr,
     [](CommandContext& context) { context.editor.ToggleShortcutHelp(); },
     Writes::No},
});

// Evaluated at compile time. CommandRowOf returns the first row for a command, so a second row for
// the same command would never run; this check makes such a table fail to build.
constexpr bool EachCommandHasOneRow()
{
    // Each row is compared only with the rows after it, so every pair is checked once. With n rows
    // that is n(n-1)/2 comparisons.
    for (auto row = Rows.begin(); row != Rows.end(); ++row) {
        // For example, two rows both for Command::AddTaskKey: the search from the first finds the
        // second, so the function answers false and the static_assert below stops the build.
        if (std::find_if(row + 1, Rows.end(),
                         [row](const CommandRow& later) { return later.control.command == row->control.command; })
            != Rows.end())
            return false;
    }
    return true;
}
static_assert(EachCommandHasOneRow());

} // namespace

std::span<const CommandRow> CommandTable()
{
    // A view over the static array, with no copy; it stays valid for the whole run because Rows
    // has static storage.
    return Rows;
}

const CommandRow* CommandRowOf(Command command)
{
    // A linear search over the table, which is enough for a few dozen rows; the static_assert
    // above guarantees at most one match.
    const auto* row = std::find_if(Rows.begin(), Rows.end(),
                                   [command](const CommandRow& each) { return each.control.command == command; });
    // nullptr for a command with no row, which CommandDispatch::CommandChosen treats as nothing to
    // do.
    return row == Rows.end() ? nullptr : row;
}

const std::vector<CommandControl>& CommandControls()
{
    // Built once, on the first call. C++ makes this initialisation happen exactly once even if
    // several threads call at the same moment, and later calls return the same vector.
    static const std::vector<CommandControl> controls = [] {
        std::vector<CommandControl> shown;
        shown.reserve(Rows.size());
        // Only the control part is copied, and in table order, so the order of rows above sets the
        // order in which controls are handed to the window.
        for (const CommandRow& row : Rows)
            shown.push_back(row.control);
        return shown;
    }();
    // The reference stays valid for the whole run, as BuildMainWindow needs when it passes it to
    // CreateMainWindow.
    return controls;
}

} // namespace tandrel
