#include "editor/TaskStatus.h"

#include "editor/TaskEditor.h"
#include "list/RefreshTaskList.h"
#include "platform/EditorView.h"
#include "platform/Platform.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"

#include <QDateTime>

#include <optional>

namespace tandrel {

namespace {

// The stored status, trimmed and lower-cased; empty when the task has none,
// nothing when the task cannot be read.
std::optional<QString> StoredStatus(TaskStore& store, qint64 taskId)
{
    Statement row = store.Query("SELECT status FROM tasks WHERE id=?", taskId);
    if (!row.NextRow())
        return std::nullopt;
    return row.Text(0).trimmed().toLower();
}

} // namespace

void ApplyStatus(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId <= 0) {
        MessageBoxInFront(context.platform, QStringLiteral("No Task Selected!"),
                          QStringLiteral("Please select a Task first.\n"), MessageKind::Notice);
        return;
    }
    {
        auto store = OpenTaskStore(context.state.DatabasePath);
        if (!store)
            return;
        const QString oldStatus = StoredStatus(*store, taskId).value_or(QString());
        const QString newStatus = context.editor.Status().trimmed();
        if (IsFinishedWord(newStatus)) {
            // A task finished again gets a new completion time.
            store->Execute("UPDATE tasks SET status=?, completion_date=? WHERE id=?", newStatus,
                           DateTimeText(QDateTime::currentDateTime()), taskId);
        } else if (IsFinishedWord(oldStatus)) {
            store->Execute("UPDATE tasks SET status=?, completion_date=NULL WHERE id=?", newStatus, taskId);
        } else {
            store->Execute("UPDATE tasks SET status=? WHERE id=?", newStatus, taskId);
        }
    }
    RefreshTaskList(context);
    LoadTaskIntoEditor(context, taskId);
}

void ToggleStatus(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId < 1)
        return;
    std::optional<QString> status;
    if (auto store = OpenTaskStore(context.state.DatabasePath))
        status = StoredStatus(*store, taskId);
    // A task that cannot be read has no status to turn over; the selector keeps what it shows.
    if (!status)
        return;
    context.editor.SetStatus(IsCompletedOrDone(*status) ? StatusActive : StatusCompleted);
    ApplyStatus(context);
}

} // namespace tandrel
