#pragma once

#include "store/Result.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

class TaskStore;

// The columns of one task that the editor shows, as stored (NULL reads as
// empty text or 0).
struct StoredTask {
    qint64 projectId = 0;
    QString task;
    QString category;
    QString status;
    QString details;
    QString notes;
    QString link;
    QString priority;
    QString creationDate;
    QString dueDate;
    qint64 addToCalendar = 0;
    QString tags;
    QString attachmentFilename;
    qint64 pinned = 0;
};

// Nothing when the database holds no task with this id; SQLite's reason when
// it cannot be read.
Result<std::optional<StoredTask>> ReadStoredTask(TaskStore& store, qint64 taskId);

// What a save writes from the editor, already cleaned and formed.
struct TaskEdits {
    QString title;
    QString status;
    QString details;
    QString link;
    QString priority;
    QString tags;
    bool addToCalendar = false;
    QString dueDate;
};

inline const QString TaskNotSavedText = QStringLiteral("The Task could not be saved.\n");

// Writes the edits over the task: keeps its pinned flag, keeps its creation
// date or gives it the current time when it has none, and sets or clears the
// completion date by the status, all in one transaction, so a refusal leaves
// the task as it was. A title, details, link or tags text that reads as the
// stored one keeps the stored bytes. True when the task took the edits, false
// for a task deleted meanwhile.
Result<bool> StoreTaskEdits(TaskStore& store, qint64 taskId, const TaskEdits& edits);

// The writes of StoreTaskEdits without recording them as a change, for
// telling what the record costs a save.
Result<bool> WriteTaskEdits(TaskStore& store, qint64 taskId, const TaskEdits& edits);

} // namespace tandrel
