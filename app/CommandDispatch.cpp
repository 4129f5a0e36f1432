#include "app/CommandDispatch.h"

#include "app/ChangesMadeElsewhere.h"
#include "app/CustomEvents.h"
#include "editor/LimitTags.h"
#include "editor/NewTask.h"
#include "editor/UndoRedo.h"
#include "editor/UnsavedEdits.h"
#include "list/FilterBar.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/Platform.h"
#include "reports/TodaysTasksToggle.h"
#include "store/TaskStore.h"

namespace tandrel {

CommandDispatch::CommandDispatch(ApplicationState& state, Platform& platform, std::function<void()> quit,
                                 CustomEventQueue& customEvents, UpdateCheck& updateCheck,
                                 std::function<void()> remindersChanged, std::chrono::milliseconds lockTimeout)
    : state_(state)
    , platform_(platform)
    , quit_(std::move(quit))
    , remindersChanged_(std::move(remindersChanged))
    , customEvents_(customEvents)
    , updateCheck_(updateCheck)
    , lockWait_(platform, lockTimeout)
{
}

std::function<bool(int)> CommandDispatch::LockWaiting()
{
    return [this](int pausesSoFar) { return lockWait_.Pause(pausesSoFar); };
}

bool CommandDispatch::HeldForLater(std::function<void()> event)
{
    // Anywhere else an event reaches the program between its handlers, or
    // inside a modal window, whose guards decide.
    if (!lockWait_.Pausing())
        return false;
    customEvents_.HandleAfterHandlers(std::move(event));
    return true;
}

void CommandDispatch::Run(const std::function<void(CommandContext&)>& command)
{
    if (!view_)
        return;
    // A modal window or alert the command opens runs its own event loop; custom events wait for the command.
    const CustomEventQueue::HandlerRunning running(customEvents_);
    CommandContext context{{state_, *view_, platform_, LockWaiting()}, updateCheck_, quit_, remindersChanged_};
    context.listReads = this;
    const quint64 rowsWrittenBefore = RowsWrittenSoFar();
    command(context);
    context.window.SetTaskMenuItemsEnabled(!state_.TaskRowIds.isEmpty());
    // Edit names the change it would undo; only a command that wrote can have changed it.
    if (RowsWrittenSoFar() != rowsWrittenBefore)
        ShowReplayableChanges(context);
    // A command that changed the tasks leaves the search index behind the
    // file: it is read again while the user looks at the list, rather than
    // at the next search. Selections and typing in the editor change nothing.
    if (searchPrepared_ && RowsWrittenSoFar() != rowsWrittenBefore)
        backgroundList_.PrepareSearch(state_.DatabasePath);
}

void CommandDispatch::CommandChosen(Command command)
{
    if (HeldForLater([this, command] { CommandChosen(command); }))
        return;
    const CommandRow* row = CommandRowOf(command);
    if (!row)
        return;
    Run([row](CommandContext& context) {
        if (!row->ignoredWhen || !row->ignoredWhen(context))
            row->action(context);
    });
}

void CommandDispatch::NewTaskRequested()
{
    Run([](CommandContext& context) { NewTask(context); });
}

void CommandDispatch::StartRequested(StartRequest request)
{
    switch (request) {
    case StartRequest::ShowWindow:
        break;
    case StartRequest::NewTask:
        CommandChosen(Command::AddTaskKey);
        break;
    case StartRequest::ShowTodaysTasks:
        Run([](CommandContext& context) { ShowTodaysTasksMode(context); });
        break;
    }
}

void CommandDispatch::ChangedElsewhere()
{
    Run([](CommandContext& context) { ShowChangesMadeElsewhere(context); });
}

void CommandDispatch::CloseRequested()
{
    if (HeldForLater([this] { CloseRequested(); }))
        return;
    const CustomEventQueue::HandlerRunning running(customEvents_);
    // With edits to save, their question takes the place of the close question.
    if (view_) {
        MainWindowContext context{state_, *view_, platform_, LockWaiting()};
        if (HasUnsavedEdits(context)) {
            if (MayLeaveTask(context))
                quit_();
            return;
        }
    }
    const MessageAnswer answer = platform_.MessageBox(
        QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want quit?\n"), MessageKind::Question);
    if (answer == MessageAnswer::Yes)
        quit_();
}

void CommandDispatch::ProjectChosen(int index)
{
    if (HeldForLater([this, index] { ProjectChosen(index); }))
        return;
    Run([index](CommandContext& context) {
        if (!MayLeaveTask(context)) {
            // The selector goes back to the project of the task the editor stays with.
            context.projectSelector.SelectProject(
                int(context.state.ProjectSelectorIds.indexOf(context.state.CurrentProjectId)));
            return;
        }
        tandrel::ProjectChosen(context, index);
    });
}

void CommandDispatch::FilterSegmentChosen(int segment)
{
    if (HeldForLater([this, segment] { FilterSegmentChosen(segment); }))
        return;
    Run([segment](CommandContext& context) { tandrel::FilterSegmentChosen(context, segment); });
}

void CommandDispatch::SearchTextChanged(const QString& text)
{
    if (HeldForLater([this, text] { SearchTextChanged(text); }))
        return;
    Run([&text](CommandContext& context) { tandrel::SearchTextChanged(context, text); });
}

void CommandDispatch::ReadTaskList(TaskListRequest request, Arrived arrived)
{
    backgroundList_.Read(std::move(request),
                         [this, arrived = std::move(arrived)](const std::optional<TaskListContent>& content) {
                             ShowReadList(arrived, content);
                         });
}

void CommandDispatch::ShowReadList(const Arrived& arrived, const std::optional<TaskListContent>& content)
{
    if (HeldForLater([this, arrived, content] { ShowReadList(arrived, content); }))
        return;
    Run([&](CommandContext& context) { arrived(context, content); });
}

void CommandDispatch::TagsChanged()
{
    if (HeldForLater([this] { TagsChanged(); }))
        return;
    Run([](CommandContext& context) { LimitTags(context); });
}

} // namespace tandrel
