#include "editor/StoredTask.h"

#include "editor/EditorTexts.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"
#include "store/JournaledChange.h"

#include <QDateTime>

namespace tandrel {

namespace {

// How far a load reads the texts another program may have stored at any
// size: the details one character past their limit, so that the load's cut
// and counter behave as for any longer text; the title, link and tags well
// past what their fields take, with room for the blanks and icons a load
// removes from a title.
constexpr qsizetype TitleReadLength = 4096;
constexpr qsizetype DetailsReadLength = MaxDetailsLength + 1;
constexpr qsizetype LinkReadLength = 4096;
constexpr qsizetype TagsReadLength = 4096;

} // namespace

Result<std::optional<StoredTask>> ReadStoredTask(TaskStore& store, qint64 taskId)
{
    const Result<std::optional<Statement>> found
        = store.QueryFirstRow("SELECT project_id, category, status, notes, priority, creation_date, due_date, "
                              "add_to_calendar, attachment_filename, pinned FROM tasks WHERE id=?",
                              taskId);
    if (!found)
        return found.Error();
    if (!*found)
        return std::optional<StoredTask>();
    const Statement& row = **found;
    StoredTask task;
    task.projectId = row.Integer(0);
    task.category = row.Text(1);
    task.status = row.Text(2);
    task.notes = row.Text(3);
    task.priority = row.Text(4);
    task.creationDate = row.Text(5);
    task.dueDate = row.Text(6);
    task.addToCalendar = row.Integer(7);
    task.attachmentFilename = row.Text(8);
    task.pinned = row.Integer(9);
    // Read as far as the editor can show or a save can store, whatever their size.
    const auto head = [&store, taskId](const char* column, qsizetype length) {
        return store.ValueSizes("tasks", column).Head(taskId, length).value_or(QString());
    };
    task.task = head("task", TitleReadLength);
    task.details = head("details", DetailsReadLength);
    task.link = head("link", LinkReadLength);
    task.tags = head("tags", TagsReadLength);
    return std::optional<StoredTask>(std::move(task));
}

Result<bool> StoreTaskEdits(TaskStore& store, qint64 taskId, const TaskEdits& edits)
{
    return Journaled(store, QStringLiteral("Save Task"), [&] { return WriteTaskEdits(store, taskId, edits); });
}

Result<bool> WriteTaskEdits(TaskStore& store, qint64 taskId, const TaskEdits& edits)
{
    Result<Transaction> transaction = Transaction::Begin(store);
    if (!transaction)
        return transaction.Error();
    const QString now = DateTimeText(QDateTime::currentDateTime());

    // The editor has no control for these two, so the save writes back what is stored.
    const Result<std::optional<Statement>> kept
        = store.QueryFirstRow("SELECT pinned, creation_date FROM tasks WHERE id=?", taskId);
    if (!kept)
        return kept.Error();
    const qint64 pinned = *kept ? (*kept)->Integer(0) : 0;
    QString creationDate = *kept ? (*kept)->Text(1).trimmed() : QString();
    if (creationDate.isEmpty())
        creationDate = now;

    // A text the save would write as the task already reads is written back
    // as its stored bytes, so that bytes another program stored that are not
    // UTF-8, which read as U+FFFD, survive a save of a task nobody changed.
    const auto readsAsStored = [&store, taskId](const char* column, const QString& text) {
        return qint64(store.ValueSizes("tasks", column).ReadsAs(taskId, text) ? 1 : 0);
    };
    if (Outcome updated
        = store.Execute("UPDATE tasks SET task=CASE WHEN ? THEN CAST(task AS TEXT) ELSE ? END, category=?, status=?, "
                        "details=CASE WHEN ? THEN CAST(details AS TEXT) ELSE ? END, "
                        "link=CASE WHEN ? THEN CAST(link AS TEXT) ELSE ? END, priority=?, "
                        "tags=CASE WHEN ? THEN CAST(tags AS TEXT) ELSE ? END, "
                        "add_to_calendar=?, due_date=?, creation_date=?, pinned=? WHERE id=?",
                        readsAsStored("task", edits.title), edits.title, QString(), edits.status,
                        readsAsStored("details", edits.details), edits.details, readsAsStored("link", edits.link),
                        edits.link, edits.priority, readsAsStored("tags", edits.tags), edits.tags,
                        qint64(edits.addToCalendar ? 1 : 0), edits.dueDate, creationDate, pinned, taskId);
        !updated)
        return updated.Error();
    const bool stored = store.ChangedRows() > 0;

    Outcome completion;
    if (IsCompletedStatus(edits.status))
        completion = store.Execute("UPDATE tasks SET completion_date=? WHERE id=?", now, taskId);
    else if (IsActiveStatus(edits.status))
        completion = store.Execute("UPDATE tasks SET completion_date=NULL WHERE id=?", taskId);
    if (!completion)
        return completion.Error();

    if (Outcome committed = transaction->Commit(); !committed)
        return committed.Error();
    return stored;
}

} // namespace tandrel
