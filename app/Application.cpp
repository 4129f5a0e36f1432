#include "app/Application.h"

#include "app/CustomEvents.h"
#include "app/ListAppearance.h"
#include "app/ScreenTest.h"
#include "editor/EditorTexts.h"
#include "export/DatabaseBackups.h"
#include "editor/TaskSelection.h"
#include "list/FilterBar.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "platform/Platform.h"
#include "store/DatabaseFile.h"

#include <QCoreApplication>

namespace tandrel {

Application::Application(Platform& platform)
    : platform_(platform)
    , dispatch_(state_, platform, [this] { Quit(); })
{
    state_.DatabasePath = DatabasePath();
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
    platform_.BringToFront();
    platform_.WatchTerminationRequests([this] { Quit(); });
    platform_.WatchAppearance([this] { PostCustomEvent(this, CustomEventCode::AppearanceChanged); });

    if (!ScreenLargeEnough(platform_.ScreenFrames(), platform_.PointerPosition())) {
        ShowError(platform_, ScreenTooSmallMessage);
        return false;
    }

    PrepareTaskStore();
    state_.Settings = InitSettings(PreferencesFilePath());

    if (!BuildMainWindow())
        return false;
    mainWindow_->Activate();
    ApplyListAppearance();
    SelectFirstTask();
    mainWindow_->SetTaskMenuItemsEnabled(!state_.TaskRowIds.isEmpty());
    return true;
}

bool Application::BuildMainWindow()
{
    mainWindow_ = platform_.CreateMainWindow(dispatch_);
    if (!mainWindow_)
        return false;
    MainWindowContext context{state_, *mainWindow_, platform_};
    mainWindow_->SetDetailsLabel(DetailsCounter(0));
    FillFilterValues(context, state_.FilterKind);
    FillProjectSelector(context, -1);
    RefreshTaskList(context);
    dispatch_.AttachWindow(mainWindow_.get());
    return true;
}

void Application::SelectFirstTask()
{
    MainWindowContext context{state_, *mainWindow_, platform_};
    if (mainWindow_->RowCount() > 0)
        mainWindow_->SelectRow(0);
    // The first task goes into the editor now, not when the selection's event arrives.
    RowClicked(context);
}

void Application::PrepareTaskStore()
{
    PrepareDatabase(state_.DatabasePath);
    if (const auto problem = CheckDatabaseIntegrity(state_.DatabasePath)) {
        ShowError(platform_, IntegrityAlertText(*problem));
    }
}

void Application::ApplyListAppearance()
{
    if (mainWindow_)
        mainWindow_->SetListBackground(ListBackground(platform_.IsDarkAppearance(), platform_.ReduceTransparency()));
}

void Application::Quit()
{
    quitRequested_ = true;
    // Ends every running loop, an open alert's included.
    QCoreApplication::exit(0);
}

void Application::customEvent(QEvent* event)
{
    if (event->type() != CustomEvent::Type())
        return;
    switch (static_cast<CustomEvent*>(event)->Code()) {
    case CustomEventCode::AppearanceChanged:
        ApplyListAppearance();
        break;
    case CustomEventCode::UpdateAvailable:
    case CustomEventCode::UpToDate:
        break;
    }
}

void Application::Shutdown()
{
    if (state_.Settings.AutoBackups != 0)
        AutoBackupDatabase(platform_, state_.DatabasePath);
    dispatch_.AttachWindow(nullptr);
    state_.TaskRowIds.clear();
    mainWindow_->ReleaseTagsField();
    platform_.RemoveSearchFields();
    platform_.StopWatchingAppearance();
    mainWindow_->Close();
    mainWindow_.reset();
}

} // namespace tandrel
