#include "editor/DeleteTasks.h"

#include "editor/TaskEditor.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/WindowView.h"
#include "store/TaskStore.h"
#include "store/JournaledChange.h"

#include <optional>
#include <tuple>

namespace tandrel {

namespace {

bool Confirmed(Alerts& alerts, const QString& question)
{
    return alerts.MessageBox(QStringLiteral("Confirmation"), question, MessageKind::Question) == MessageAnswer::Yes;
}

Outcome DeleteEveryTask(TaskStore& store)
{
    return Journaled(store, QStringLiteral("Delete all Tasks"), [&store] { return store.Execute("DELETE FROM tasks"); })
        .AndThen([&store] {
            // The tasks are gone either way; a refused VACUUM (another reader) only
            // leaves their space in the file until a later start reclaims it.
            std::ignore = store.Execute("VACUUM;");
            return Outcome();
        });
}

} // namespace

Result<bool> DeleteStoredTask(TaskStore& store, qint64 taskId)
{
    return Journaled(store, QStringLiteral("Delete Task"),
                     [&] { return store.ChangeRow("DELETE FROM tasks WHERE id=?", taskId); });
}

void DeleteTask(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    if (state.SelectedTaskId < 0)
        return;
    context.platform.BringToFront();
    if (Confirmed(context.platform, DeleteTaskQuestion)) {
        // A delete that failed (a read-only file) leaves the task in the editor, where it still is;
        // one deleted elsewhere meanwhile is gone all the same.
        const Result<bool> deleted = context.store.Open().AndThen(
            [taskId = state.SelectedTaskId](TaskStore& store) { return DeleteStoredTask(store, taskId); });
        if (deleted) {
            state.SelectedTaskId = -1;
            ShowEditor(context, false);
            LeaveTodaysTasks(context);
        } else {
            ShowError(context.platform, RefusedChangeText(TaskNotDeletedText, deleted.Error()));
        }
    }
    // Also after No: the list is read again in every case.
    RefreshTaskList(context);
}

void DeleteAllTasks(MainWindowContext& context)
{
    context.platform.BringToFront();
    context.platform.PlaySound(SystemSound::Attention);
    if (!Confirmed(context.platform,
                   QStringLiteral("Are you sure you want to delete all of your Tasks?\n\r"
                                  "NOTE: This cannot be undone!\n\r")))
        return;
    // Every task goes into the journal, attachments and all, and the file is
    // compacted after: on a large file that takes seconds, and the window keeps drawing.
    std::optional<Outcome> deleted;
    RunWithProgress(context.platform, QStringLiteral("Deleting all tasks..."),
                    [&deleted, databasePath = context.state.DatabasePath](WorkProgress&) {
                        deleted = OpenTaskStore(databasePath).AndThen(DeleteEveryTask);
                    });
    if (!*deleted)
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("Your Tasks could not be deleted.\n"), deleted->Error()));
    RefreshTaskList(context);
    context.window.Activate();
}

} // namespace tandrel
