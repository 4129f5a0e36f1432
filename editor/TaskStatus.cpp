/*
 * Writes the selected task's status as one journaled change and keeps completion_date in step with
 * it. The date is set when the new status is a finished word and cleared when leaving one.
 * ApplyStatus stores what the selector shows, then refreshes the list and reloads the task into
 * the editor. ToggleStatus reads the stored status, flips the selector between active and
 * completed, and passes through ApplyStatus. A refused write returns the selector to the stored
 * status.
 */
#include "editor/TaskStatus.h"

#include "editor/ShowField.h"
#include "editor/StoredTask.h"
#include "editor/TaskEditor.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"
#include "store/JournaledChange.h"

#include <QDateTime>

#include <optional>

namespace tandrel {

namespace {

// The stored status, trimmed and lower-cased; empty when the task has none,
// nothing when there is no such task.
Result<std::optional<QString>> StoredStatus(TaskStore& store, qint64 taskId)
{
    // Map keeps the store's error untouched and only converts a found row.
    return store.QueryFirstRow("SELECT status FROM tasks WHERE id=?", taskId)
        .Map([](const std::optional<Statement>& row) {
            return row ? std::optional<QString>(row->Text(0).trimmed().toLower()) : std::optional<QString>();
        });
}

} // namespace

Outcome StoreStatus(TaskStore& store, qint64 taskId, const QString& newStatus)
{
    // Held until the function returns, so the status read and the update below run while the
    // change named after the new word is open.
    const Result<JournaledChange> change
        = JournaledChange::Begin(store, QStringLiteral("Set Status “%1”").arg(newStatus));
    if (!change)
        return change.Error();
    return StoredStatus(store, taskId).AndThen([&](const std::optional<QString>& oldStatus) {
        // The new word is checked first, so finished to finished refreshes the completion time
        // instead of clearing it.
        if (IsFinishedWord(newStatus)) {
            // A task finished again gets a new completion time.
            return store.Execute("UPDATE tasks SET status=?, completion_date=? WHERE id=?", newStatus,
                                 DateTimeText(QDateTime::currentDateTime()), taskId);
        }
        // A task with no row is checked as empty text here.
        if (IsFinishedWord(oldStatus.value_or(QString())))
            return store.Execute("UPDATE tasks SET status=?, completion_date=NULL WHERE id=?", newStatus, taskId);
        return store.Execute("UPDATE tasks SET status=? WHERE id=?", newStatus, taskId);
    });
}

void ApplyStatus(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    // Zero and negative ids both count as no selection and get a notice instead of a write.
    if (taskId <= 0) {
        MessageBoxInFront(context.platform, QStringLiteral("No Task Selected!"),
                          QStringLiteral("Please select a Task first.\n"), MessageKind::Notice);
        return;
    }
    Result<TaskStore>& store = context.store.Open();
    const Outcome stored = store.AndThen(
        [&](TaskStore& opened) { return StoreStatus(opened, taskId, context.editor.Fields().status.trimmed()); });
    if (!stored) {
        ShowError(context.platform, RefusedChangeText(StatusNotChangedText, stored.Error()));
        // The selector goes back to what is stored; the rest of the editor keeps what was typed.
        if (const Result<std::optional<StoredTask>> task
            = store.AndThen([taskId](TaskStore& opened) { return ReadStoredTask(opened, taskId); });
            task && *task)
            ShowField(context.editor, &EditorFields::status, (*task)->status);
        return;
    }
    RefreshTaskList(context);
    // The reload sets the editor's read-only state and pin button from the new status.
    LoadTaskIntoEditor(context, taskId);
}

void ToggleStatus(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    // No selection check: a -1 id finds no row and ends quietly below.
    const Result<std::optional<QString>> status
        = context.store.Open().AndThen([taskId](TaskStore& store) { return StoredStatus(store, taskId); });
    if (!status) {
        ShowError(context.platform, RefusedChangeText(StatusNotChangedText, status.Error()));
        return;
    }
    // A task deleted meanwhile has no status to turn over; the selector keeps what it shows.
    if (!*status)
        return;
    // Completed or done turns to StatusActive; any other stored status, empty included, turns to
    // StatusCompleted.
    ShowField(context.editor, &EditorFields::status, IsCompletedOrDone(**status) ? StatusActive : StatusCompleted);
    ApplyStatus(context);
}

} // namespace tandrel
