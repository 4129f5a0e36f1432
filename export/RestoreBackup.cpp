/*
 * Runs the restore flow: every stored copy is checked off the user-interface thread and listed in
 * a dialog, and a chosen copy, or any other file, is refused if its check failed and otherwise
 * offered with a question. RestoreSession receives the dialog's clicks. It keeps the checked
 * copies in backups_ in the same order as the dialog's rows, so a selected row index picks its
 * copy, and it records the agreed copy in chosen_ before closing the dialog. Restore then replaces
 * the database's content, and refills the main window only on success. RestoreFromBackup first
 * needs unsaved edits settled, and activates the window after any outcome.
 */
#include "export/RestoreBackup.h"

#include "editor/MainWindowFill.h"
#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
#include "export/BackupContent.h"
#include "export/DatabaseBackups.h"
#include "export/DatabaseRestore.h"
#include "list/TodaysTasks.h"
#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/WindowView.h"
#include "store/DateTexts.h"
#include "store/NumberText.h"

#include <QFileInfo>
#include <QList>

#include <memory>
#include <optional>

namespace tandrel {

namespace {

// A copy offered for a restore, as the dialog and the questions name it.
struct OfferedBackup {
    QString path;
    QString date;
    BackupContent content;
};

// What the person chose and agreed to.
struct ConfirmedRestore {
    OfferedBackup backup;
    // When the restore was agreed to, which names the copy of what the database holds.
    QDateTime moment;
};

QString DateOf(const StoredBackup& backup)
{
    const QString date = DateTimeText(backup.madeAt);
    // Copies kept before an earlier restore get a suffix, so the list tells them apart from
    // ordinary backups.
    return backup.beforeRestore ? date + QStringLiteral(" (before a restore)") : date;
}

ReportRow RowOf(const OfferedBackup& backup)
{
    const BackupContent& content = backup.content;
    // A failed copy shows its date and only the text before the first line feed; the tasks and
    // projects cells stay empty. For example, "bad page\nbad index" shows as "bad page".
    if (content.problem)
        // The first of the problems stands for them all; a refusal names each.
        return {{backup.date, {}, {}, content.problem->section(u'\n', 0, 0)}, std::nullopt};
    return {{backup.date, GroupedNumber(content.tasks), GroupedNumber(content.projects), QStringLiteral("OK")},
            std::nullopt};
}

QString RefusalText(const QString& path, const QString& problem)
{
    const QString nothingChanged = QStringLiteral("\n\rNothing was changed.\n");
    // The two known markers get their own wording; any other problem is the check's own text,
    // shown under the path.
    if (problem == NotATandrelDatabase)
        return QStringLiteral("This file is not a Tandrel database:\n") + path + nothingChanged;
    if (problem == TheDatabaseItself)
        return QStringLiteral("This is the task database itself, which a restore cannot replace with itself:\n") + path
            + nothingChanged;
    return QStringLiteral("This backup failed its check and cannot be restored:\n") + path + QStringLiteral("\n")
        + problem + nothingChanged;
}

class RestoreSession final : public RestoreBackupEvents {
public:
    // The dialog is given this session to report to, and view_ is built last because members are
    // initialised in declaration order.
    explicit RestoreSession(MainWindowContext& context)
        : context_(context)
        , view_(context.platform.CreateRestoreBackupDialog(*this))
    {
    }

    // The dialog until it is closed: the copy chosen and agreed to, if any.
    std::optional<ConfirmedRestore> Run();

    void RestoreClicked() override;
    void OtherFileClicked() override;
    void CancelClicked() override;

private:
    // Refuses a copy that failed its check; otherwise asks, and closes the dialog with it chosen on Yes.
    void Offer(const OfferedBackup& backup);

