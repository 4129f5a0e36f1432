#pragma once

#include "store/Result.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

struct ProjectTaskCount {
    qint64 id = 0;
    QString name;
    qint64 taskCount = 0;
};

// Every project with the number of its tasks, by name letter case aside.
Result<QList<ProjectTaskCount>> ReadProjectTaskCounts(TaskStore& store);

// How many projects are stored.
Result<qint64> CountProjects(TaskStore& store);

Outcome AddProject(TaskStore& store, const QString& name);
Outcome RenameProject(TaskStore& store, qint64 projectId, const QString& name);

// Deletes the project's tasks and then the project, both or neither, so a
// failure never leaves tasks without their project or a project half emptied.
Outcome DeleteProjectWithTasks(TaskStore& store, qint64 projectId);

// Puts the task into the project. True when the task is now there; false when
// the database holds no such task.
Result<bool> AssignTaskToProject(TaskStore& store, qint64 taskId, qint64 projectId);

} // namespace tandrel
