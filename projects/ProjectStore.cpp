#include "projects/ProjectStore.h"

#include "store/TaskStore.h"
#include "store/Transaction.h"

namespace tandrel {

QList<ProjectTaskCount> ReadProjectTaskCounts(const QString& databasePath)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {};
    QList<ProjectTaskCount> projects;
    Statement query = store->Query(
        "SELECT p.id, p.name, IFNULL(COUNT(t.id), 0) AS task_count FROM projects p "
        "LEFT JOIN tasks t ON t.project_id = p.id GROUP BY p.id, p.name ORDER BY LOWER(p.name) ASC");
    while (query.NextRow())
        projects.append(ProjectTaskCount{query.Integer(0), query.Text(1), query.Integer(2)});
    return projects;
}

qint64 CountProjects(const QString& databasePath)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return 0;
    return store->QueryInteger("SELECT COUNT(*) FROM projects");
}

void AddProject(const QString& databasePath, const QString& name)
{
    if (std::optional<TaskStore> store = OpenTaskStore(databasePath))
        store->Execute("INSERT INTO projects (name) VALUES (?)", name);
}

void RenameProject(const QString& databasePath, qint64 projectId, const QString& name)
{
    if (std::optional<TaskStore> store = OpenTaskStore(databasePath))
        store->Execute("UPDATE projects SET name=? WHERE id=?", name, projectId);
}

void DeleteProjectWithTasks(const QString& databasePath, qint64 projectId)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return;
    Transaction transaction(*store);
    if (!transaction.Begun())
        return;
    if (store->Execute("DELETE FROM tasks WHERE project_id=?", projectId) &&
        store->Execute("DELETE FROM projects WHERE id=?", projectId))
        transaction.Commit();
}

bool AssignTaskToProject(const QString& databasePath, qint64 taskId, qint64 projectId)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    return store && store->Execute("UPDATE tasks SET project_id=? WHERE id=?", projectId, taskId) &&
           store->ChangedRows() > 0;
}

} // namespace tandrel
