#include "app/CommandDispatch.h"

#include "app/CustomEvents.h"
#include "app/MakerSite.h"
#include "app/Preferences.h"
#include "editor/Attachments.h"
#include "editor/DeleteTasks.h"
#include "editor/DuplicateTask.h"
#include "editor/NewTask.h"
#include "editor/ShareTask.h"
#include "editor/TagsField.h"
#include "editor/TaskEditor.h"
#include "editor/TaskPriority.h"
#include "editor/TaskSelection.h"
#include "editor/TaskStatus.h"
#include "editor/TogglePin.h"
#include "editor/UnsavedEdits.h"
#include "editor/WebLink.h"
#include "export/DatabaseExport.h"
#include "export/TaskExport.h"
#include "integration/UpdateCheck.h"
#include "list/FilterBar.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/Platform.h"
#include "projects/MoveTaskToProject.h"
#include "projects/ProjectManager.h"
#include "reports/Analytics.h"
#include "reports/DueSummary.h"
#include "reports/ShortcutHelp.h"
#include "reports/TodaysTasksView.h"
#include "store/TaskStore.h"

#include <ProgramVersion.h>

namespace tandrel {

// Commands not listed in these switches belong to features still to come;
// until then their events are ignored. The windows some guards name (the
// project manager, analytics, the overdue summary, the preferences) are
// modal and disable the main window, so no event of the main window should
// arrive while one is open; the guards that name the report windows hold
// even for one that does.

namespace {

void AddTask(MainWindowContext& context)
{
    if (!MayLeaveTask(context) || !CheckProjectTaskLimit(context, context.state.CurrentProjectId))
        return;
    NewTask(context);
    context.editor.FocusTitleField();
}

bool AReportIsOpen(const ApplicationState& state)
{
    return state.AnalyticsOpen || state.DueSummaryOpen;
}

// Analytics needs tasks in the list; the menu item is disabled without them too.
void ShowAnalyticsOfListedTasks(MainWindowContext& context)
{
    if (!context.state.TaskRowIds.isEmpty() && !AReportIsOpen(context.state))
        ShowAnalytics(context);
}

void ShowDueSummaryUnlessAReportIsOpen(MainWindowContext& context)
{
    if (!AReportIsOpen(context.state))
        ShowDueSummary(context);
}

void OpenUserGuide(MainWindowContext& context)
{
    OpenUrlOrSay(context.platform, UserGuideUrl());
    context.window.Activate();
}

void PinSelectedTask(MainWindowContext& context)
{
    if (context.state.SelectedTaskId < 1)
        return;
    TogglePin(context, context.state.SelectedTaskId);
    RefreshTaskList(context);
}

} // namespace

CommandDispatch::CommandDispatch(ApplicationState& state, Platform& platform, std::function<void()> quit,
                                 CustomEventQueue& customEvents, UpdateCheck& updateCheck)
    : state_(state)
    , platform_(platform)
    , quit_(std::move(quit))
    , customEvents_(customEvents)
    , updateCheck_(updateCheck)
{
}

void CommandDispatch::Run(const std::function<void(MainWindowContext&)>& command)
{
    if (!view_)
        return;
    // A modal window or alert the command opens runs its own event loop; custom events wait for the command.
    const CustomEventQueue::HandlerRunning running(customEvents_);
    MainWindowContext context{state_, *view_, platform_};
    const quint64 rowsWrittenBefore = RowsWrittenSoFar();
    command(context);
    context.window.SetTaskMenuItemsEnabled(!state_.TaskRowIds.isEmpty());
    // A command that changed the tasks leaves the search index behind the
    // file: it is read again while the user looks at the list, rather than
    // at the next search. Selections and typing in the editor change nothing.
    if (searchPrepared_ && RowsWrittenSoFar() != rowsWrittenBefore)
        backgroundList_.PrepareSearch(state_.DatabasePath);
}

void CommandDispatch::NewTaskRequested()
{
    Run([](MainWindowContext& context) { NewTask(context); });
}

void CommandDispatch::StartRequested(StartRequest request)
{
    switch (request) {
    case StartRequest::ShowWindow:
        break;
    case StartRequest::NewTask:
        Run([](MainWindowContext& context) { AddTask(context); });
        break;
    case StartRequest::ShowTodaysTasks:
        Run([](MainWindowContext& context) { ShowTodaysTasksMode(context); });
        break;
    }
}

void CommandDispatch::CloseRequested()
{
    const CustomEventQueue::HandlerRunning running(customEvents_);
    // With edits to save, their question takes the place of the close question.
    if (view_) {
        MainWindowContext context{state_, *view_, platform_};
        if (HasUnsavedEdits(context)) {
            QuitIfLeaving(context);
            return;
        }
    }
    const MessageAnswer answer = platform_.MessageBox(
        QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want quit?\n"), MessageKind::Question);
    if (answer == MessageAnswer::Yes)
        quit_();
}

void CommandDispatch::QuitRequested()
{
    if (!view_) {
        quit_();
        return;
    }
    const CustomEventQueue::HandlerRunning running(customEvents_);
    MainWindowContext context{state_, *view_, platform_};
    QuitIfLeaving(context);
}

void CommandDispatch::QuitIfLeaving(MainWindowContext& context)
{
    if (MayLeaveTask(context))
        quit_();
}

void CommandDispatch::MenuCommandChosen(MenuCommand command)
{
    switch (command) {
    case MenuCommand::About:
        Run([this](MainWindowContext& context) { ShowAbout(context); });
        break;
    case MenuCommand::DeleteAllTasks:
        Run([](MainWindowContext& context) {
            if (!AReportIsOpen(context.state))
                tandrel::DeleteAllTasks(context);
        });
        break;
    case MenuCommand::ShowAnalytics:
        Run(ShowAnalyticsOfListedTasks);
        break;
    case MenuCommand::ShowDueSummary:
        Run(ShowDueSummaryUnlessAReportIsOpen);
        break;
    case MenuCommand::Preferences:
        Run([](MainWindowContext& context) { ShowPreferences(context); });
        break;
    case MenuCommand::CheckForUpdates:
        // The answer comes later, as one of the update check's events.
        Run([this](MainWindowContext& context) {
            updateCheck_.CheckForUpdate(true);
            context.window.Activate();
        });
        break;
    case MenuCommand::UserGuide:
        Run([](MainWindowContext& context) { OpenUserGuide(context); });
        break;
    // Each export does nothing while the list is empty, when its item is disabled as well.
    case MenuCommand::ExportTasksCsv:
        Run([](MainWindowContext& context) {
            ExportTasksCsv(context.state, ShownProject(context), context.platform);
        });
        break;
    case MenuCommand::ExportTasksJson:
        Run([](MainWindowContext& context) {
            ExportTasksJson(context.state, ShownProject(context), context.platform);
        });
        break;
    case MenuCommand::ExportDatabase:
        Run([](MainWindowContext& context) { tandrel::ExportDatabase(context.state, context.platform); });
        break;
    default:
        break;
    }
}

void CommandDispatch::ShowAbout(MainWindowContext& context)
{
    platform_.BringToFront();
    const int choice = platform_.ShowAlert(
        QStringLiteral("Tandrel ") + QLatin1String(ProgramVersion) + QStringLiteral("\n(Intel)"),
        QStringLiteral("A lightweight Task management app\nmade with great angst\n\r"
                       "by Kelvo Software\nsupport@kelvo.com\n\r"
                       // The licence by its SPDX id, as the AppStream metadata names it.
                       "Licence: GPL-3.0-or-later"),
        AlertIcon::Note, 2, QStringLiteral("See My Other Apps"), QStringLiteral("Ok"));
    if (choice == 1)
        OpenUrlOrSay(platform_, OtherAppsPageUrl());
    context.window.Activate();
}

void CommandDispatch::ShortcutPressed(Shortcut shortcut)
{
    Run([shortcut](MainWindowContext& context) {
        switch (shortcut) {
        case Shortcut::AddTask:
            AddTask(context);
            break;
        case Shortcut::DeleteTask:
            if (!context.state.TaskRowIds.isEmpty())
                DeleteTask(context);
            break;
        case Shortcut::UserGuide:
            OpenUserGuide(context);
            break;
        case Shortcut::DuplicateTask:
            if (context.state.SelectedTaskId >= 1)
                DuplicateTask(context, context.state.SelectedTaskId);
            break;
        case Shortcut::ProjectManager:
            if (!AReportIsOpen(context.state))
                ShowProjectManager(context);
            break;
        case Shortcut::MoveTask:
            if (!AReportIsOpen(context.state))
                MoveTaskToProject(context);
            break;
        case Shortcut::CyclePriority:
            CyclePriority(context);
            break;
        case Shortcut::ToggleStatus:
            ToggleStatus(context);
            break;
        case Shortcut::TogglePin:
            PinSelectedTask(context);
            break;
        case Shortcut::DueToday:
            SetDueToday(context);
            break;
        case Shortcut::FocusSearch:
            if (context.window.IsActiveWindow())
                context.filterBar.FocusSearchField();
            break;
        case Shortcut::SaveTask:
            SaveTask(context);
            break;
        case Shortcut::NextProject:
            if (MayLeaveTask(context))
                NextProject(context);
            break;
        case Shortcut::FirstRow:
            if (!context.state.TaskRowIds.isEmpty())
                SelectFirstRow(context);
            break;
        case Shortcut::ShowAnalytics:
            ShowAnalyticsOfListedTasks(context);
            break;
        case Shortcut::ShowDueSummary:
            // An empty list does not block it, unlike its menu item.
            ShowDueSummaryUnlessAReportIsOpen(context);
            break;
        case Shortcut::LastRow:
            if (!context.state.TaskRowIds.isEmpty())
                SelectLastRow(context);
            break;
        default:
            break;
        }
    });
}

void CommandDispatch::ButtonClicked(Button button)
{
    Run([button](MainWindowContext& context) {
        switch (button) {
        case Button::AddTask:
            AddTask(context);
            break;
        case Button::DeleteTask:
            DeleteTask(context);
            break;
        case Button::CopyTask:
            DuplicateTask(context, context.state.SelectedTaskId);
            break;
        case Button::ManageProjects:
            ShowProjectManager(context);
            break;
        case Button::MoveTask:
            if (!AReportIsOpen(context.state))
                MoveTaskToProject(context);
            break;
        case Button::PinTask:
            PinSelectedTask(context);
            break;
        case Button::SaveChanges:
            SaveTask(context);
            break;
        case Button::AttachmentsOnly:
            AttachmentsOnlyToggled(context);
            break;
        case Button::TodaysTasks:
            TodaysTasksToggled(context);
            break;
        case Button::ShortcutHelp:
            context.editor.ToggleShortcutHelp(ShortcutHelpText());
            break;
        case Button::Attach:
            AttachFile(context);
            break;
        case Button::Detach:
            DetachFile(context);
            break;
        case Button::Download:
            DownloadAttachment(context);
            break;
        case Button::OpenLink:
            OpenWebLink(context);
            break;
        case Button::Share:
            ShareTask(context);
            break;
        case Button::UserGuide:
            OpenUserGuide(context);
            break;
        default:
            break;
        }
    });
}

void CommandDispatch::ProjectChosen(int index)
{
    Run([index](MainWindowContext& context) {
        if (!MayLeaveTask(context)) {
            // The selector goes back to the project of the task the editor stays with.
            context.projectSelector.SelectProject(int(context.state.ProjectSelectorIds.indexOf(context.state.CurrentProjectId)));
            return;
        }
        tandrel::ProjectChosen(context, index);
    });
}

void CommandDispatch::StatusChosen()
{
    Run([](MainWindowContext& context) { ApplyStatus(context); });
}

void CommandDispatch::PriorityChosen()
{
    Run([](MainWindowContext& context) { ApplyPriority(context); });
}

void CommandDispatch::FilterSegmentChosen(int segment)
{
    Run([segment](MainWindowContext& context) { tandrel::FilterSegmentChosen(context, segment); });
}

void CommandDispatch::FilterValueChosen()
{
    Run([](MainWindowContext& context) { tandrel::FilterValueChosen(context); });
}

void CommandDispatch::SearchTextChanged(const QString& text)
{
    if (!view_)
        return;
    tandrel::SearchTextChanged(state_, backgroundList_, text, [this](const std::optional<TaskListContent>& content) {
        Run([&content](MainWindowContext& context) { ShowTaskList(context, content); });
    });
}

void CommandDispatch::TaskListSelectionChanged()
{
    Run([](MainWindowContext& context) { RowClicked(context); });
}

void CommandDispatch::DetailsChanged()
{
    Run([](MainWindowContext& context) { tandrel::DetailsChanged(context); });
}

void CommandDispatch::WebLinkFieldLeft()
{
    Run([](MainWindowContext& context) { CheckWebLink(context); });
}

void CommandDispatch::TagsChanged()
{
    Run([](MainWindowContext& context) { tandrel::TagsChanged(context); });
}

} // namespace tandrel
