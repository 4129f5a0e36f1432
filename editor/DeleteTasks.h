#pragma once

#include "state/MainWindowContext.h"
#include "store/Result.h"

#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

inline const QString DeleteTaskQuestion = QStringLiteral("Delete this task?\n");
inline const QString TaskNotDeletedText = QStringLiteral("The Task could not be deleted.\n");

// Deletes the task as the change "Delete Task"; false when there was no such task.
Result<bool> DeleteStoredTask(TaskStore& store, qint64 taskId);

// Deletes the task in the editor once the person confirms.
void DeleteTask(MainWindowContext& context);

// Deletes every task of every project once the person confirms; the projects stay.
void DeleteAllTasks(MainWindowContext& context);

} // namespace tandrel
