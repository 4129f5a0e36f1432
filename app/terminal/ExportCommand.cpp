/*
 * Exports tasks to one file as CSV or JSON, optionally limited to one project. The database is
 * opened here only to find the project, and it closes at the end of the inner block before
 * WriteTaskExport opens its own connection by path.
 */
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "export/TaskExportFile.h"

namespace tandrel {

ExitStatus ExportTasksCommand(const CommandArguments& arguments, TerminalSession& session)
{
    const QString command = QStringLiteral("export");
    // Equal answers mean neither or both formats were given; exactly one is required.
    if (arguments.Has("csv") == arguments.Has("json"))
        return WrongUsage(session, command, QStringLiteral("choose --csv or --json"));
    if (arguments.words.size() != 1)
        return WrongUsage(session, command, QStringLiteral("give the one file to write"));
    const QString path = arguments.words.first();
    const ExportFormat format = arguments.Has("csv") ? ExportFormat::Csv : ExportFormat::Json;

    std::optional<qint64> projectId;
    {
        // The export opens a connection of its own; this one only finds the project.
        std::optional<TaskStore> store = OpenTerminalDatabase(session);
        if (!store)
            return ExitStatus::Refused;
        if (arguments.Has("project")) {
            projectId = ProjectNamed(session, *store, arguments.Value("project"));
            if (!projectId)
                return ExitStatus::Refused;
        }
    }
    // projectId is passed empty when --project is absent.
    const TaskExportResult result = WriteTaskExport(session.databasePath, projectId, format, path);
    switch (result.status) {
    case TaskExportResult::Status::Written:
        session.out << "Exported " << result.rows << " task(s) to " << path << "\n";
        session.out.flush();
        return ExitStatus::Done;
    case TaskExportResult::Status::DatabaseNotOpened:
    case TaskExportResult::Status::QueryFailed:
        return Refuse(session, QStringLiteral("The tasks could not be read.\n") + result.reason);
    case TaskExportResult::Status::FileNotWritten:
        // A file error leaves the switch and reaches the refusal below, which names the path.
        break;
    }
    return Refuse(session, QStringLiteral("Could not create file: ") + path + QLatin1Char('\n') + result.reason);
}

} // namespace tandrel
