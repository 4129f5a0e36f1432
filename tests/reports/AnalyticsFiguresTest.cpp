/*
 * Tests the analytics figures: FormatDuration and CompletionRow on fixed numbers under English,
 * German and French default locales, and the three breakdown readers against a task database made
 * in SetUp. Each fixture test inserts projects and tasks first and then reads through a store
 * opened on the first Store() call. The cases cover the default project, letter case in names and
 * priorities, statuses other than Active and Completed, tasks whose project is gone, and a dropped
 * projects table.
 */
#include "reports/AnalyticsFigures.h"

#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QLocale>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The single row that the project and priority breakdowns show when nothing is completed, and that
// any breakdown shows when its query fails.
const QStringList Placeholder = {"No completed tasks found", "-", "-", "-"};

// The locales the figures must not depend on: a full stop in English, a comma in German and French.
const QLocale::Language Languages[] = {QLocale::English, QLocale::German, QLocale::French};

// previous is built from the current default locale and restored by the guard when the function
// returns, so later tests do not run under French; SCOPED_TRACE tags each failure with the
// locale's name.
template <typename Check> void InEveryLocale(Check check)
{
    const QLocale previous;
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    for (const QLocale::Language language : Languages) {
        QLocale::setDefault(QLocale(language));
        SCOPED_TRACE(QLocale().name().toStdString());
        check();
    }
}

// The unit is chosen before rounding: 59.96 stays in minutes and prints 60.0, 1439.9 minutes is
// 23.998 hours and prints 24.0, and 1234567 minutes is about 122.476 weeks and prints 122.5.
TEST(FormatDurationTest, WritesMinutesInTheLargestFittingUnitWithOneDecimal)
{
    const struct {
        double minutes;
        const char* text;
    } cases[] = {
        {0.04, "0.0 min(s)"},
        {1, "1.0 min(s)"},
        {59.94, "59.9 min(s)"},
        {59.96, "60.0 min(s)"},
        {60, "1.0 hour(s)"},
        {90, "1.5 hour(s)"},
        {1439.9, "24.0 hour(s)"},
        {1440, "1.0 day(s)"},
        {4320, "3.0 day(s)"},
        {10079, "7.0 day(s)"},
        {10080, "1.0 week(s)"},
        {20160, "2.0 week(s)"},
        {1234567.0, "122.5 week(s)"},
        // Exact ties round to the even digit, as printf's "%.1f" does.
        {1.25, "1.2 min(s)"},
        {1.75, "1.8 min(s)"},
        {75, "1.2 hour(s)"},
        {1800, "1.2 day(s)"},
        {12600, "1.2 week(s)"},
    };
    InEveryLocale([&] {
        for (const auto& duration : cases)
            EXPECT_EQ(FormatDuration(duration.minutes), duration.text) << duration.minutes;
    });
}

// The share is count over total times 100, so 2 of 10 gives 20.0%. A total of 0 gives 0.0% rather
// than an error, and an average of zero or below prints "-".
TEST(CompletionRowTest, SharesOfAllTasksWithOneDecimalAndAFullStop)
{
    const struct {
        qint64 count;
        double averageMinutes;
        qint64 total;
        QStringList cells;
    } cases[] = {
        {2, 90, 10, {"Work", "2", "20.0%", "1.5 hour(s)"}},
        {2, 0, 3, {"Work", "2", "66.7%", "-"}},
        {1, -30, 3, {"Work", "1", "33.3%", "-"}},
        {1, 20160, 8, {"Work", "1", "12.5%", "2.0 week(s)"}},
        {7, 4320, 7, {"Work", "7", "100.0%", "3.0 day(s)"}},
        {3, 4320, 0, {"Work", "3", "0.0%", "3.0 day(s)"}},
        // 23 of 80 is 28.75 in decimal but a hair below it in floating point.
        {23, 1, 80, {"Work", "23", "28.7%", "1.0 min(s)"}},
        {1, 1, 2000, {"Work", "1", "0.1%", "1.0 min(s)"}},
        // 1.25 and 3.75 are exact ties, which printf's "%.1f" rounds to the even digit.
        {1, 1, 80, {"Work", "1", "1.2%", "1.0 min(s)"}},
        {3, 1, 80, {"Work", "3", "3.8%", "1.0 min(s)"}},
    };
    InEveryLocale([&] {
        for (const auto& row : cases)
            EXPECT_EQ(CompletionRow(QStringLiteral("Work"), row.count, row.averageMinutes, row.total), row.cells)
                << row.count << " of " << row.total;
    });
}

class AnalyticsFiguresTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    // With the default creation time at 09:00, a completion at 10:30 is 90 minutes, which prints
    // as "1.5 hour(s)".
    qint64 Add(qint64 projectId, const QString& status, std::optional<QString> completion = std::nullopt,
               std::optional<QString> priority = QStringLiteral("Medium"),
               std::optional<QString> creation = QStringLiteral("2025-03-01 09:00:00"))
    {
        TaskFixture task;
        task.projectId = projectId;
        task.status = status;
        task.completionDate = std::move(completion);
        task.priority = std::move(priority);
        task.creationDate = std::move(creation);
        return InsertTask(path, task);
    }

    // The connection the analytics command would hand the figures.
    TaskStore& Store()
    {
        // Opening the store on first use lets a test insert rows through its path beforehand;
        // later calls reuse the same connection.
        if (!store_)
            store_.emplace(OpenedStore(path));
        return *store_;
    }

    UserFolders folders;
    // path is set from folders, which works because folders is declared first and is therefore
    // built first.
    QString path = folders.DatabaseFile();

private:
    std::optional<TaskStore> store_;
};

TEST_F(AnalyticsFiguresTest, OnlyTheDefaultProjectAndNoTasks)
{
    // Project 1 is the default project; with no completions, the other two tabs show only the
    // placeholder.
    EXPECT_EQ(ReadStatusBreakdown(Store()), AnalyticsRows({{"Default Project", "0", "0"}}));
    EXPECT_EQ(ReadProjectBreakdown(Store()), AnalyticsRows({Placeholder}));
    EXPECT_EQ(ReadPriorityBreakdown(Store()), AnalyticsRows({Placeholder}));
}

TEST_F(AnalyticsFiguresTest, TenTasksTwoCompletedInOneProject)
{
    const qint64 home = InsertProject(path, QStringLiteral("Home"));
    // Odd i goes to project 1 and even i to Home, four each; with the two completions that makes
    // 10 tasks, so 2 completions give 20.0%.
    for (int i = 0; i < 8; ++i)
        Add(i % 2 ? 1 : home, QStringLiteral("Active"));
    Add(home, QStringLiteral("Completed"), QStringLiteral("2025-03-01 10:30:00"), QStringLiteral("High"));
    Add(home, QStringLiteral("Completed"), QStringLiteral("2025-03-01 10:30:00"), QStringLiteral("High"));

    EXPECT_EQ(ReadStatusBreakdown(Store()), AnalyticsRows({{"Default Project", "4", "0"}, {"Home", "4", "2"}}));
    EXPECT_EQ(ReadProjectBreakdown(Store()), AnalyticsRows({{"Home", "2", "20.0%", "1.5 hour(s)"}}));
    EXPECT_EQ(ReadPriorityBreakdown(Store()), AnalyticsRows({{"High", "2", "20.0%", "1.5 hour(s)"}}));
}

TEST_F(AnalyticsFiguresTest, AveragesHowLongCompletionTook)
{
    const struct {
        const char* priority;
        const char* created;
        const char* completed;
        const char* average;
    } cases[] = {
        {"Critical", "2025-03-01 09:00:00", "2025-03-01 10:30:00", "1.5 hour(s)"},
        {"High", "2025-03-01 09:00:00", "2025-03-04 09:00:00", "3.0 day(s)"},
        {"Low", "2025-03-01 09:00:00", "2025-03-15 09:00:00", "2.0 week(s)"},
        // Completed before it was made, or on dates SQLite cannot read: no average.
        {"Medium", "2025-03-02 09:00:00", "2025-03-01 09:00:00", "-"},
        {"Someday", "yesterday", "2025-03-01 09:00:00", "-"},
    };
    for (const auto& task : cases)
        Add(1, QStringLiteral("Completed"), QString::fromLatin1(task.completed), QString::fromLatin1(task.priority),
            QString::fromLatin1(task.created));

    // Five completed tasks make each share 1 of 5, or 20.0%, and the rows come back in the order
    // of the cases, which is alphabetical.
    const AnalyticsRows rows = ReadPriorityBreakdown(Store());

    ASSERT_EQ(rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].priority);
        EXPECT_EQ(rows.at(i), QStringList({cases[i].priority, "1", "20.0%", cases[i].average}));
    }
}

