#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tandrel {

struct ProjectTaskCount {
    qint64 id = 0;
    QString name;
    qint64 taskCount = 0;
};

// Every project with the number of its tasks, by name letter case aside;
// none when the database cannot be opened.
QList<ProjectTaskCount> ReadProjectTaskCounts(const QString& databasePath);

// How many projects are stored; 0 when that cannot be read.
qint64 CountProjects(const QString& databasePath);

// Nothing happens when the database cannot be opened or refuses the change.
void AddProject(const QString& databasePath, const QString& name);
void RenameProject(const QString& databasePath, qint64 projectId, const QString& name);

// Deletes the project's tasks and then the project, both or neither, so a
// failure never leaves tasks without their project or a project half emptied.
void DeleteProjectWithTasks(const QString& databasePath, qint64 projectId);

// Puts the task into the project. True when the task is now there; false when
// the database could not be opened or written, or holds no such task.
bool AssignTaskToProject(const QString& databasePath, qint64 taskId, qint64 projectId);

} // namespace tandrel
