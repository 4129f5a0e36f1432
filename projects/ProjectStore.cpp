/*
 * Reads and changes the projects table. Reads hand back values or the store's error; each change
 * carries a name such as "Rename Project to “Home”" for the Edit menu, and deleting a project
 * removes its tasks in the same transaction.
 */
#include "projects/ProjectStore.h"

#include "store/TaskStore.h"
#include "store/JournaledChange.h"
#include "store/Transaction.h"

namespace tandrel {

Result<QList<ProjectTaskCount>> ReadProjectTaskCounts(TaskStore& store)
{
    // The LEFT JOIN keeps projects without tasks, for which COUNT(t.id) gives 0; the order is by
    // lower-case name.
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

namespace {

// How a change to a project is named in the Edit menu: "Delete Project “Home”".
Result<QString> ProjectChangeName(TaskStore& store, const QString& change, qint64 projectId)
{
    // A project that is gone gives the name with an empty argument, not an error: "Move to “”".
    return store.QueryFirstRow("SELECT name FROM projects WHERE id=?", projectId)
        .Map([&](const std::optional<Statement>& row) { return change.arg(row ? row->Text(0) : QString()); });
}

} // namespace

Outcome AddProject(TaskStore& store, const QString& name)
{
    return Journaled(store, QStringLiteral("Add Project “%1”").arg(name),
                     [&] { return store.Execute("INSERT INTO projects (name) VALUES (?)", name); });
}

Outcome RenameProject(TaskStore& store, qint64 projectId, const QString& name)
{
    return Journaled(store, QStringLiteral("Rename Project to “%1”").arg(name),
                     [&] { return store.Execute("UPDATE projects SET name=? WHERE id=?", name, projectId); });
}

Outcome DeleteProjectWithTasks(TaskStore& store, qint64 projectId)
{
    // The name is read first, so a failed read returns before anything changes.
    const Result<QString> name = ProjectChangeName(store, QStringLiteral("Delete Project “%1”"), projectId);
    if (!name)
        return name.Error();
    // change stays alive until the return, so it spans the whole transaction.
    const Result<JournaledChange> change = JournaledChange::Begin(store, *name);
    if (!change)
        return change.Error();
    return Transaction::Begin(store).AndThen([&](Transaction& transaction) {
        // Tasks go first, then the project, and the commit only after both succeeded.
        return store.Execute("DELETE FROM tasks WHERE project_id=?", projectId)
            .AndThen([&] { return store.Execute("DELETE FROM projects WHERE id=?", projectId); })
            .AndThen([&] { return transaction.Commit(); });
    });
}

Result<bool> AssignTaskToProject(TaskStore& store, qint64 taskId, qint64 projectId)
{
    return ProjectChangeName(store, QStringLiteral("Move to “%1”"), projectId).AndThen([&](const QString& name) {
        return Journaled(store, name, [&] {
            // ChangeRow's bool is what the move dialog reads as whether a task with taskId still
            // existed.
            return store.ChangeRow("UPDATE tasks SET project_id=? WHERE id=?", projectId, taskId);
        });
    });
}

} // namespace tandrel
