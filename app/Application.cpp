#include "app/Application.h"

#include "app/CustomEvents.h"
#include "app/ListAppearance.h"
#include "app/ScreenTest.h"
#include "platform/Platform.h"
#include "store/DatabaseFile.h"

#include <QCoreApplication>

namespace tandrel {

Application::Application(Platform& platform)
    : platform_(platform)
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
        platform_.BringToFront();
        platform_.MessageBox(QStringLiteral("Error!"), ScreenTooSmallMessage, MessageKind::Error);
        return false;
    }

    PrepareTaskStore();
    state_.Settings = InitSettings(PreferencesFilePath());

    mainWindow_ = platform_.CreateMainWindow(*this);
    if (!mainWindow_)
        return false;
    mainWindow_->Activate();
    ApplyListAppearance();
    return true;
}

void Application::PrepareTaskStore()
{
    PrepareDatabase(state_.DatabasePath);
    if (const auto problem = CheckDatabaseIntegrity(state_.DatabasePath)) {
        platform_.BringToFront();
        platform_.MessageBox(QStringLiteral("Error!"), IntegrityAlertText(*problem), MessageKind::Error);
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

void Application::CloseRequested()
{
    const MessageAnswer answer = platform_.MessageBox(
        QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want quit?\n"), MessageKind::Question);
    if (answer == MessageAnswer::Yes)
        Quit();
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
    state_.TaskRowIds.clear();
    platform_.StopWatchingAppearance();
    mainWindow_->Close();
    mainWindow_.reset();
}

} // namespace tandrel
