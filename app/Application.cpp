#include "app/Application.h"

#include "app/BackgroundIntegrityCheck.h"
#include "app/ListAppearance.h"
#include "app/MakerSite.h"
#include "app/ScreenSizeCheck.h"
#include "editor/MainWindowFill.h"
#include "export/DatabaseBackups.h"
#include "list/DatabaseChangeWatch.h"
#include "list/ListIndexPreparation.h"
#include "platform/interfaces/Platform.h"
#include "reports/DueSummary.h"
#include "store/DatabaseFile.h"

#include <QCoreApplication>

namespace tandrel {

namespace {

CustomEventCode CustomEventFor(UpdateNews news)
{
    switch (news) {
    case UpdateNews::UpdateAvailable:
        return CustomEventCode::UpdateAvailable;
    case UpdateNews::UpToDate:
        return CustomEventCode::UpToDate;
    case UpdateNews::CheckFailed:
        break;
    }
    return CustomEventCode::UpdateCheckFailed;
}

} // namespace

Application::Application(Platform& platform, StartRequest request, std::chrono::milliseconds lockTimeout)
    : platform_(platform)
    , request_(request)
    , customEvents_([this](CustomEventCode code) { HandleCustomEvent(code); })
    , updateCheck_(platform, MakerSiteUrl(), [this](UpdateNews news) { customEvents_.Post(CustomEventFor(news)); })
    , dispatch_(
          state_, platform, [this] { Quit(); }, customEvents_, updateCheck_,
          [this] {
              if (reminders_)
                  reminders_->Watch();
          },
          lockTimeout)
    , scriptingHandler_(
          state_.DatabasePath, [this] { dispatch_.NewTaskRequested(); }, [this] { platform_.BringToFront(); },
          [this](StartRequest request) { dispatch_.StartRequested(request); },
          [this] { return customEvents_.HandlerIsRunning(); })
{
    state_.DatabasePath = DatabasePath();
    preferencesFile_ = PreferencesFilePath();
}

Application::~Application() = default;

int Application::Run()
{
    if (!Startup()) {
        // A refused start leaves without the shutdown, releasing only what start-up took.
        platform_.StopWatchingAppearance();
        return 0;
    }
    if (!quitRequested_)
        QCoreApplication::exec();
    Shutdown();
    return 0;
}

bool Application::Startup()
{
    // A second start shows the window of the copy that runs, has it carry
    // out the request, and leaves before it touches the database, the
    // settings or the screen.
    if (platform_.ActivateRunningCopy(request_))
        return false;
    // What is posted meanwhile (the update check's news) waits for the event loop.
    const CustomEventQueue::HandlerRunning startingUp(customEvents_);
    platform_.BringToFront();
    platform_.WatchTerminationRequests([this] { Quit(); });
    platform_.WatchAppearance([this] { customEvents_.Post(CustomEventCode::AppearanceChanged); });

    if (!ScreenLargeEnough(platform_.ScreenFrames(), platform_.PointerPosition())) {
        ShowError(platform_, ScreenTooSmallMessage);
        return false;
    }

    PrepareTaskStore();
    state_.Settings = InitSettings(preferencesFile_);
    updateCheck_.CheckForUpdate(false);

    if (!BuildMainWindow())
        return false;
    mainWindow_->Window().Activate();
    // The window is filled: the check reads the file beside it from now on.
    CheckIntegrityInBackground();
    InstallScripting();
    ApplyListAppearance();
    SelectFirstTask();
    if (state_.Settings.ShowDue == 1) {
        MainWindowContext context{state_, *mainWindow_, platform_};
        ShowDueSummary(context);
    }
    mainWindow_->Window().SetTaskMenuItemsEnabled(!state_.TaskRowIds.isEmpty());
    if (!quitRequested_)
        dispatch_.StartRequested(request_);
    // "Open" waits, like the other custom events, while a modal window is open.
    reminders_ = std::make_unique<Reminders>(preferencesFile_, state_.DatabasePath, platform_, clock_,
                                             [this] { customEvents_.Post(CustomEventCode::ReminderOpened); });
    // At once when today's time has passed and today's reminder has not gone out.
    reminders_->Watch();
    // Another program's change waits, like the custom events, while a modal window is open.
    changesElsewhere_ = std::make_unique<DatabaseChangeWatch>(
        state_.DatabasePath, [this] { customEvents_.Post(CustomEventCode::DatabaseChangedElsewhere); });
    // The search index is read once the list's indexes are made: it reads
    // the tags through them, and making them would make it out of date.
    listIndexes_ = std::make_unique<ListIndexPreparation>(state_.DatabasePath, [this](int done, int total) {
        mainWindow_->TaskList().ShowListPreparation(done, total);
        if (total == 0)
            dispatch_.PrepareSearch(state_.DatabasePath);
    });
    return true;
}

bool Application::BuildMainWindow()
{
    mainWindow_ = platform_.CreateMainWindow(dispatch_, CommandControls());
    if (!mainWindow_)
        return false;
    MainWindowContext context{state_, *mainWindow_, platform_};
    FillMainWindow(context);
    dispatch_.AttachWindow(mainWindow_.get());
    return true;
}

void Application::SelectFirstTask()
{
    MainWindowContext context{state_, *mainWindow_, platform_};
    tandrel::SelectFirstTask(context);
}

void Application::InstallScripting()
{
    scripting_ = platform_.PublishScripting(scriptingHandler_);
    if (scripting_) {
        taskChanges_ = std::make_unique<TaskChangeAnnouncer>(*scripting_);
        return;
    }
    // Another copy took the name while this one started: it shows its window
    // and this one leaves, so no two windows work on the same file.
    if (platform_.ActivateRunningCopy(request_))
        Quit();
}

void Application::PrepareTaskStore()
{
    PrepareDatabase(state_.DatabasePath);
    // A file that is no database at all, or cannot be opened, is told before
    // the window opens; the whole check of one that reads waits for the window.
    const Result<std::optional<QString>> problem = CheckDatabaseReadable(state_.DatabasePath);
    if (problem && !*problem)
        integrityCheckWanted_ = true;
    else if (!problem)
        ShowError(platform_, UnopenedDatabaseText(problem.Error()));
    else
        ShowError(platform_, IntegrityAlertText(**problem));
}

void Application::CheckIntegrityInBackground()
{
    if (!integrityCheckWanted_)
        return;
    integrityCheck_ = std::make_unique<BackgroundIntegrityCheck>(
        state_.DatabasePath, [this](const Result<std::optional<QString>>& problem) { IntegrityChecked(problem); });
}

bool Application::IntegrityCheckPending() const
{
    return integrityCheckWanted_ && !(integrityCheck_ && integrityCheck_->Finished());
}

void Application::IntegrityChecked(const Result<std::optional<QString>>& problem)
{
    if (problem && !*problem) {
        integrityAtStart_ = IntegrityAtStart::Passed;
        return;
    }
    integrityAlert_ = problem ? IntegrityAlertText(**problem) : UnopenedDatabaseText(problem.Error());
    customEvents_.Post(CustomEventCode::IntegrityCheckFailed);
}

void Application::ApplyListAppearance()
{
    if (mainWindow_)
        mainWindow_->Window().SetListBackground(
            ListBackground(platform_.IsDarkAppearance(), platform_.ReduceTransparency()));
}

void Application::Quit()
{
    quitRequested_ = true;
    // Ends every running loop, an open alert's included.
    QCoreApplication::exit(0);
}

void Application::HandleCustomEvent(CustomEventCode code)
{
    switch (code) {
    case CustomEventCode::AppearanceChanged:
        ApplyListAppearance();
        break;
    case CustomEventCode::UpdateAvailable:
        updateCheck_.ShowUpdateAvailable();
        ActivateMainWindow();
        break;
    case CustomEventCode::UpdateCheckFailed:
        updateCheck_.ShowCheckFailed();
        ActivateMainWindow();
        break;
    case CustomEventCode::UpToDate:
        updateCheck_.ShowUpToDate();
        ActivateMainWindow();
        break;
    case CustomEventCode::DatabaseChangedElsewhere:
        dispatch_.ChangedElsewhere();
        break;
    case CustomEventCode::ReminderOpened:
        platform_.BringToFront();
        dispatch_.StartRequested(StartRequest::ShowTodaysTasks);
        break;
    case CustomEventCode::IntegrityCheckFailed:
        ShowError(platform_, integrityAlert_);
        break;
    }
}

void Application::ActivateMainWindow()
{
    if (mainWindow_)
        mainWindow_->Window().Activate();
}

void Application::Shutdown()
{
    // A backup never waits for, or copies around, an index half made, nor
    // for a check still reading the file (its copy is then checked whole).
    listIndexes_.reset();
    changesElsewhere_.reset();
    integrityCheck_.reset();
    // The event loop has ended: news arriving now (an update check's) waits for good.
    const CustomEventQueue::HandlerRunning shuttingDown(customEvents_);
    if (state_.Settings.AutoBackups != 0)
        AutoBackupDatabase(platform_, state_.DatabasePath, integrityAtStart_);
    dispatch_.AttachWindow(nullptr);
    state_.TaskRowIds.clear();
    mainWindow_->Editor().ReleaseTagsField();
    platform_.RemoveSearchFields();
    reminders_.reset();
    taskChanges_.reset();
    scripting_.reset();
    platform_.StopWatchingAppearance();
    mainWindow_->Window().Close();
    mainWindow_.reset();
}

} // namespace tandrel
