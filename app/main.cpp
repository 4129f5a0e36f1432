#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/RemindCommand.h"
#include "app/WallClock.h"
#include "platform/desktop/BusNotifications.h"
#include "platform/desktop/ScriptingBus.h"
#include "state/Settings.h"
#include "store/DatabaseFile.h"
#include "platform/desktop/ApplicationIdentity.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/GraphicalSession.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>

namespace {

// `tandrel remind`, as the reminder timer runs it: no window, no display.
int Remind(char* argv[])
{
    int programNameOnly = 1;
    const QCoreApplication application(programNameOnly, argv);
    tandrel::BusNotifications notifications(QDBusConnection::sessionBus());
    tandrel::WallClock clock;
    return tandrel::RunRemindCommand(
        tandrel::PreferencesFilePath(), tandrel::DatabasePath(), notifications, clock, tandrel::RunningCopyExists, [] {
            // A running window takes it over the bus; otherwise this starts one.
            QProcess::startDetached(QCoreApplication::applicationFilePath(), {QStringLiteral("--todays-tasks")});
        });
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "remind") == 0)
        return Remind(argv);
    const std::optional<tandrel::StartRequest> request = tandrel::ReadCommandLine(argc, argv);
    if (!request)
        return 0;
    if (!tandrel::GraphicalSessionAvailable()) {
        std::fputs("Tandrel needs a graphical desktop session (no display found)\n", stderr);
        return 1;
    }

    // Qt sees only the program's name, so no option on the command line changes what it does.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    tandrel::SetApplicationIdentity();
    // Closing windows never ends the program by itself; every way out runs the shutdown.
    QApplication::setQuitOnLastWindowClosed(false);

    tandrel::DesktopPlatform platform;
    tandrel::Application application(platform, *request);
    return application.Run();
}
