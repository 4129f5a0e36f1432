#include "projects/ProjectStore.h"

#include "store/TaskStore.h"
#include "store/Transaction.h"

namespace tandrel {

Result<QList<ProjectTaskCount>> ReadProjectTaskCounts(TaskStore& store)
{
    return store
        .Query("SELECT p.id, p.name, IFNULL(COUNT(t.id), 0) AS task_count FROM projects p "
               "LEFT JOIN tasks t ON t.project_id = p.id GROUP BY p.id, p.name ORDER BY LOWER(p.name) ASC")
        .AndThen([](Statement&& query) {
            QList<ProjectTaskCount> projects;
            return query
                .EachRow([&](const Statement& row) {
                    projects.append(ProjectTaskCount{row.Integer(0), row.Text(1), row.Integer(2)});
                })
                .Map([&] { return projects; });
        });
}

Result<qint64> CountProjects(TaskStore& store)
{
    return store.QueryInteger("SELECT COUNT(*) FROM projects");
}

Outcome AddProject(TaskStore& store, const QString& name)
{
    return store.Execute("INSERT INTO projects (name) VALUES (?)", name);
}

Outcome RenameProject(TaskStore& store, qint64 projectId, const QString& name)
{
    return store.Execute("UPDATE projects SET name=? WHERE id=?", name, projectId);
}

Outcome DeleteProjectWithTasks(TaskStore& store, qint64 projectId)
{
    return Transaction::Begin(store).AndThen([&](Transaction& transaction) {
        return store.Execute("DELETE FROM tasks WHERE project_id=?", projectId)
            .AndThen([&] { return store.Execute("DELETE FROM projects WHERE id=?", projectId); })
            .AndThen([&] { return transaction.Commit(); });
    });
}

Result<bool> AssignTaskToProject(TaskStore& store, qint64 taskId, qint64 projectId)
{
    return store.ChangeRow("UPDATE tasks SET project_id=? WHERE id=?", projectId, taskId);
}

} // namespace tandrel
