#include "app/CommandLine.h"

#include <ProgramVersion.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace tandrel {

bool AnswerCommandLine(int argc, char* argv[])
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
    parser.addOption(help);
    parser.addOption(version);
    // An unknown argument is no error: the program starts as if it had none.
    (void)parser.parse(arguments);

    if (parser.isSet(help)) {
        // The usage line names the program as it was started, which the parser reads from the application.
        const QCoreApplication application(argc, argv);
        std::fputs(qPrintable(parser.helpText()), stdout);
        return true;
    }
    if (parser.isSet(version)) {
        std::printf("Tandrel %s\n", ProgramVersion);
        return true;
    }
    return false;
}

} // namespace tandrel
