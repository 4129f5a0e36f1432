// The program a person starts: a command of the command line runs here, on
// Qt Core and the database alone; anything else is the window's, which the
// window program beside this one opens in this same process.
#include "app/terminal/Subcommands.h"
#include "app/terminal/TerminalSession.h"
#include "app/terminal/WindowProgram.h"
#include "state/Settings.h"
#include "store/DatabaseFile.h"

#include <ProgramVersion.h>

#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The columns of the terminal standard output goes to; 0 when it goes elsewhere.
int TerminalWidth()
{
    if (!::isatty(STDOUT_FILENO))
        return 0;
    winsize size{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    const int columns = qEnvironmentVariableIntValue("COLUMNS");
    return columns > 0 ? columns : 80;
}

// Colours for a terminal that shows them, unless the person asked for none.
bool UsesColour()
{
    return ::isatty(STDOUT_FILENO) && qEnvironmentVariableIsEmpty("NO_COLOR")
        && qEnvironmentVariable("TERM") != QLatin1String("dumb");
}

bool HasOption(const QStringList& arguments, const char* shortName, const char* longName)
{
    return arguments.contains(QLatin1String(shortName)) || arguments.contains(QLatin1String(longName));
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));

    QTextStream out(stdout, QIODevice::WriteOnly);
    QTextStream err(stderr, QIODevice::WriteOnly);
    // A first word that is no option names a command.
    if (!arguments.isEmpty() && !arguments.first().startsWith(QLatin1Char('-'))) {
        QTextStream in(stdin, QIODevice::ReadOnly);
        tandrel::TerminalSession session{tandrel::DatabasePath(),
                                         tandrel::PreferencesFilePath(),
                                         QDate::currentDate(),
                                         out,
                                         err,
                                         TerminalWidth(),
                                         UsesColour(),
                                         [&in] { return in.readLine(); }};
        return int(tandrel::RunSubcommand(arguments, session));
    }
    if (HasOption(arguments, "-h", "--help")) {
        out << tandrel::ProgramHelpText();
        return 0;
    }
    if (HasOption(arguments, "-v", "--version")) {
        out << "Tandrel " << tandrel::ProgramVersion << "\n";
        return 0;
    }
    // The window, with the options it knows and ignoring any others.
    return int(tandrel::RunWindowProgram(arguments, err));
}
