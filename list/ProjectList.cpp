#include "list/ProjectList.h"

#include "store/TaskStore.h"

namespace tandrel {

QList<ProjectEntry> ReadProjects(const QString& databasePath)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {};
    QList<ProjectEntry> projects;
    Statement query = store->Query("SELECT id, name FROM projects ORDER BY name ASC");
    while (query.NextRow())
        projects.append(ProjectEntry{query.Integer(0), query.Text(1)});
    return projects;
}

ProjectSelectorItems MakeProjectSelectorItems(const QList<ProjectEntry>& projects, qint64 projectToSelect)
{
    ProjectSelectorItems items;
    items.names.append(QStringLiteral("All Projects"));
    items.ids.append(0);
    for (const ProjectEntry& project : projects) {
        if (projectToSelect > 0 && project.id == projectToSelect)
            items.selected = int(items.ids.size());
        items.names.append(project.name);
        items.ids.append(project.id);
    }
    return items;
}

} // namespace tandrel
