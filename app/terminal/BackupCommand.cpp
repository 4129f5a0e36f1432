/*
 * Copies the task database to the one file named on the command line, after checking that the
 * database opens. A failed copy is refused with the copy's reason.
 */
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "export/DatabaseCopy.h"

namespace tandrel {

ExitStatus BackupDatabaseCommand(const CommandArguments& arguments, TerminalSession& session)
{
    if (arguments.words.size() != 1)
        return WrongUsage(session, QStringLiteral("backup"), QStringLiteral("give the one file to write"));
    const QString path = arguments.words.first();
    // The opened store is dropped at once. Opening it only checks the database before CopyDatabase
    // reads the file by its path.
    if (!OpenTerminalDatabase(session))
        return ExitStatus::Refused;
    const DatabaseCopyResult copied = CopyDatabase(session.databasePath, path);
    if (copied.outcome != DatabaseCopyOutcome::Copied)
        return Refuse(session,
                      QStringLiteral("Could not back up the Task database to:\n") + path + QLatin1Char('\n')
                          + copied.reason);
    session.out << "Task database backup created at:\n" << path << "\n";
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
