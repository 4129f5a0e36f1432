/*
 * Tests the Today's Tasks list and its toggle against a real task database made in a temporary
 * user folder. Add inserts one task per call with a creation time relative to now, and Lines reads
 * the rows ReadTodaysTaskRows produces as display text. The toggle tests drive TodaysTasksToggled
 * through a ScriptedPlatform whose recording main window keeps what the list, count text,
 * selection and filter bar were set to. The fixture's members are declared so that folders exists
 * before path, and state and desktop exist before the context that refers to both.
 */
#include "reports/TodaysTaskRows.h"
#include "reports/TodaysTasksToggle.h"

#include "state/ApplicationState.h"
#include "list/RowIcons.h"
#include "store/DateTexts.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Relative to the clock at run time, so 0 means created now and counts as made today on any run
// date.
QString CreatedDaysAgo(int days)
{
    return DateTimeText(QDateTime::currentDateTime().addDays(-days));
}

// Builds an expected row text as icon, one space, then title; rows without an icon are written as
// the bare title.
QString Line(const QString& icon, const QString& title)
{
    return icon + QLatin1Char(' ') + title;
}

class TodaysTasksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        state.DatabasePath = path;
    }

    // Returns the new task's id. The far default due date keeps due dates from deciding order
    // unless a test passes its own, and pinned defaults to 0.
    qint64 Add(const QString& title, std::optional<QString> status, std::optional<QString> priority, int createdDaysAgo,
               std::optional<QString> due = QStringLiteral("2038-01-01"), qint64 pinned = 0)
    {
        TaskFixture task;
        task.task = title;
        task.status = std::move(status);
        task.priority = std::move(priority);
        task.creationDate = CreatedDaysAgo(createdDaysAgo);
        task.dueDate = std::move(due);
        task.pinned = pinned;
        return InsertTask(path, task);
    }

    // Opens its own store for each read. A failed read is flagged, and ValueOr then yields an
    // empty list so the test can go on.
    QStringList Lines() const
    {
        TaskStore store = OpenedStore(path);
        const Result<TaskRows> rows = ReadTodaysTaskRows(store);
        EXPECT_TRUE(rows.Ok());
        QStringList lines;
        for (const ListRow& row : rows.ValueOr(TaskRows{}).rows) {
            EXPECT_FALSE(row.finished) << "today's rows are never grey";
            lines.append(row.text);
        }
        return lines;
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

// A task is listed when it is unfinished and either was created today or has "new task" in its
// title in any letter case; "Newtask" lacks the space and is left out. Completed, DONE and
// finished count as finished in any letter case, while a NULL status does not.
TEST_F(TodaysTasksTest, ListsUnfinishedTasksMadeTodayOrStillNamedNewTask)
{
    const struct {
        const char* title;
        std::optional<QString> status;
        int createdDaysAgo;
        bool listed;
    } cases[] = {
        {"New Task 4", QStringLiteral("Active"), 7, true},
        {"new task 5", QStringLiteral("Completed"), 7, false},
        {"Renamed NEW TASK copy", QStringLiteral("Waiting"), 30, true},
        {"Made today", std::nullopt, 0, true},
        {"Made today, done", QStringLiteral("DONE"), 0, false},
        {"Made today, finished", QStringLiteral("finished"), 0, false},
        {"Made yesterday", QStringLiteral("Active"), 1, false},
        {"Newtask", QStringLiteral("Active"), 3, false},
    };
    QStringList expected;
    for (const auto& task : cases) {
        Add(QString::fromLatin1(task.title), task.status, QStringLiteral("Unsorted"), task.createdDaysAgo);
        if (task.listed)
            expected.append(QString::fromLatin1(task.title));
    }

    QStringList lines = Lines();

    // Tasks of one priority and due date come in SQLite's order.
    lines.sort();
    expected.sort();
    EXPECT_EQ(lines, expected);
}

// Rows come by priority rank, and within High the sooner due date comes first. "pinned low"
// follows "low" because its due date is later, so pinning does not move a row up; a pinned row
// shows the pushpin in place of its priority icon. Priority names match in any letter case.
TEST_F(TodaysTasksTest, OrdersByPriorityThenDueDateWithoutPinnedPrecedence)
{
    Add(QStringLiteral("someday"), QStringLiteral("Active"), QStringLiteral("Whenever"), 0,
        QStringLiteral("2025-01-01"));
    Add(QStringLiteral("low"), QStringLiteral("Active"), QStringLiteral("Low"), 0, QStringLiteral("2025-01-01"));
    Add(QStringLiteral("high later"), QStringLiteral("Active"), QStringLiteral("High"), 0,
        QStringLiteral("2025-05-02"));
    Add(QStringLiteral("high sooner"), QStringLiteral("Active"), QStringLiteral("high"), 0,
        QStringLiteral("2025-05-01"));
    Add(QStringLiteral("pinned critical"), QStringLiteral("Active"), QStringLiteral("CRITICAL"), 0,
        QStringLiteral("2026-01-01"), 1);
    Add(QStringLiteral("medium"), std::nullopt, QStringLiteral("Medium"), 0, QStringLiteral("2024-01-01"));
    Add(QStringLiteral("no priority"), QStringLiteral("Active"), std::nullopt, 0, QStringLiteral("2024-01-01"));
    Add(QStringLiteral("pinned low"), QStringLiteral("Active"), QStringLiteral("Low"), 0, QStringLiteral("2026-01-01"),
        1);

    EXPECT_EQ(Lines(),
              QStringList({Line(PushpinIcon, "pinned critical"), Line(HighIcon, "high sooner"),
                           Line(HighIcon, "high later"), Line(MediumIcon, "medium"), Line(LowIcon, "low"),
                           Line(PushpinIcon, "pinned low"), "no priority", "someday"}));
}

// Titles keep their leading and trailing spaces, and an attachment adds a space and the paperclip
// after them. An attachment filename of the text "NULL", or an empty one, counts as none. A title
// that begins with the pushpin character is shown as typed, not as pinned. All three rows are
// listed because their titles contain "New Task".
TEST_F(TodaysTasksTest, ShowsTitlesAsStoredWithTheAttachmentMark)
{
    TaskFixture attached;
    attached.task = QStringLiteral("  New Task 1 ");
    attached.priority = QStringLiteral("Low");
    attached.attachmentFilename = QStringLiteral("scan.pdf");
    InsertTask(path, attached);
    TaskFixture nullText = attached;
    nullText.task = QStringLiteral("New Task 2");
    nullText.attachmentFilename = QStringLiteral("NULL");
    InsertTask(path, nullText);
    TaskFixture empty = attached;
    empty.task = QStringLiteral(u"\U0001F4CC New Task 3");
    empty.attachmentFilename = QString();
    InsertTask(path, empty);

    QStringList lines = Lines();
    lines.sort();

    EXPECT_EQ(lines,
              QStringList({Line(LowIcon, "  New Task 1  " + PaperclipIcon), Line(LowIcon, "New Task 2"),
                           Line(LowIcon, PushpinIcon + " New Task 3")}));
}

// Twelve pinned High tasks with rising due dates give a fixed order. Only the first ten carry the
// pushpin, and the last two show no icon at all, not even High's, as "New Task 11" shows.
TEST_F(TodaysTasksTest, ShowsThePushpinForTheFirstTenPinnedRowsOnly)
{
    for (int i = 0; i < 12; ++i)
        Add(QStringLiteral("New Task %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Active"),
            QStringLiteral("High"), 3, QStringLiteral("2030-01-%1").arg(i + 1, 2, 10, QLatin1Char('0')), 1);

    const QStringList lines = Lines();

    ASSERT_EQ(lines.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(lines[i].startsWith(PushpinIcon), i < 10) << lines[i].toStdString();
    EXPECT_EQ(lines[11], "New Task 11");
}

// Of three tasks only one was made today. Switching on lists just that one; switching off brings
// all three back with Critical first. Both times the first row is selected, and the count text is
// singular for one task.
TEST_F(TodaysTasksTest, TheToggleSwitchesToTodayAndBackSelectingTheFirstRow)
{
    Add(QStringLiteral("Old and low"), QStringLiteral("Active"), QStringLiteral("Low"), 9);
    const qint64 today = Add(QStringLiteral("Made today"), QStringLiteral("Active"), QStringLiteral("Low"), 0);
    Add(QStringLiteral("Old and critical"), QStringLiteral("Active"), QStringLiteral("Critical"), 9);
    RecordingMainWindow& window = desktop.mainWindow;

    // The toggle shows the mode whatever it showed before, also out of step.
    window.filterBar.todaysTasksOn = false;
    TodaysTasksToggled(context);

    EXPECT_TRUE(state.TodaysTasksMode);
    EXPECT_TRUE(window.filterBar.todaysTasksOn);
    EXPECT_EQ(state.TaskRowIds, QList<qint64>({today}));
    EXPECT_EQ(window.taskList.rows, QList<ListRow>({{Line(LowIcon, "Made today"), false}}));
    EXPECT_EQ(window.taskList.countText, "1 Task found");
    EXPECT_EQ(window.taskList.selectedRow, 0);

    // The bar is preset to the opposite of the result again, so the result follows the application
    // state's mode flag, which now flips back.
    window.filterBar.todaysTasksOn = true;
    TodaysTasksToggled(context);

    EXPECT_FALSE(state.TodaysTasksMode);
    EXPECT_FALSE(window.filterBar.todaysTasksOn);
    EXPECT_EQ(state.TaskRowIds.size(), 3);
    EXPECT_EQ(window.taskList.rows.first().text, Line(CriticalIcon, "Old and critical"));
    EXPECT_EQ(window.taskList.countText, "3 Tasks found");
    EXPECT_EQ(window.taskList.selectedRow, 0);
}

// The toggle turns the mode on. The only task is nine days old and its title lacks "new task", so
// nothing is listed, the count reads "0 Tasks found" and the selection is -1.
TEST_F(TodaysTasksTest, AnEmptyTodayShowsNoRowsAndSelectsNothing)
{
    Add(QStringLiteral("Old"), QStringLiteral("Active"), QStringLiteral("Low"), 9);
    desktop.mainWindow.filterBar.todaysTasksOn = true;

    TodaysTasksToggled(context);

    EXPECT_TRUE(state.TaskRowIds.isEmpty());
    EXPECT_TRUE(desktop.mainWindow.taskList.rows.isEmpty());
    EXPECT_EQ(desktop.mainWindow.taskList.countText, "0 Tasks found");
    EXPECT_EQ(desktop.mainWindow.taskList.selectedRow, -1);
}

// Stale ids and rows are preset so the test can see them cleared when the path names no file. The
// chained open and read confirm that the read itself fails.
TEST_F(TodaysTasksTest, ADatabaseThatCannotBeOpenedLeavesTheListEmpty)
{
    state.DatabasePath = folders.DataFolder() + QStringLiteral("/missing.db");
    state.TaskRowIds = {4, 5};
    desktop.mainWindow.taskList.rows = {{"a", false}, {"b", false}};

    TodaysTasksToggled(context);

    EXPECT_FALSE(OpenTaskStore(state.DatabasePath).AndThen(ReadTodaysTaskRows).Ok());
    EXPECT_TRUE(state.TaskRowIds.isEmpty());
    EXPECT_TRUE(desktop.mainWindow.taskList.rows.isEmpty());
    EXPECT_EQ(desktop.mainWindow.taskList.countText, "0 Tasks found");
}

} // namespace
