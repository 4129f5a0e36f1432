#include "editor/StoredTask.h"

#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

#include <QDateTime>

namespace tandrel {

std::optional<StoredTask> ReadStoredTask(const QString& databasePath, qint64 taskId)
{
    auto store = OpenTaskStore(databasePath);
    if (!store)
        return std::nullopt;
    Statement row = store->Query("SELECT project_id, task, category, status, details, notes, link, priority, "
                                 "creation_date, due_date, add_to_calendar, tags, attachment_filename, pinned "
                                 "FROM tasks WHERE id=?",
                                 taskId);
    if (!row.NextRow())
        return std::nullopt;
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

bool StoreTaskEdits(const QString& databasePath, qint64 taskId, const TaskEdits& edits)
{
    auto store = OpenTaskStore(databasePath);
    if (!store)
        return false;
    const QString now = DateTimeText(QDateTime::currentDateTime());

    // The editor has no control for these two, so the save writes back what is stored.
    qint64 pinned = 0;
    QString creationDate;
    if (Statement kept = store->Query("SELECT pinned, creation_date FROM tasks WHERE id=?", taskId); kept.NextRow()) {
        pinned = kept.Integer(0);
        creationDate = kept.Text(1).trimmed();
    }
    if (creationDate.isEmpty())
        creationDate = now;

    const bool stored =
        store->Execute("UPDATE tasks SET task=?, category=?, status=?, details=?, link=?, priority=?, tags=?, "
                       "add_to_calendar=?, due_date=?, creation_date=?, pinned=? WHERE id=?",
                       edits.title, QString(), edits.status, edits.details, edits.link, edits.priority, edits.tags,
                       qint64(edits.addToCalendar ? 1 : 0), edits.dueDate, creationDate, pinned, taskId)
        && store->ChangedRows() > 0;

    if (IsCompletedStatus(edits.status))
        store->Execute("UPDATE tasks SET completion_date=? WHERE id=?", now, taskId);
    else if (IsActiveStatus(edits.status))
        store->Execute("UPDATE tasks SET completion_date=NULL WHERE id=?", taskId);
    return stored;
}

} // namespace tandrel
