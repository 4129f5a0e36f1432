#include "app/CommandLine.h"

#include <ProgramVersion.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace tandrel {

std::optional<StartRequest> ReadCommandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Tandrel, a task manager for the desktop."));
    // Options of its own, not Qt's: the program hands Qt none of its arguments.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption newTask(QStringLiteral("new-task"),
                                     QStringLiteral("Open the window with a new task in the editor."));
    const QCommandLineOption todaysTasks(QStringLiteral("todays-tasks"),
                                         QStringLiteral("Open the window listing today's tasks."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(newTask);
    parser.addOption(todaysTasks);
    // An unknown argument is no error: the program starts as if it had none.
    (void)parser.parse(arguments);

    if (parser.isSet(help)) {
        // The usage line names the program as it was started, which the parser
        // reads from the application; Qt is given that name alone.
        int programNameOnly = 1;
        const QCoreApplication application(programNameOnly, argv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return std::nullopt;
    }
    if (parser.isSet(version)) {
        std::printf("Tandrel %s\n", ProgramVersion);
        return std::nullopt;
    }
    // Asked for both, the new task wins: it is the one that changes something.
    if (parser.isSet(newTask))
        return StartRequest::NewTask;
    if (parser.isSet(todaysTasks))
        return StartRequest::ShowTodaysTasks;
    return StartRequest::ShowWindow;
}

} // namespace tandrel