    MainWindowContext& context_;
    QList<OfferedBackup> backups_;
    std::optional<ConfirmedRestore> chosen_;
    // Last, so that the dialog reports only to a session that is complete.
    std::unique_ptr<RestoreBackupView> view_;
};

std::optional<ConfirmedRestore> RestoreSession::Run()
{
    // The progress share is copies checked over copies found: 3 of 12 reports 0.25. With no copies
    // the loop never runs, so there is no division by zero.
    const QList<StoredBackup> stored = StoredBackups(BackupFolder(context_.state.DatabasePath));
    RunWithProgress(context_.platform, QStringLiteral("Checking the backups..."), [&](WorkProgress& progress) {
        for (const StoredBackup& backup : stored) {
            backups_.append({backup.path, DateOf(backup), ReadBackupContent(backup.path)});
            progress.Report(double(backups_.size()) / double(stored.size()));
        }
    });
    QList<ReportRow> rows;
    for (const OfferedBackup& backup : backups_)
        rows.append(RowOf(backup));
    // Rows are built in the same order as backups_, so row i always stands for backups_[i].
    view_->SetRows(rows);
    if (!rows.isEmpty())
        view_->SelectRow(0);
    // This blocks until Close. chosen_ is set by Offer just before a Close and stays empty on
    // Cancel.
    view_->Run();
    return chosen_;
}

void RestoreSession::Offer(const OfferedBackup& backup)
{
    if (backup.content.problem) {
        ShowError(context_.platform, RefusalText(backup.path, *backup.content.problem));
        return;
    }
    // The moment is taken before asking, so the file name named in the question is the same one
    // Restore derives from chosen.moment.
    const QDateTime moment = QDateTime::currentDateTime();
    const MessageAnswer answer = context_.platform.MessageBox(
        QStringLiteral("Confirmation"),
        QStringLiteral("Replace all tasks and projects with the backup of ") + backup.date
            + QStringLiteral("?\n\rA copy of the current tasks is kept as ") + BeforeRestoreFileName(moment)
            + QStringLiteral(".\n"),
        MessageKind::Question);
    // Any answer but Yes leaves the dialog open, so another copy can be picked.
    if (answer != MessageAnswer::Yes)
        return;
    chosen_ = ConfirmedRestore{backup, moment};
    view_->Close();
}

void RestoreSession::RestoreClicked()
{
    const int selected = view_->SelectedRow();
    // This also covers -1, which stands for no selected row.
    if (selected < 0 || selected >= backups_.size()) {
        MessageBoxInFront(context_.platform, QStringLiteral("No Backup Selected!"),
                          QStringLiteral("Please choose a backup to restore.\n"), MessageKind::Notice);
        return;
    }
    Offer(backups_[selected]);
}

void RestoreSession::OtherFileClicked()
{
    const QString path = context_.platform.ChooseFileToOpen(QStringLiteral("Restore from Backup"),
                                                            QStringLiteral("SQLite DB|*.db|All Files|*.*"));
    if (path.isEmpty())
        return;
    // Another file is dated by its last-modified time, and its content is unknown until checked.
    OfferedBackup other{path, DateTimeText(QFileInfo(path).lastModified()), {}};
    // The database itself is never read as a backup. It is marked with TheDatabaseItself, so Offer
    // refuses it.
    if (QFileInfo(path) == QFileInfo(context_.state.DatabasePath))
        other.content.problem = TheDatabaseItself;
    else
        RunWithProgress(context_.platform, QStringLiteral("Checking the file..."),
                        [&](WorkProgress&) { other.content = ReadBackupContent(path); });
    Offer(other);
}

void RestoreSession::CancelClicked()
{
    view_->Close();
}

// Replaces the database's content with the chosen copy's and tells the person how it went.
void Restore(MainWindowContext& context, const ConfirmedRestore& chosen)
{
    // This is the same name RestoreDatabase is given through chosen.moment, built here only to
    // name it in the messages.
    const QString keptPath = BackupFolder(context.state.DatabasePath) + BeforeRestoreFileName(chosen.moment);
    RestoreResult result;
    RunWithProgress(context.platform, QStringLiteral("Restoring the backup..."), [&](WorkProgress& progress) {
        result = RestoreDatabase(context.state.DatabasePath, chosen.backup.path, chosen.moment,
                                 [&progress](double share) { progress.Report(share); });
    });
    // Each failing outcome shows its message and returns, leaving the window as it was.
    switch (result.outcome) {
    case RestoreOutcome::Refused:
        ShowError(context.platform, RefusalText(chosen.backup.path, result.reason));
        return;
    case RestoreOutcome::CurrentNotKept:
        ShowError(context.platform,
                  QStringLiteral("The current tasks could not be kept as:\n") + keptPath + QStringLiteral("\n")
                      + result.reason + QStringLiteral("\n\rNothing was restored.\n"));
        return;
    case RestoreOutcome::Failed:
        ShowError(context.platform,
                  QStringLiteral("The backup could not be restored:\n") + result.reason
                      + QStringLiteral("\n\rYour tasks are as they were; a copy of them is kept as:\n") + keptPath
                      + QStringLiteral("\n"));
        return;
    case RestoreOutcome::Restored:
        break;
    }
    // Only after a successful restore: view state tied to the old content is dropped before the
    // window is refilled from the restored database.
    LeaveTodaysTasks(context);
    ClearSelection(context);
    FillMainWindow(context);
    SelectFirstTask(context);
    MessageBoxInFront(context.platform, QStringLiteral("Backup Restored!"),
                      QStringLiteral("All tasks and projects are now those of the backup of ") + chosen.backup.date
                          + QStringLiteral(".\nA copy of the tasks before is kept as:\n") + keptPath
                          + QStringLiteral("\n"),
                      MessageKind::Notice);
}

} // namespace

void RestoreFromBackup(MainWindowContext& context)
{
    // When edits are not settled, nothing happens, not even the window activation.
    if (!MayLeaveTask(context))
        return;
    // The session is a temporary destroyed at the end of this statement, so its dialog is gone
    // before Restore runs.
    std::optional<ConfirmedRestore> chosen = RestoreSession(context).Run();
    if (chosen)
        Restore(context, *chosen);
    context.window.Activate();
}

} // namespace tandrel
