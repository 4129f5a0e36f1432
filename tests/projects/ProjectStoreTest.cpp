/*
 * Runs the project store functions against a real database file: reading projects with task
 * counts, counting, adding, renaming, deleting with tasks, and assigning a task. Store() opens a
 * connection on first use and reuses it for the rest of the test, while helpers such as
 * InsertProject and FirstColumn reach the same file by path. Results test false on failure and
 * carry the SQLite error text. missing names a file that never exists, so the failure paths are
 * driven through OpenTaskStore(missing).AndThen.
 */
#include "projects/ProjectStore.h"

#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <optional>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ProjectStoreTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    QStringList ProjectNames() const { return FirstColumn(path, "SELECT name FROM projects ORDER BY id"); }
    QStringList TaskIds() const { return FirstColumn(path, "SELECT id FROM tasks ORDER BY id"); }
    // The connection a command would hand the store's functions.
    TaskStore& Store()
    {
        // Opened on first use, after SetUp has made the database, and kept in store_ so every call
        // in a test shares one connection.
        if (!store_)
            store_.emplace(OpenedStore(path));
        return *store_;
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    // Opening this path fails instead of creating the file, which the tests confirm with
    // QFile::exists.
    QString missing = folders.DataFolder() + "/missing.db";

private:
    std::optional<TaskStore> store_;
};

TEST_F(ProjectStoreTest, ReadsEveryProjectWithItsTaskCountByNameLetterCaseAside)
{
    const qint64 work = InsertProject(path, "work");
    const qint64 home = InsertProject(path, "Home");
    const qint64 empty = InsertProject(path, "  Archive");
    for (int i = 0; i < 3; ++i)
        InsertTask(path, {.projectId = work});
    InsertTask(path, {.projectId = home});
    InsertTask(path, {.projectId = 1});

    // ValueOr({}) turns a failed read into an empty list, which the size check then reports.
    const QList<ProjectTaskCount> projects = ReadProjectTaskCounts(Store()).ValueOr({});
    ASSERT_EQ(projects.size(), 4);
    // Stored names come back as stored; the spaces sort before the letters.
    const QList<std::tuple<qint64, QString, qint64>> expected
        = {{empty, "  Archive", 0}, {1, "Default Project", 1}, {home, "Home", 1}, {work, "work", 3}};
    for (qsizetype i = 0; i < projects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(projects[i].id, std::get<0>(expected[i]));
        EXPECT_EQ(projects[i].name, std::get<1>(expected[i]));
        EXPECT_EQ(projects[i].taskCount, std::get<2>(expected[i]));
    }
    // The count includes the default project.
    EXPECT_EQ(CountProjects(Store()).ValueOr(-1), 4);

    // AndThen skips the read when the open fails, and the combined result tests false.
    EXPECT_FALSE(OpenTaskStore(missing).AndThen(ReadProjectTaskCounts));
    EXPECT_FALSE(OpenTaskStore(missing).AndThen(CountProjects));
}

TEST_F(ProjectStoreTest, NamesAreStoredExactlyAsGiven)
{
    // The names include quotes, SQL text, LIKE wildcards, a backslash, a two-unit character and
    // non-Latin text. Each must come back unchanged.
    const QStringList names = {
        "Bob's \"big\" project",
        "'); DROP TABLE projects; --",
        QStringLiteral(u"Party \U0001F389"),
        QStringLiteral(u"\u05E4\u05E8\u05D5\u05D9\u05E7\u05D8 \u0627\u0644\u0639\u0645\u0644"),
        "50% _done_ \\ back",
    };
    for (const QString& name : names)
        ASSERT_TRUE(AddProject(Store(), name));
    EXPECT_EQ(ProjectNames(), QStringList{"Default Project"} + names);

    // The default holds id 1 and ids follow insertion order, so id 2 is the first name added.
    const qint64 renamed = 2;
    ASSERT_TRUE(RenameProject(Store(), renamed, "It's renamed"));
    EXPECT_EQ(ProjectNames().at(1), "It's renamed");

    // Without a database nothing is created, and the caller hears why.
    const Outcome added = OpenTaskStore(missing).AndThen([](TaskStore& store) { return AddProject(store, "Lost"); });
    ASSERT_FALSE(added);
    EXPECT_EQ(added.Error().text, "unable to open database file");
    EXPECT_FALSE(OpenTaskStore(missing).AndThen([](TaskStore& store) { return RenameProject(store, 1, "Lost"); }));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(ProjectStoreTest, DeletingAProjectTakesItsTasksAndNothingElse)
{
    const qint64 work = InsertProject(path, "Work");
    const qint64 home = InsertProject(path, "Home");
    InsertTask(path, {.projectId = work});
    const qint64 homeTask = InsertTask(path, {.projectId = home});
    InsertTask(path, {.projectId = work});
    const qint64 defaultTask = InsertTask(path, {.projectId = 1});

    ASSERT_TRUE(DeleteProjectWithTasks(Store(), work));

    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "Home"}));
    // Only Work's tasks are removed; Home's task and the default project's task stay.
    EXPECT_EQ(TaskIds(), (QStringList{QString::number(homeTask), QString::number(defaultTask)}));
}

TEST_F(ProjectStoreTest, AProjectThatCannotBeDeletedKeepsItsTasks)
{
    const qint64 work = InsertProject(path, "Work");
    const qint64 first = InsertTask(path, {.projectId = work});
    const qint64 second = InsertTask(path, {.projectId = work});
    // The trigger aborts every delete on projects. The tasks surviving shows that a failed project
    // delete leaves its tasks in place.
    RunStatement(path, "CREATE TRIGGER keep_projects BEFORE DELETE ON projects BEGIN SELECT RAISE(ABORT, 'kept'); END");

    const Outcome deleted = DeleteProjectWithTasks(Store(), work);
    ASSERT_FALSE(deleted);
    EXPECT_EQ(deleted.Error().text, "kept");

    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "Work"}));
    EXPECT_EQ(TaskIds(), (QStringList{QString::number(first), QString::number(second)}));
}

TEST_F(ProjectStoreTest, AssigningATaskTellsWhetherItIsNowInTheProject)
{
    const qint64 work = InsertProject(path, "Work");
    const qint64 task = InsertTask(path, {.projectId = 1});

    // ValueOr(false) makes an error fail the check, just as a false result would.
    EXPECT_TRUE(AssignTaskToProject(Store(), task, work).ValueOr(false));
    EXPECT_EQ(TaskColumn(path, task, "project_id"), QString::number(work));
    // Already there: the row is written all the same.
    EXPECT_TRUE(AssignTaskToProject(Store(), task, work).ValueOr(false));
    EXPECT_EQ(TaskColumn(path, task, "project_id"), QString::number(work));

    // Only one task exists, so task + 1 names no row. That gives false rather than an error, and
    // ValueOr(true) makes an error fail the check too.
    EXPECT_FALSE(AssignTaskToProject(Store(), task + 1, work).ValueOr(true));
    EXPECT_FALSE(
        OpenTaskStore(missing).AndThen([task](TaskStore& store) { return AssignTaskToProject(store, task, 1); }));

    // The trigger aborts every update on tasks, so the call returns an error rather than false,
    // and the row keeps Work.
    RunStatement(path, "CREATE TRIGGER keep_tasks BEFORE UPDATE ON tasks BEGIN SELECT RAISE(ABORT, 'kept'); END");
    const Result<bool> refused = AssignTaskToProject(Store(), task, 1);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().text, "kept");
    EXPECT_EQ(TaskColumn(path, task, "project_id"), QString::number(work));
}

} // namespace
