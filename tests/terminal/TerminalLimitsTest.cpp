// The task's limits as the command line meets them: the same limits and the
// same words as the window's, on standard error, and nothing stored.
#include "app/terminal/Subcommands.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "state/Settings.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Each test gets its own UserFolders, so the database and settings paths start fresh; SetUp
// creates the task database before any command runs.
class TerminalLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(folders.DatabaseFile()); }

    // Both captured strings are cleared first, so after a call they hold only that command's
    // output and errors; the session fixes today at 2026-12-16.
    ExitStatus Run(const QStringList& arguments)
    {
        output.clear();
        errors.clear();
        QTextStream out(&output);
        QTextStream err(&errors);
        TerminalSession session{
            folders.DatabaseFile(),  folders.SettingsFile(), QDate(2026, 12, 16), out, err, 0, false,
            [] { return QString(); }};
        return RunSubcommand(arguments, session);
    }

    // count tasks more in the project, each titled by its number.
    void Fill(qint64 projectId, int count, bool pinned = false)
    {
        // A recursive CTE counts i from 1 to count, so Fill(1, 3) adds Task 1, Task 2 and Task 3,
        // all Active, Medium and due 2038-01-01, pinned or not as asked.
        RunStatement(folders.DatabaseFile(),
                     QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                                    "INSERT INTO tasks (project_id, task, status, priority, due_date, pinned) "
                                    "SELECT %2, 'Task '||i, 'Active', 'Medium', '2038-01-01', %3 FROM n")
                         .arg(count)
                         .arg(projectId)
                         .arg(pinned ? 1 : 0)
                         .toStdString());
    }

    // The default condition 1 matches every row, so Count() counts all tasks; value(0) reads the
    // single result.
    qint64 Count(const char* condition = "1") const
    {
        return FirstColumn(
                   folders.DatabaseFile(),
                   QStringLiteral("SELECT COUNT(*) FROM tasks WHERE %1").arg(QLatin1String(condition)).toStdString())
            .value(0)
            .toLongLong();
    }

    // As a member, folders exists before SetUp and swaps the XDG variables for the whole test,
    // restoring them at teardown.
    UserFolders folders;
    QString output;
    QString errors;
};

TEST_F(TerminalLimitsTest, AFullProjectTakesNoTaskAndSaysSoAsTheWindowDoes)
{
    // 1023 filled plus one added reaches 1024 exactly, so the next add is the first one refused.
    Fill(1, 1023);
    EXPECT_EQ(Run({"add", "The last one"}), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(Count(), 1024);

    // A refusal writes only to errors and leaves the table as it was.
    EXPECT_EQ(Run({"add", "One too many"}), ExitStatus::Refused);
    EXPECT_EQ(errors,
              "Task Limit Reached!\nThis project already contains 1024 tasks.\n"
              "Please delete some existing Tasks before adding more.\n");
    EXPECT_EQ(output, "");
    EXPECT_EQ(Count(), 1024);

    // Another project has room of its own.
    InsertProject(folders.DatabaseFile(), "Work");
    // The limit is per project: Work starts empty, so its add succeeds while project 1 is still
    // full.
    EXPECT_EQ(Run({"add", "Elsewhere", "--project", "Work"}), ExitStatus::Done);
    EXPECT_EQ(Count(), 1025);
}

TEST_F(TerminalLimitsTest, AnEleventhPinIsRefusedAndAnUnpinAlwaysWorks)
{
    // Ten pinned tasks use every pin, so pinning the loose task is refused.
    Fill(1, 10, true);
    TaskFixture loose;
    loose.task = "Loose";
    const qint64 looseId = InsertTask(folders.DatabaseFile(), loose);

    EXPECT_EQ(Run({"edit", QString::number(looseId), "--pin"}), ExitStatus::Refused);
    EXPECT_EQ(errors, "Out of Pins!\nSorry, you can only Pin up to 10 Tasks.\n");
    EXPECT_EQ(Count("pinned=1"), 10);

    // Unpinning task 1 frees a pin, which the loose task then takes, bringing the count back to
    // ten.
    EXPECT_EQ(Run({"edit", "1", "--unpin"}), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(Run({"edit", QString::number(looseId), "--pin"}), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(TaskColumn(folders.DatabaseFile(), looseId, "pinned"), "1");
    EXPECT_EQ(Count("pinned=1"), 10);
}

// Only titles with this exact case count: new task 30 is ignored, so after New Task 7 the next
// generated title is New Task 8.
TEST_F(TerminalLimitsTest, GeneratedTitlesCountInTheProjectAsTheWindowsDo)
{
    TaskFixture seventh;
    seventh.task = "New Task 7";
    InsertTask(folders.DatabaseFile(), seventh);
    TaskFixture lower;
    lower.task = "new task 30";
    InsertTask(folders.DatabaseFile(), lower);

    ASSERT_EQ(Run({"add"}), ExitStatus::Done) << errors.toStdString();
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT task FROM tasks ORDER BY id DESC LIMIT 1"),
              QStringList{"New Task 8"});
}

TEST_F(TerminalLimitsTest, ANewTaskIsDueAsThePreferencesSay)
{
    // Before the window ever ran: the first run's three days.
    ASSERT_EQ(Run({"add", "First"}), ExitStatus::Done);
    // Ids start at 1 in the fresh database, and today plus three days gives 2026-12-19.
    EXPECT_EQ(TaskColumn(folders.DatabaseFile(), 1, "due_date"), "2026-12-19");

    // Setting DueDates to 0 makes a new task due on the session's today.
    WriteSetting(folders.SettingsFile(), "DueDates", 0);
    ASSERT_EQ(Run({"add", "Second"}), ExitStatus::Done);
    EXPECT_EQ(TaskColumn(folders.DatabaseFile(), 2, "due_date"), "2026-12-16");
    // Only the first 10 characters, the date part, are compared, leaving out anything stored after
    // it.
    EXPECT_EQ(TaskColumn(folders.DatabaseFile(), 2, "creation_date").left(10), "2026-12-16");
}

} // namespace