TEST_F(AnalyticsFiguresTest, GroupsCompletionsOfDeletedProjectsAsUnassignedSortedWithoutRegardToCase)
{
    // Projects 98 and 99 are never inserted, so their completions fall under Unassigned: 2 of 5
    // tasks, the active one included, gives 40.0%.
    const qint64 zeta = InsertProject(path, QStringLiteral("Zeta"));
    const qint64 alpha = InsertProject(path, QStringLiteral("alpha"));
    const QString done = QStringLiteral("2025-03-01 10:30:00");
    Add(zeta, QStringLiteral("Completed"), done);
    Add(alpha, QStringLiteral("Completed"), done);
    Add(98, QStringLiteral("Completed"), done);
    Add(99, QStringLiteral("Completed"), done);
    Add(99, QStringLiteral("Active"));

    EXPECT_EQ(ReadProjectBreakdown(Store()),
              AnalyticsRows({{"alpha", "1", "20.0%", "1.5 hour(s)"},
                             {"Unassigned", "2", "40.0%", "1.5 hour(s)"},
                             {"Zeta", "1", "20.0%", "1.5 hour(s)"}}));
    // The status tab counts projects that exist only.
    EXPECT_EQ(ReadStatusBreakdown(Store()),
              AnalyticsRows({{"alpha", "0", "1"}, {"Default Project", "0", "0"}, {"Zeta", "0", "1"}}));
}

TEST_F(AnalyticsFiguresTest, CountsOnlyActiveAndCompletedByStatusButEveryCompletionDate)
{
    // Status matching ignores case, so "ACTIVE" counts as active and both spellings of completed
    // count as completed, while "Done" and "Finished" count as neither. The project tab counts the
    // two tasks with a completion date, 2 of 5 or 40.0%.
    Add(1, QStringLiteral("ACTIVE"));
    Add(1, QStringLiteral("completed"), QStringLiteral("2025-03-01 10:30:00"));
    Add(1, QStringLiteral("Done"), QStringLiteral("2025-03-01 10:30:00"));
    Add(1, QStringLiteral("Finished"));
    Add(1, QStringLiteral("Completed"));

    EXPECT_EQ(ReadStatusBreakdown(Store()), AnalyticsRows({{"Default Project", "1", "2"}}));
    EXPECT_EQ(ReadProjectBreakdown(Store()), AnalyticsRows({{"Default Project", "2", "40.0%", "1.5 hour(s)"}}));
}

TEST_F(AnalyticsFiguresTest, KeepsPriorityWordsOfDifferentCaseApartWithAMissingPriorityFirst)
{
    const QString done = QStringLiteral("2025-03-01 10:30:00");
    // Priorities are grouped by exact text: a missing priority shows as an empty name and comes
    // first, and "High" sorts before "high". With 4 tasks each, one counts as 25.0%.
    Add(1, QStringLiteral("Completed"), done, QStringLiteral("high"));
    Add(1, QStringLiteral("Completed"), done, QStringLiteral("High"));
    Add(1, QStringLiteral("Completed"), done, std::nullopt);
    Add(1, QStringLiteral("Completed"), done, QStringLiteral("High"));

    EXPECT_EQ(ReadPriorityBreakdown(Store()),
              AnalyticsRows({{"", "1", "25.0%", "1.5 hour(s)"},
                             {"High", "2", "50.0%", "1.5 hour(s)"},
                             {"high", "1", "25.0%", "1.5 hour(s)"}}));
}

TEST_F(AnalyticsFiguresTest, ListsEveryProjectByNameWithoutRegardToCase)
{
    // Which spelling of the merged name shows is not fixed, so the check compares it in lower
    // case.
    InsertProject(path, QStringLiteral("work"));
    const qint64 work = InsertProject(path, QStringLiteral("Work"));
    InsertProject(path, QStringLiteral("Books"));
    Add(work, QStringLiteral("Active"));

    // Names that differ in case alone are one group, as the name column compares them.
    const AnalyticsRows rows = ReadStatusBreakdown(Store());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0), QStringList({"Books", "0", "0"}));
    EXPECT_EQ(rows.at(1), QStringList({"Default Project", "0", "0"}));
    EXPECT_EQ(rows.at(2).mid(1), QStringList({"1", "0"}));
    EXPECT_EQ(rows.at(2).first().toLower(), "work");
}

TEST_F(AnalyticsFiguresTest, AFailingQueryShowsThePlaceholderAlone)
{
    // Without the projects table the status and project queries fail; the task is still added to
    // project 1, and the priority tab reads it.
    RunStatement(path, "DROP TABLE projects");
    Add(1, QStringLiteral("Completed"), QStringLiteral("2025-03-01 10:30:00"));

    EXPECT_EQ(ReadStatusBreakdown(Store()), AnalyticsRows({Placeholder}));
    EXPECT_EQ(ReadProjectBreakdown(Store()), AnalyticsRows({Placeholder}));
    // This tab needs no project and still works.
    EXPECT_EQ(ReadPriorityBreakdown(Store()), AnalyticsRows({{"Medium", "1", "100.0%", "1.5 hour(s)"}}));
}

} // namespace
