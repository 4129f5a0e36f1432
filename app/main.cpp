#include "app/Application.h"
#include "platform/ApplicationIdentity.h"
#include "platform/DesktopPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The program takes no arguments; Qt sees only the program's name, so no
    // option on the command line changes what it does.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication qtApplication(qtArgc, argv);
    tandrel::SetApplicationIdentity();
    // Closing windows never ends the program by itself; every way out runs the shutdown.
    QApplication::setQuitOnLastWindowClosed(false);

    tandrel::DesktopPlatform platform;
    tandrel::Application application(platform);
    return application.Run();
}
