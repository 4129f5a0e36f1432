#include "editor/StoredTask.h"

#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"

#include <QDateTime>

namespace tandrel {

std::optional<StoredTask> ReadStoredTask(const QString& databasePath, qint64 taskId)
{
    auto store = OpenTaskStore(databasePath);
    if (!store)
        return std::nullopt;
    const Result<std::optional<Statement>> found =
        store->QueryFirstRow("SELECT project_id, task, category, status, details, notes, link, priority, "
                             "creation_date, due_date, add_to_calendar, tags, attachment_filename, pinned "
                             "FROM tasks WHERE id=?",
                             taskId);
    // A task that cannot be read is shown as one that is not there.
    if (!found || !*found)
        return std::nullopt;
    const Statement& row = **found;
    StoredTask task;
    task.projectId = row.Integer(0);
    task.task = row.Text(1);
    task.category = row.Text(2);
    task.status = row.Text(3);
    task.details = row.Text(4);
    task.notes = row.Text(5);
    task.link = row.Text(6);
    task.priority = row.Text(7);
    task.creationDate = row.Text(8);
    task.dueDate = row.Text(9);
    task.addToCalendar = row.Integer(10);
    task.tags = row.Text(11);
    task.attachmentFilename = row.Text(12);
    task.pinned = row.Integer(13);
    return task;
}

Result<bool> StoreTaskEdits(const QString& databasePath, qint64 taskId, const TaskEdits& edits)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    Result<Transaction> transaction = Transaction::Begin(*store);
    if (!transaction)
        return transaction.Error();
    const QString now = DateTimeText(QDateTime::currentDateTime());

    // The editor has no control for these two, so the save writes back what is stored.
    const Result<std::optional<Statement>> kept =
        store->QueryFirstRow("SELECT pinned, creation_date FROM tasks WHERE id=?", taskId);
    if (!kept)
        return kept.Error();
    const qint64 pinned = *kept ? (*kept)->Integer(0) : 0;
    QString creationDate = *kept ? (*kept)->Text(1).trimmed() : QString();
    if (creationDate.isEmpty())
        creationDate = now;

    if (Outcome updated = store->Execute(
            "UPDATE tasks SET task=?, category=?, status=?, details=?, link=?, priority=?, tags=?, "
            "add_to_calendar=?, due_date=?, creation_date=?, pinned=? WHERE id=?",
            edits.title, QString(), edits.status, edits.details, edits.link, edits.priority, edits.tags,
            qint64(edits.addToCalendar ? 1 : 0), edits.dueDate, creationDate, pinned, taskId);
        !updated)
        return updated.Error();
    const bool stored = store->ChangedRows() > 0;

    Outcome completion;
    if (IsCompletedStatus(edits.status))
        completion = store->Execute("UPDATE tasks SET completion_date=? WHERE id=?", now, taskId);
    else if (IsActiveStatus(edits.status))
        completion = store->Execute("UPDATE tasks SET completion_date=NULL WHERE id=?", taskId);
    if (!completion)
        return completion.Error();

    if (Outcome committed = transaction->Commit(); !committed)
        return committed.Error();
    return stored;
}

} // namespace tandrel
