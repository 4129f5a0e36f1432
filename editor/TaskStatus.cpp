#include "editor/TaskStatus.h"

#include "editor/ShowField.h"
#include "editor/StoredTask.h"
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
// nothing when there is no such task.
Result<std::optional<QString>> StoredStatus(TaskStore& store, qint64 taskId)
{
    const Result<std::optional<Statement>> row = store.QueryFirstRow("SELECT status FROM tasks WHERE id=?", taskId);
    if (!row)
        return row.Error();
    if (!*row)
        return std::optional<QString>();
    return std::optional<QString>((*row)->Text(0).trimmed().toLower());
}

Outcome StoreStatus(const QString& databasePath, qint64 taskId, const QString& newStatus)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    const Result<std::optional<QString>> oldStatus = StoredStatus(*store, taskId);
    if (!oldStatus)
        return oldStatus.Error();
    if (IsFinishedWord(newStatus)) {
        // A task finished again gets a new completion time.
        return store->Execute("UPDATE tasks SET status=?, completion_date=? WHERE id=?", newStatus,
                              DateTimeText(QDateTime::currentDateTime()), taskId);
    }
    if (IsFinishedWord(oldStatus->value_or(QString())))
        return store->Execute("UPDATE tasks SET status=?, completion_date=NULL WHERE id=?", newStatus, taskId);
    return store->Execute("UPDATE tasks SET status=? WHERE id=?", newStatus, taskId);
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
    const Outcome stored = StoreStatus(context.state.DatabasePath, taskId, context.editor.Fields().status.trimmed());
    if (!stored) {
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The status could not be changed.\n"), stored.Error()));
        // The selector goes back to what is stored; the rest of the editor keeps what was typed.
        if (const Result<std::optional<StoredTask>> task = ReadStoredTask(context.state.DatabasePath, taskId);
            task && *task)
            ShowField(context.editor, &EditorFields::status, (*task)->status);
        return;
    }
    RefreshTaskList(context);
    LoadTaskIntoEditor(context, taskId);
}

void ToggleStatus(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId < 1)
        return;
    const Result<std::optional<QString>> status = [&]() -> Result<std::optional<QString>> {
        Result<TaskStore> store = OpenTaskStore(context.state.DatabasePath);
        if (!store)
            return store.Error();
        return StoredStatus(*store, taskId);
    }();
    if (!status) {
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The status could not be changed.\n"), status.Error()));
        return;
    }
    // A task deleted meanwhile has no status to turn over; the selector keeps what it shows.
    if (!*status)
        return;
    ShowField(context.editor, &EditorFields::status, IsCompletedOrDone(**status) ? StatusActive : StatusCompleted);
    ApplyStatus(context);
}

} // namespace tandrel
