// The program started as its main() starts it, ending once the first frame
// of its window is painted: filled with the tasks, the first task in the
// editor, the event loop running.
#include "app/Application.h"
#include "bench/FirstFrame.h"
#include "platform/desktop/ApplicationIdentity.h"
#include "platform/desktop/DesktopPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    tandrel::SetApplicationIdentity();
    QApplication::setQuitOnLastWindowClosed(false);

    tandrel::DesktopPlatform platform;
    tandrel::Application application(platform);
    const tandrel::bench::FirstFrame frame([&application] { application.Quit(); });
    return application.Run();
}
