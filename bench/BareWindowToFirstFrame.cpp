// The floor of a start: a process that shows a bare main window and ends once
// its first frame is painted.
#include "bench/FirstFrame.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication qtApplication(argc, argv);
    const tandrel::bench::FirstFrame frame([] { QCoreApplication::quit(); });
    QMainWindow window;
    window.show();
    return QApplication::exec();
}
