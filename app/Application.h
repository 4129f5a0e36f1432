#pragma once

#include "state/ApplicationState.h"
#include "app/CommandDispatch.h"
#include "integration/ScriptingHandler.h"
#include "integration/TaskChangeAnnouncer.h"
#include "app/CustomEvents.h"
#include "app/Reminders.h"
#include "app/WallClock.h"
#include "export/DatabaseBackups.h"
#include "integration/UpdateCheck.h"
#include "platform/interfaces/MainWindowView.h"
#include "platform/interfaces/StartRequest.h"
#include "store/TaskStore.h"

#include <chrono>
#include <memory>

namespace tandrel {

class BackgroundIntegrityCheck;
class DatabaseChangeWatch;
class ListIndexPreparation;
class Platform;

// The program from start-up to shutdown: it prepares the database and the
// settings, runs the event loop and dispatches what reaches it.
class Application {
public:
    // request: what this start asks for, of the window it opens or of the copy already running.
    // lockTimeout: how long a command waits for another program's lock on the database.
    explicit Application(Platform& platform, StartRequest request = StartRequest::ShowWindow,
                         std::chrono::milliseconds lockTimeout = BusyTimeout);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Start-up, the event loop and Shutdown. The exit status, 0 on every path.
    int Run();

    // Leaves the event loop; Shutdown follows. Safe to call at any moment,
    // also before the loop runs and while an alert is open.
    void Quit();

    const ApplicationState& State() const { return state_; }
    // Once the program has been asked to quit; it ends when the event loop returns.
    bool Quitting() const { return quitRequested_; }

    // True while the task list of a typed search text is still being read.
    bool TaskListReadPending() const { return dispatch_.TaskListReadPending(); }
    // True from the start until the integrity check of the database has told what it found.
    bool IntegrityCheckPending() const;

private:
    bool Startup();
    void PrepareTaskStore();
    void CheckIntegrityInBackground();
    void IntegrityChecked(const Result<std::optional<QString>>& problem);
    bool BuildMainWindow();
    void SelectFirstTask();
    void ApplyListAppearance();
    void InstallScripting();
    void HandleCustomEvent(CustomEventCode code);
    void ActivateMainWindow();
    void Shutdown();

    Platform& platform_;
    const StartRequest request_;
    ApplicationState state_;
    CustomEventQueue customEvents_;
    UpdateCheck updateCheck_;
    CommandDispatch dispatch_;
    std::unique_ptr<MainWindowView> mainWindow_;
    std::unique_ptr<ListIndexPreparation> listIndexes_;
    std::unique_ptr<DatabaseChangeWatch> changesElsewhere_;
    std::unique_ptr<BackgroundIntegrityCheck> integrityCheck_;
    ScriptingHandler scriptingHandler_;
    std::unique_ptr<ScriptingService> scripting_;
    std::unique_ptr<TaskChangeAnnouncer> taskChanges_;
    WallClock clock_;
    std::unique_ptr<Reminders> reminders_;
    // Where the reminders read and store what went out.
    QString preferencesFile_;
    bool quitRequested_ = false;
    // Decides how far the backup at shutdown is checked: a file whose check
    // has not passed (still running at the end included) counts as damaged.
    IntegrityAtStart integrityAtStart_ = IntegrityAtStart::Failed;
    // A file that reads as a database gets the whole check once the window is up.
    bool integrityCheckWanted_ = false;
    // What the integrity check's alert says, until it is shown.
    QString integrityAlert_;
};

} // namespace tandrel
