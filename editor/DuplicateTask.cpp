#include "editor/DuplicateTask.h"

#include "editor/GeneratedTitles.h"
#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
#include "list/RefreshTaskList.h"
#include "platform/Platform.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"

namespace tandrel {

namespace {

// Every title that begins like a copy of base, in any project. A % or _ in
// base widens the match; the numbering only counts titles holding base itself.
Result<QStringList> CopyTitlesOf(TaskStore& store, const QString& base)
{
    Result<Statement> query =
        store.Query("SELECT task FROM tasks WHERE task LIKE ? ORDER BY task ASC", base + QStringLiteral(" Copy%"));
    if (!query)
        return query.Error();
    QStringList titles;
    if (Outcome read = query->EachRow([&](const Statement& row) { titles.append(row.Text(0).trimmed()); }); !read)
        return read.Error();
    return titles;
}

// The task's title and its status, both trimmed; both empty when there is no such task.
struct TaskToCopy {
    QString title;
    QString status;
};

Result<TaskToCopy> ReadTaskToCopy(TaskStore& store, qint64 taskId)
{
    const Result<std::optional<Statement>> row =
        store.QueryFirstRow("SELECT task, status FROM tasks WHERE id=?", taskId);
    if (!row)
        return row.Error();
    if (!*row)
        return TaskToCopy{};
    return TaskToCopy{(*row)->Text(0).trimmed(), (*row)->Text(1).trimmed()};
}

// Adds the copy under the next free copy title; the copy's id, 0 when the task is gone.
Result<qint64> InsertCopy(TaskStore& store, qint64 taskId, const QString& title)
{
    const QString base = DuplicateBaseTitle(title);
    const Result<QStringList> copyTitles = CopyTitlesOf(store, base);
    if (!copyTitles)
        return copyTitles.Error();
    const Outcome inserted = store.Execute(
        "INSERT INTO tasks (project_id, task, category, status, details, notes, link, attachment_blob, "
        "attachment_filename, attachment_extension, attachment_checksum, priority, creation_date, due_date, "
        "completion_date, add_to_calendar, tags, pinned) SELECT project_id, ?, category, ?, details, notes, link, "
        "attachment_blob, attachment_filename, attachment_extension, attachment_checksum, priority, creation_date, "
        "due_date, NULL, add_to_calendar, tags, 0 FROM tasks WHERE id=?",
        CopyTitle(base, *copyTitles), StatusActive, taskId);
    if (!inserted)
        return inserted.Error();
    return store.ChangedRows() > 0 ? store.LastInsertedId() : 0;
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
    // The connection closes before the list and the editor read the copy with their own.
    Result<qint64> copyId = qint64(0);
    {
        Result<TaskStore> store = OpenTaskStore(context.state.DatabasePath);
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
        copyId = InsertCopy(*store, taskId, original->title);
    }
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
