/*
 * Tests task counting over a whole database file, the "N Tasks found" text built from a row count,
 * and the launcher badge that a dock-tasks setting chooses from those counts. The database test
 * inserts tasks with chosen statuses and due dates and checks the total, completed and due-today
 * numbers. The other tests run pure functions over tables of cases.
 */
#include "list/TaskCounts.h"

#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Builds a task that sets only a title, a status and a due date; std::nullopt leaves that field
// empty.
TaskFixture Due(const QString& title, std::optional<QString> status, std::optional<QString> dueDate)
{
    TaskFixture task;
    task.task = title;
    task.status = std::move(status);
    task.dueDate = std::move(dueDate);
    return task;
}

// Completed means 'completed', 'done' or 'finished' in any case, untrimmed;
// due today compares with SQLite's own (UTC) day and leaves those out.
TEST(TaskCountsTest, CountsTheWholeDatabase)
{
    UserFolders folders;
    const QString path = folders.DatabaseFile();
    MakeTaskDatabase(path);
    // Asking SQLite for DATE('now') makes the fixtures' day the same day the count compares with.
    // The size check guards the 10-character date that " 18:00" is appended to below.
    const QString today = FirstColumn(path, "SELECT DATE('now')").value(0);
    ASSERT_EQ(today.size(), 10);

    const TaskFixture tasks[] = {
        Due("due, active", "Active", today),
        Due("due, no status", std::nullopt, today),
        Due("due with a time", "Active", today + " 18:00"),
        Due("due, odd status", "Waiting", today),
        Due("due, completed", "Completed", today),
        Due("due, FINISHED", "FINISHED", today),
        Due("due, done", "done", today),
        Due("undated", "Active", ""),
        Due("no due date", "Active", std::nullopt),
        Due("later, blanks around done", " done ", "2038-01-01"),
    };
    for (const TaskFixture& task : tasks)
        InsertTask(path, task);

    TaskStore store = OpenedStore(path);
    const TaskCounts counts = ReadTaskCounts(store);
    EXPECT_EQ(counts.total, 10);
    // "Completed", "FINISHED" and "done" count as completed; " done " does not, because the status
    // is not trimmed.
    EXPECT_EQ(counts.completed, 3);
    // The four are "due, active", "due, no status", "due with a time" and "due, odd status". The
    // three completed tasks, the empty and missing dates and the 2038 date are left out.
    EXPECT_EQ(counts.dueToday, 4);
}

TEST(TaskCountsTest, AllZeroWithoutADatabase)
{
    UserFolders folders;
    // Map runs ReadTaskCounts only when the file opens; otherwise ValueOr gives a default
    // TaskCounts, which the checks below expect to be all zero.
    const TaskCounts counts
        = OpenTaskStore(folders.DataFolder() + "/missing.db").Map(ReadTaskCounts).ValueOr(TaskCounts{});
    EXPECT_EQ(counts.total, 0);
    EXPECT_EQ(counts.completed, 0);
    EXPECT_EQ(counts.dueToday, 0);
}

TEST(TaskCountsTest, CountText)
{
    // Only a count of 1 takes the singular "Task", and 49152 shows that the number carries no
    // group separators.
    const std::pair<qsizetype, const char*> cases[]
        = {{0, "0 Tasks found"}, {1, "1 Task found"}, {2, "2 Tasks found"}, {49152, "49152 Tasks found"}};
    for (const auto& [rows, text] : cases)
        EXPECT_EQ(TaskCountText(rows), text) << rows;
}

struct BadgeCase {
    int dockTasks;
    TaskCounts counts;
    std::optional<LauncherBadge> badge;
};

TEST(TaskCountsTest, BadgeFollowsTheDockTasksSetting)
{
    // Settings 0 and 2 give a plain count with no progress. Setting 1 gives the second count over
    // the first as a percentage with one decimal, plus the fraction as progress; 2 of 3 gives
    // "66.7%" and 2/3. A total of 0 gives "0.0%" and progress 0. The settings 3 and -1 give no
    // badge.
    const BadgeCase cases[] = {
        {0, {3, 1, 2}, LauncherBadge{"2", 2, std::nullopt}},
        {0, {3, 3, 0}, LauncherBadge{"0", 0, std::nullopt}},
        {1, {3, 2, 0}, LauncherBadge{"66.7%", std::nullopt, 2.0 / 3.0}},
        {1, {6, 1, 0}, LauncherBadge{"16.7%", std::nullopt, 1.0 / 6.0}},
        {1, {8, 1, 0}, LauncherBadge{"12.5%", std::nullopt, 0.125}},
        {1, {4, 4, 0}, LauncherBadge{"100.0%", std::nullopt, 1.0}},
        {1, {0, 0, 0}, LauncherBadge{"0.0%", std::nullopt, 0.0}},
        {2, {5, 1, 4}, LauncherBadge{"4", 4, std::nullopt}},
        {3, {5, 1, 4}, std::nullopt},
        {-1, {5, 1, 4}, std::nullopt},
    };
    for (const BadgeCase& badgeCase : cases) {
        SCOPED_TRACE(badgeCase.dockTasks);
        const std::optional<LauncherBadge> badge = DockBadge(badgeCase.dockTasks, badgeCase.counts);
        // This is an ASSERT so that a missing badge on either side stops the case before
        // badgeCase.badge is dereferenced below.
        ASSERT_EQ(badge.has_value(), badgeCase.badge.has_value());
        if (!badge)
            continue;
        EXPECT_EQ(badge->text, badgeCase.badge->text);
        EXPECT_EQ(badge->count, badgeCase.badge->count);
        ASSERT_EQ(badge->progress.has_value(), badgeCase.badge->progress.has_value());
        if (badge->progress) {
            // Progress is a double that comes from a division, so it is compared within a
            // tolerance rather than exactly.
            EXPECT_NEAR(*badge->progress, *badgeCase.badge->progress, 1e-12);
        }
    }
}

} // namespace
