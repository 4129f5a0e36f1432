#include "editor/DeleteTasks.h"

#include "editor/TaskEditor.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/Platform.h"
#include "platform/WindowView.h"
#include "store/TaskStore.h"

namespace tandrel {

namespace {

bool Confirmed(Platform& platform, const QString& question)
{
    return platform.MessageBox(QStringLiteral("Confirmation"), question, MessageKind::Question) == MessageAnswer::Yes;
}

bool DeleteStoredTask(const QString& databasePath, qint64 taskId)
{
    auto store = OpenTaskStore(databasePath);
    return store && store->Execute("DELETE FROM tasks WHERE id=?", taskId);
}

} // namespace

void DeleteTask(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    if (state.SelectedTaskId < 0)
        return;
    context.platform.BringToFront();
    // A delete that failed (a read-only file) leaves the task in the editor, where it still is.
    if (Confirmed(context.platform, QStringLiteral("Delete this task?\n"))
        && DeleteStoredTask(state.DatabasePath, state.SelectedTaskId)) {
        state.SelectedTaskId = -1;
        ShowEditor(context, false);
        LeaveTodaysTasks(context);
    }
    // Also after No: the list is read again in every case.
    RefreshTaskList(context);
}

void DeleteAllTasks(MainWindowContext& context)
{
    context.platform.BringToFront();
    context.platform.PlaySound(SystemSound::Attention);
    if (!Confirmed(context.platform, QStringLiteral("Are you sure you want to delete all of your Tasks?\n\r"
                                                    "NOTE: This cannot be undone!\n\r")))
        return;
    if (auto store = OpenTaskStore(context.state.DatabasePath)) {
        store->Execute("DELETE FROM tasks");
        store->Execute("VACUUM;");
    }
    RefreshTaskList(context);
    context.window.Activate();
}

} // namespace tandrel
