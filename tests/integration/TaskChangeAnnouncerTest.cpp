/*
 * Checks that TaskChangeAnnouncer tells its ScriptingService about task changes once for each
 * event-loop command that changed rows. Each test makes a fresh task database, builds an announcer
 * over a counting service, and runs writes inside a short event loop so the announcer can react
 * after the command. Every write opens its own TaskStore connection.
 */
#include "integration/TaskChangeAnnouncer.h"

#include "platform/interfaces/ScriptingService.h"
#include "store/TaskStore.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class CountingService : public ScriptingService {
public:
    // Counts calls so a test can tell one announcement from several or none.
    void AnnounceTasksChanged() override { ++announcements; }
    int announcements = 0;
};

class TaskChangeAnnouncerTest : public ::testing::Test {
protected:
    TaskChangeAnnouncerTest() { MakeTaskDatabase(folders.DatabaseFile()); }

    // Runs command as the event loop's handler, then lets the loop wait for the next event.
    void RunInLoop(const std::function<void()>& command)
    {
        QEventLoop loop;
        // The command runs first, from inside the loop. The 50 ms quit then leaves time for
        // anything the announcer schedules after it.
        QTimer::singleShot(0, &loop, command);
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }

    void Write(const char* sql)
    {
        // Opens a new store for each statement. ASSERT returns only from this function, so a
        // failed open skips the statement and fails the test.
        auto store = OpenTaskStore(folders.DatabaseFile());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Execute(sql));
    }

    UserFolders folders;
    CountingService service;
};

struct CommandCase {
    const char* name;
    std::vector<const char*> statements;
    int announcements;
};

class AnnouncementTest : public TaskChangeAnnouncerTest, public ::testing::WithParamInterface<CommandCase> { };

TEST_P(AnnouncementTest, OnceAfterACommandThatWrote)
{
    // The row is inserted before the announcer exists, so this insert must not count.
    InsertTask(folders.DatabaseFile(), TaskFixture{});
    TaskChangeAnnouncer announcer(service);
    RunInLoop([&] {
        for (const char* sql : GetParam().statements)
            Write(sql);
    });
    EXPECT_EQ(service.announcements, GetParam().announcements);
}

// Two statements in one command still announce once. A SELECT, or a DELETE that matched no row,
// announces nothing.
INSTANTIATE_TEST_SUITE_P(Commands, AnnouncementTest,
                         ::testing::Values(CommandCase{"Save", {"UPDATE tasks SET task='Saved' WHERE id=1"}, 1},
                                           CommandCase{"Delete", {"DELETE FROM tasks WHERE id=1"}, 1},
                                           CommandCase{"DeleteAll", {"DELETE FROM tasks", "VACUUM;"}, 1},
                                           CommandCase{"SeveralWritesOneCommand",
                                                       {"INSERT INTO tasks (project_id, task) VALUES (1, 'a')",
                                                        "UPDATE tasks SET status='Completed'"},
                                                       1},
                                           CommandCase{"ReadOnly", {"SELECT COUNT(*) FROM tasks"}, 0},
                                           CommandCase{"WriteThatChangedNoRow", {"DELETE FROM tasks WHERE id=99"}, 0}),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TaskChangeAnnouncerTest, WritesBeforeItExistedAreNotAnnounced)
{
    Write("INSERT INTO tasks (project_id, task) VALUES (1, 'before')");
    TaskChangeAnnouncer announcer(service);
    // An empty command gives the announcer a loop pass, and the insert made before it existed must
    // still not count.
    RunInLoop([] {});
    EXPECT_EQ(service.announcements, 0);
    RunInLoop([&] { Write("INSERT INTO tasks (project_id, task) VALUES (1, 'after')"); });
    // A further empty pass shows that the one later write is not announced twice.
    RunInLoop([] {});
    EXPECT_EQ(service.announcements, 1);
}

} // namespace
