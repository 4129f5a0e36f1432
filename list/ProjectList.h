#pragma once

#include "store/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

struct ProjectEntry {
    qint64 id = 0;
    QString name;
};

// The projects by name, letter case aside.
Result<QList<ProjectEntry>> ReadProjects(TaskStore& store);

// The project selector's items: "All Projects" (id 0) and then the projects.
struct ProjectSelectorItems {
    QStringList names;
    QList<qint64> ids;
    int selected = 0;
};

// The items with the project of projectToSelect selected; "All Projects" when
// that is 0 or less or names no listed project.
ProjectSelectorItems MakeProjectSelectorItems(const QList<ProjectEntry>& projects, qint64 projectToSelect);

} // namespace tandrel
