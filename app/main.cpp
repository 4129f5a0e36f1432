#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/desktop/ApplicationIdentity.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/GraphicalSession.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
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
