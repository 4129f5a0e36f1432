#include "projects/ProjectStore.h"

#include "store/TaskStore.h"
#include "store/Transaction.h"

namespace tandrel {

Result<QList<ProjectTaskCount>> ReadProjectTaskCounts(const QString& databasePath)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    Result<Statement> query = store->Query(
        "SELECT p.id, p.name, IFNULL(COUNT(t.id), 0) AS task_count FROM projects p "
        "LEFT JOIN tasks t ON t.project_id = p.id GROUP BY p.id, p.name ORDER BY LOWER(p.name) ASC");
    if (!query)
        return query.Error();
    QList<ProjectTaskCount> projects;
    const Outcome read = query->EachRow([&](const Statement& row) {
        projects.append(ProjectTaskCount{row.Integer(0), row.Text(1), row.Integer(2)});
    });
    if (!read)
        return read.Error();
    return projects;
}

Result<qint64> CountProjects(const QString& databasePath)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    return store->QueryInteger("SELECT COUNT(*) FROM projects");
}

Outcome AddProject(const QString& databasePath, const QString& name)
{
    return ExecuteOn(databasePath, "INSERT INTO projects (name) VALUES (?)", name);
}

Outcome RenameProject(const QString& databasePath, qint64 projectId, const QString& name)
{
    return ExecuteOn(databasePath, "UPDATE projects SET name=? WHERE id=?", name, projectId);
}

Outcome DeleteProjectWithTasks(const QString& databasePath, qint64 projectId)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    Result<Transaction> transaction = Transaction::Begin(*store);
    if (!transaction)
        return transaction.Error();
    if (Outcome deleted = store->Execute("DELETE FROM tasks WHERE project_id=?", projectId); !deleted)
        return deleted;
    if (Outcome deleted = store->Execute("DELETE FROM projects WHERE id=?", projectId); !deleted)
        return deleted;
    return transaction->Commit();
}

Result<bool> AssignTaskToProject(const QString& databasePath, qint64 taskId, qint64 projectId)
{
    return ChangeRowOn(databasePath, "UPDATE tasks SET project_id=? WHERE id=?", projectId, taskId);
}

} // namespace tandrel
