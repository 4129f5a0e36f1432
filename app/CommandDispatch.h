#pragma once

#include "app/CommandTable.h"
#include "list/BackgroundTaskList.h"
#include "list/TaskListReads.h"
#include "platform/background/WindowLockWait.h"
#include "platform/interfaces/MainWindowView.h"
#include "platform/interfaces/StartRequest.h"

#include <chrono>
#include <functional>

namespace tandrel {

class CustomEventQueue;
class UpdateCheck;

// Routes what the main window reports to the command that handles it, each
// behind its guard as the table of commands gives them, and keeps the menus
// in step with the list afterwards. The commands' lists are read on its
// background reader; what a read finds is shown as a command of its own.
// While a command waits for another program's lock the event loop turns
// inside it (see WindowLockWait); what the window reports meanwhile (a list
// read in the background arriving, the close button) waits for the command
// to end, in turn with the program's custom events, rather than running
// inside it.
class CommandDispatch : public MainWindowEvents, private TaskListReads {
public:
    // The program's custom events wait while a command runs; updateCheck
    // serves "Check for Updates"; remindersChanged follows a change of the
    // reminder in the preferences. A command's connection gives up waiting for
    // another program's lock after lockTimeout.
    CommandDispatch(ApplicationState& state, Platform& platform, std::function<void()> quit,
                    CustomEventQueue& customEvents, UpdateCheck& updateCheck, std::function<void()> remindersChanged,
                    std::chrono::milliseconds lockTimeout);

    // Events reach the commands only while a window is attached; a list still
    // being read for a window that goes is dropped.
    void AttachWindow(MainWindowView* view)
    {
        view_ = view;
        if (!view)
            backgroundList_.Cancel();
    }

    // True while a list asked for (a command's, a typed search's) is being read.
    bool TaskListReadPending() const { return backgroundList_.Pending(); }
    // Makes typed searches of that file quick from the first one on, and
    // after every command from then on.
    void PrepareSearch(const QString& databasePath)
    {
        searchPrepared_ = true;
        backgroundList_.PrepareSearch(databasePath);
    }

    void CloseRequested() override;
    void CommandChosen(Command command) override;
    void ProjectChosen(int index) override;
    void FilterSegmentChosen(int segment) override;
    void SearchTextChanged(const QString& text) override;
    void TagsChanged() override;

    // The scripting request 'AddL': a new task as the add button makes it,
    // without the per-project limit the button keeps.
    void NewTaskRequested();
    // What a start of the program asks for once the window is up: a new task
    // as Ctrl+N makes it, or today's tasks listed.
    void StartRequested(StartRequest request);
    // Another program changed the database: the window shows it, keeping unsaved edits.
    void ChangedElsewhere();

private:
    // Runs command with the window's context, then updates the menu state.
    void Run(const std::function<void(CommandContext&)>& command);
    void ReadTaskList(TaskListRequest request, Arrived arrived) override;
    // A list read in the background, once it has arrived.
    void ShowReadList(const Arrived& arrived, const std::optional<TaskListContent>& content);
    // True when event came while a command waits for the database: it is
    // then handled once the command has ended.
    bool HeldForLater(std::function<void()> event);
    // How a command's connection waits for another program's lock.
    std::function<bool(int)> LockWaiting();

    ApplicationState& state_;
    Platform& platform_;
    std::function<void()> quit_;
    std::function<void()> remindersChanged_;
    CustomEventQueue& customEvents_;
    UpdateCheck& updateCheck_;
    MainWindowView* view_ = nullptr;
    WindowLockWait lockWait_;
    BackgroundTaskList backgroundList_;
    bool searchPrepared_ = false;
};

} // namespace tandrel
