/*
 * Exports tasks to CSV or JSON. It asks for a save path with a time-stamped default name, makes
 * sure the path ends in the format's extension, writes the file off the user-interface thread
 * through WriteTaskExport, and then reports the status. ChooseAndWrite passes the final path back
 * through its out parameter, so the messages can name it; an empty result means the person
 * cancelled and nothing is shown. The two formats report the same statuses with different
 * messages.
 */
#include "export/TaskExport.h"

#include "store/ExportTimeStamp.h"
#include "export/TaskExportFile.h"
#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/Platform.h"

namespace tandrel {

namespace {

using Status = TaskExportResult::Status;

// The dialog, then the file written off the user-interface thread. Nothing
// when the person cancels the dialog.
std::optional<TaskExportResult> ChooseAndWrite(const ApplicationState& state, std::optional<qint64> project,
                                               Platform& platform, ExportFormat format, QString& path)
{
    const bool csv = format == ExportFormat::Csv;
    const QString extension = csv ? QStringLiteral(".csv") : QStringLiteral(".json");
    path = platform.ChooseFileToSave(
        csv ? QStringLiteral("Export Tasks as CSV") : QStringLiteral("Export Tasks as JSON"),
        QStringLiteral("Tandrel_Tasks_") + ExportTimeStamp() + extension,
        csv ? QStringLiteral("CSV Files|*.csv|All Files|*.*") : QStringLiteral("JSON Files|*.json|All Files|*.*"));
    if (path.isEmpty())
        return std::nullopt;
    // For example, "tasks.CSV" is kept as it is and "tasks" becomes "tasks.csv".
    path = WithExtension(path, extension);

    TaskExportResult result;
    // result keeps its default value until the background work has assigned it.
    RunWithProgress(platform, QStringLiteral("Exporting the tasks..."),
                    [&](WorkProgress&) { result = WriteTaskExport(state.DatabasePath, project, format, path); });
    return result;
}

void ShowNotice(Alerts& alerts, const QString& title, const QString& text)
{
    MessageBoxInFront(alerts, title, text, MessageKind::Notice);
}

} // namespace

QString WithExtension(const QString& path, const QString& extension)
{
    // Lower-cased, not case-folded: folding would take a long s (U+017F) for an s.
    return path.toLower().endsWith(extension) ? path : path + extension;
}

void ExportTasksCsv(const ApplicationState& state, std::optional<qint64> project, Platform& platform)
{
    // With an empty list, no dialog opens.
    if (state.TaskRowIds.isEmpty())
        return;
    QString path;
    const std::optional<TaskExportResult> result = ChooseAndWrite(state, project, platform, ExportFormat::Csv, path);
    if (!result)
        return;
    switch (result->status) {
    case Status::DatabaseNotOpened:
        ShowError(platform, QStringLiteral("Unable to open database: ") + state.DatabasePath);
        break;
    case Status::QueryFailed:
        ShowError(platform, QStringLiteral("Could not query database."));
        break;
    case Status::FileNotWritten:
        ShowError(platform, QStringLiteral("Could not create file: ") + path);
        break;
    case Status::Written:
        // A Written status with zero rows falls through to the notice below.
        if (result->rows > 0) {
            ShowNotice(platform, QStringLiteral("Export Complete!"),
                       QString::number(result->rows) + QStringLiteral(" Task(s) were exported to CSV:\n") + path
                           + QStringLiteral("\n"));
            return;
        }
        break;
    }
    // Reached after every status except a Written status with rows, so each error message above is
    // followed by this notice too.
    ShowNotice(platform, QStringLiteral("Uh Oh!"),
               QStringLiteral("No tasks were exported. There may be no data available.\n"));
}

void ExportTasksJson(const ApplicationState& state, std::optional<qint64> project, Platform& platform)
{
    if (state.TaskRowIds.isEmpty())
        return;
    QString path;
    const std::optional<TaskExportResult> result = ChooseAndWrite(state, project, platform, ExportFormat::Json, path);
    if (!result)
        return;
    switch (result->status) {
    case Status::DatabaseNotOpened:
    // For JSON, open and query failures are reported as this notice, not as errors.
    case Status::QueryFailed:
        ShowNotice(platform, QStringLiteral("Uh oh!"),
                   QStringLiteral("No records were exported. There may be no tasks in the selected project.\n"));
        break;
    case Status::FileNotWritten:
        ShowError(platform, QStringLiteral("Could not create file: ") + path + QStringLiteral("\n"));
        break;
    // An export with zero rows is reported here as "0 Task(s)".
    case Status::Written:
        // An empty selection still makes a file, "[", a line feed and "]".
        ShowNotice(platform, QStringLiteral("Export Complete!"),
                   QString::number(result->rows) + QStringLiteral(" Task(s) were exported to JSON:\n") + path
                       + QStringLiteral("\n"));
        break;
    }
}

} // namespace tandrel
