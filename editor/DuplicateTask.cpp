#include "editor/DuplicateTask.h"

#include "editor/GeneratedTitles.h"
#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/Platform.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"
#include "store/JournaledChange.h"

namespace tandrel {

namespace {

// Every title that begins like a copy of base, in any project. A % or _ in
// base widens the match; the numbering only counts titles holding base itself.
Result<QStringList> CopyTitlesOf(TaskStore& store, const QString& base)
{
    return store.Query("SELECT task FROM tasks WHERE task LIKE ? ORDER BY task ASC", base + QStringLiteral(" Copy%"))
        .AndThen([](Statement&& query) {
            QStringList titles;
            return query.EachRow([&](const Statement& row) { titles.append(row.Text(0).trimmed()); }).Map([&] {
                return titles;
            });
        });
}

// The task's title and its status, both trimmed; both empty when there is no such task.
struct TaskToCopy {
    QString title;
    QString status;
};

Result<TaskToCopy> ReadTaskToCopy(TaskStore& store, qint64 taskId)
{
    return store.QueryFirstRow("SELECT task, status FROM tasks WHERE id=?", taskId)
        .Map([](const std::optional<Statement>& row) {
            return row ? TaskToCopy{row->Text(0).trimmed(), row->Text(1).trimmed()} : TaskToCopy{};
        });
}

// Adds the copy under the next free copy title; the copy's id, 0 when the task is gone.
Result<qint64> InsertCopy(TaskStore& store, qint64 taskId, const QString& title)
{
    const QString base = DuplicateBaseTitle(title);
    const Result<JournaledChange> change = JournaledChange::Begin(store, QStringLiteral("Duplicate Task"));
    if (!change)
        return change.Error();
    return CopyTitlesOf(store, base)
        .AndThen([&](const QStringList& copyTitles) {
            return store.Execute(
                "INSERT INTO tasks (project_id, task, category, status, details, notes, link, attachment_blob, "
                "attachment_filename, attachment_extension, attachment_checksum, priority, creation_date, due_date, "
                "completion_date, add_to_calendar, tags, pinned) SELECT project_id, ?, category, ?, details, notes, "
                "link, attachment_blob, attachment_filename, attachment_extension, attachment_checksum, priority, "
                "creation_date, due_date, NULL, add_to_calendar, tags, 0 FROM tasks WHERE id=?",
                CopyTitle(base, copyTitles), StatusActive, taskId);
        })
        .Map([&] { return store.ChangedRows() > 0 ? store.LastInsertedId() : 0; });
}

void ShowNotDuplicated(Alerts& alerts, const StoreError& error)
{
    ShowError(alerts, RefusedChangeText(QStringLiteral("The Task could not be duplicated.\n"), error));
}

} // namespace

void DuplicateTask(MainWindowContext& context, qint64 taskId)
{
    if (taskId < 0) {
        context.platform.MessageBox(QStringLiteral("No Task Selected!"),
                                    QStringLiteral("Please select a Task to duplicate.\n"), MessageKind::Notice);
        return;
    }
    // The copy is made of the stored task and takes the editor's place.
    if (!MayLeaveTask(context))
        return;
    // The list and the editor then read the copy over the same connection.
    Result<TaskStore>& store = context.store.Open();
    if (!store) {
        ShowNotDuplicated(context.platform, store.Error());
        RefreshTaskList(context);
        return;
    }
    const Result<TaskToCopy> original = ReadTaskToCopy(*store, taskId);
    if (!original) {
        ShowNotDuplicated(context.platform, original.Error());
        return;
    }
    if (IsCompletedStatus(original->status)) {
        MessageBoxInFront(context.platform, QStringLiteral("Cannot Duplicate!"),
                          QStringLiteral("This task is marked as Completed and cannot be duplicated directly.\n\n"
                                         "Mark it as Active first, then duplicate it.\n"),
                          MessageKind::Notice);
        return;
    }
    const Result<qint64> copyId = InsertCopy(*store, taskId, original->title);
    if (!copyId) {
        ShowNotDuplicated(context.platform, copyId.Error());
        return;
    }

    RefreshTaskList(context);
    // A task gone meanwhile copies nothing.
    if (*copyId > 0)
        LoadTaskIntoEditor(context, *copyId);
}

} // namespace tandrel
