#pragma once

#include "state/MainWindowContext.h"
#include "store/Result.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

// What a person is told when a project holds as many tasks as it may.
inline const QString TaskLimitTitle = QStringLiteral("Task Limit Reached!");
QString TaskLimitText();

// Why a new task was not added.
inline const QString DefaultProjectMissingText = QStringLiteral("Cannot find 'Default Project' in database.\n");
inline const QString TaskNotAddedText = QStringLiteral("The Task could not be added.\n");

// The default project's id; 0 when there is none.
Result<qint64> DefaultProjectId(TaskStore& store);

// Whether a task may be added to the project: it holds fewer than
// MaxTasksPerProject. "All Projects" (0) is never full.
Result<bool> ProjectHasRoomForTask(TaskStore& store, qint64 projectId);

// True when a task may be added to the project; otherwise tells the person
// the project is full. "All Projects" (0) is never full.
bool CheckProjectTaskLimit(MainWindowContext& context, qint64 projectId);

// A new task's due date: the day dueDates days (the preference) from now.
QString NewTaskDueDate(const QDateTime& now, int dueDates);

// The columns a new task starts with. An empty title is the next free
// "New Task n" of the project.
struct NewTaskValues {
    qint64 projectId = 0;
    QString title;
    QString priority;
    QString dueDate;
    QString creationDate;
    QString tags;
};

// Adds the task as the change "New Task"; the new task's id.
Result<qint64> AddNewTask(TaskStore& store, const NewTaskValues& values);

// Adds "New Task n" to the current project, or to the default project under
// "All Projects", and puts it into the editor.
void NewTask(MainWindowContext& context);

} // namespace tandrel
