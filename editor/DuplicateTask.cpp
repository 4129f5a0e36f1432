#include "editor/DuplicateTask.h"

#include "editor/GeneratedTitles.h"
#include "editor/TaskEditor.h"
#include "list/RefreshTaskList.h"
#include "platform/Platform.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"

namespace tandrel {

namespace {

// Every title that begins like a copy of base, in any project. A % or _ in
// base widens the match; the numbering only counts titles holding base itself.
QStringList CopyTitlesOf(TaskStore& store, const QString& base)
{
    QStringList titles;
    Statement rows =
        store.Query("SELECT task FROM tasks WHERE task LIKE ? ORDER BY task ASC", base + QStringLiteral(" Copy%"));
    while (rows.NextRow())
        titles.append(rows.Text(0).trimmed());
    return titles;
}

} // namespace

void DuplicateTask(MainWindowContext& context, qint64 taskId)
{
    if (taskId < 0) {
        context.platform.MessageBox(QStringLiteral("No Task Selected!"),
                                    QStringLiteral("Please select a Task to duplicate.\n"), MessageKind::Notice);
        return;
    }
    auto store = OpenTaskStore(context.state.DatabasePath);
    if (!store) {
        RefreshTaskList(context);
        return;
    }

    QString title;
    QString status;
    if (Statement row = store->Query("SELECT task, status FROM tasks WHERE id=?", taskId); row.NextRow()) {
        title = row.Text(0).trimmed();
        status = row.Text(1).trimmed();
    }
    if (IsCompletedStatus(status)) {
        MessageBoxInFront(context.platform, QStringLiteral("Cannot Duplicate!"),
                          QStringLiteral("This task is marked as Completed and cannot be duplicated directly.\n\n"
                                         "Mark it as Active first, then duplicate it.\n"),
                          MessageKind::Notice);
        return;
    }

    const QString base = DuplicateBaseTitle(title);
    const QString copyTitle = CopyTitle(base, CopyTitlesOf(*store, base));
    const bool inserted = store->Execute(
        "INSERT INTO tasks (project_id, task, category, status, details, notes, link, attachment_blob, "
        "attachment_filename, attachment_extension, attachment_checksum, priority, creation_date, due_date, "
        "completion_date, add_to_calendar, tags, pinned) SELECT project_id, ?, category, ?, details, notes, link, "
        "attachment_blob, attachment_filename, attachment_extension, attachment_checksum, priority, creation_date, "
        "due_date, NULL, add_to_calendar, tags, 0 FROM tasks WHERE id=?",
        copyTitle, StatusActive, taskId);
    // A task gone meanwhile copies nothing, and the fresh connection then reports id 0.
    const qint64 copyId = inserted ? store->LastInsertedId() : -1;
    store.reset();

    RefreshTaskList(context);
    if (copyId > 0) {
        context.state.SelectedTaskId = copyId;
        LoadTaskIntoEditor(context, copyId);
    }
}

} // namespace tandrel
