/*
 * Exports the task database when the person asks. When there are tasks, it asks where to save the
 * copy and checks that the database file exists and is not empty. It then runs CopyDatabase as a
 * background job behind a progress window that offers a stop button, and tells the person how the
 * copy ended.
 */
#include "export/DatabaseExport.h"

#include "export/DatabaseCopy.h"
#include "store/ExportTimeStamp.h"
#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/Platform.h"

#include <QFileInfo>

namespace tandrel {

void ExportDatabase(const ApplicationState& state, Platform& platform)
{
    // With no task rows there is nothing to export, and nothing is shown.
    if (state.TaskRowIds.isEmpty())
        return;
    // Whatever name the person types is kept, without an extension added.
    const QString path = platform.ChooseFileToSave(QStringLiteral("Export Task Database"),
                                                   ExportTimeStamp() + QStringLiteral("_td_tasks_backup.db"),
                                                   QStringLiteral("SQLite DB|*.db|All Files|*.*"));
    if (path.isEmpty())
        return;
    const QFileInfo database(state.DatabasePath);
    // A missing entry, a folder, or a file of zero bytes is not copied.
    if (!database.isFile() || database.size() < 1) {
        platform.MessageBox(ErrorTitle, QStringLiteral("No Task database file to back up.\n"), MessageKind::Error);
        return;
    }

    // Starts as Failed, so a job that never sets it counts as a failure.
    DatabaseCopyOutcome outcome = DatabaseCopyOutcome::Failed;
    RunWithProgress(
        platform, QStringLiteral("Copying the task database..."),
        [&](WorkProgress& progress) {
            // Each copy step reports its share to the progress window and asks whether stop was
            // pressed; a stopped copy leaves the path as it was.
            outcome = CopyDatabase(state.DatabasePath, path,
                                   {.progress = [&progress](double share) { progress.Report(share); },
                                    .cancelled = [&progress] { return progress.StopRequested(); }})
                          .outcome;
        },
        ProgressWindowDelay, WorkStopping::Offered);

    // The person stopped it: nothing was made, and nothing is to be said.
    if (outcome == DatabaseCopyOutcome::Cancelled)
        return;
    if (outcome != DatabaseCopyOutcome::Copied) {
        ShowError(platform, QStringLiteral("Could not back up the Task database to:\n") + path);
        return;
    }
    platform.BringToFront();
    platform.PlaySound(SystemSound::Attention);
    platform.MessageBox(QStringLiteral("Success!"),
                        QStringLiteral("Task database backup created at:\n") + path + QStringLiteral("\n"),
                        MessageKind::Notice);
}

} // namespace tandrel
