/*
 * Reads the projects and turns them into the selector's items. The names and ids are kept as
 * parallel lists with "All Projects" (id 0) at position 0, so selector position k stands for
 * ids[k].
 */
#include "list/ProjectList.h"

#include "store/TaskStore.h"

namespace tandrel {

Result<QList<ProjectEntry>> ReadProjects(TaskStore& store)
{
    return store.Query("SELECT id, name FROM projects ORDER BY name ASC").AndThen([](Statement&& query) {
        QList<ProjectEntry> projects;
        return query.EachRow([&](const Statement& row) {
                        // One failed row makes the whole read an error; no partial list is
                        // returned.
                        projects.append(ProjectEntry{row.Integer(0), row.Text(1)});
                    })
            .Map([&] { return projects; });
    });
}

ProjectSelectorItems MakeProjectSelectorItems(const QList<ProjectEntry>& projects, qint64 projectToSelect)
{
    ProjectSelectorItems items;
    items.names.append(QStringLiteral("All Projects"));
    items.ids.append(0);
    for (const ProjectEntry& project : projects) {
        // The position counts the leading "All Projects". For projects 5 and 9 with 9 to select,
        // ids is {0, 5} at that point, so selected is 2.
        if (projectToSelect > 0 && project.id == projectToSelect)
            items.selected = int(items.ids.size());
        items.names.append(project.name);
        items.ids.append(project.id);
    }
    return items;
}

} // namespace tandrel
