/*
 * Tests two parts of project listing. The first reads the projects of a task database file, sorted
 * by name without regard to case. The second builds the project selector's items, which put an
 * "All Projects" entry with id 0 ahead of the projects and pick the entry for a requested project
 * id.
 */
#include "list/ProjectList.h"

#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

TEST(ProjectListTest, ReadsProjectsByNameWithoutRegardToCase)
{
    UserFolders folders;
    const QString path = folders.DatabaseFile();
    // The expected lists show that the new file already holds the default project with id 1; it
    // sorts between "beta" and "gamma" because case is ignored.
    MakeTaskDatabase(path);
    const qint64 beta = InsertProject(path, "beta");
    const qint64 alpha = InsertProject(path, "Alpha");
    const qint64 gamma = InsertProject(path, "gamma");

    TaskStore store = OpenedStore(path);
    const QList<ProjectEntry> projects = ReadProjects(store).ValueOr({});
    QStringList names;
    QList<qint64> ids;
    for (const ProjectEntry& project : projects) {
        names.append(project.name);
        ids.append(project.id);
    }
    EXPECT_EQ(names, (QStringList{"Alpha", "beta", "Default Project", "gamma"}));
    EXPECT_EQ(ids, (QList<qint64>{alpha, beta, 1, gamma}));

    // A missing file makes OpenTaskStore fail, so AndThen never calls ReadProjects and the result
    // tests false.
    EXPECT_FALSE(OpenTaskStore(folders.DataFolder() + "/missing.db").AndThen(ReadProjects));
}

struct SelectorCase {
    const char* name;
    qint64 projectToSelect;
    int selected;
    qint64 currentProjectId;
};

TEST(ProjectListTest, SelectorItemsStartWithAllProjectsAndSelectTheAskedProject)
{
    const QList<ProjectEntry> projects = {{7, "Alpha"}, {1, "Default Project"}, {3, "Home"}};
    // The leading "All Projects" entry shifts every project by one, so id 7 selects index 1. Both
    // -1 and an id with no project, such as 5, fall back to index 0, whose id is 0.
    const SelectorCase cases[] = {
        {"start-up", -1, 0, 0},    {"all projects", 0, 0, 0},      {"first project", 7, 1, 7},
        {"last project", 3, 3, 3}, {"a deleted project", 5, 0, 0},
    };
    for (const SelectorCase& selectorCase : cases) {
        SCOPED_TRACE(selectorCase.name);
        const ProjectSelectorItems items = MakeProjectSelectorItems(projects, selectorCase.projectToSelect);
        EXPECT_EQ(items.names, (QStringList{"All Projects", "Alpha", "Default Project", "Home"}));
        EXPECT_EQ(items.ids, (QList<qint64>{0, 7, 1, 3}));
        EXPECT_EQ(items.selected, selectorCase.selected);
        EXPECT_EQ(items.ids[items.selected], selectorCase.currentProjectId);
    }

    // With no projects only the "All Projects" entry is left, and even a request for id 3 selects
    // it.
    const ProjectSelectorItems withoutDatabase = MakeProjectSelectorItems({}, 3);
    EXPECT_EQ(withoutDatabase.names, QStringList{"All Projects"});
    EXPECT_EQ(withoutDatabase.selected, 0);
    EXPECT_EQ(withoutDatabase.ids[withoutDatabase.selected], 0);
}

} // namespace
