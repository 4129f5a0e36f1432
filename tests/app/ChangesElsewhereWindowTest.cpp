// Another program writes to the database while the window runs: the command
// line, the sqlite3 shell, a second copy of the window.
#include "store/ListIndexes.h"
#include "tests/app/ProgramFixture.h"

#include <QLabel>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ChangesElsewhereWindowTest : public ProgramWithTasksFixture {
protected:
    ChangesElsewhereWindowTest()
    {
        alpha = AddTask({.task = QStringLiteral("Alpha"), .priority = QStringLiteral("High")});
        AddTask({.task = QStringLiteral("Bravo")});
        // With its list indexes made, the program makes none at start: their
        // making is its own write, which the watch would take for news.
        Result<TaskStore> store = OpenTaskStore(folders.DatabaseFile());
        EXPECT_TRUE(store);
        const Result<std::vector<ListIndex>> missing = MissingListIndexes(*store);
        EXPECT_TRUE(missing);
        EXPECT_TRUE(BuildListIndexes(*store, *missing, [] { return false; }));
    }

    // One statement over a connection of another program: plain SQLite, none
    // of this program's own.
    void WriteElsewhere(const char* sql) const
    {
        sqlite3* connection = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(folders.DatabaseFile().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        sqlite3_busy_timeout(connection, 5000);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(connection);
    }

    bool Listed(const QString& row) const
    {
        const QStringList rows = Rows();
        return std::any_of(rows.cbegin(), rows.cend(), [&](const QString& shown) { return shown.endsWith(row); });
    }

    // Lets the start's own work settle first: a foreign write within the
    // watch's settling time of one of the program's own is taken for the
    // program's own.
    void UntilStartHasSettled() const
    {
        QTest::qWait(500);
        Settle();
    }

    bool WaitUntilListed(const QString& row) const
    {
        return QTest::qWaitFor([&] { return Listed(row); }, 10000);
    }

    qint64 alpha = 0;
};

TEST_F(ChangesElsewhereWindowTest, ATaskAddedElsewhereIsListedAndCounted)
{
    QString count;
    QStringList projects;
    RunProgram([&] {
        UntilStartHasSettled();
        WriteElsewhere("INSERT INTO projects (name) VALUES ('Garden');"
                       "INSERT INTO tasks (project_id, task, status, priority, due_date) "
                       "VALUES (1, 'Charlie', 'Active', 'Low', '2038-01-01')");
        ASSERT_TRUE(WaitUntilListed("Charlie")) << Rows().join(", ").toStdString();
        count = Find<QLabel>("TaskCountLabel")->text();
        projects = Items(Find<QComboBox>("ProjectSelector"));
    });

    EXPECT_EQ(count, "3 Tasks found");
    EXPECT_TRUE(projects.contains("Garden")) << projects.join(", ").toStdString();
}

TEST_F(ChangesElsewhereWindowTest, TheTaskInTheEditorShowsWhatWasStoredElsewhere)
{
    QString title;
    qint64 selected = -1;
    RunProgram([&] {
        UntilStartHasSettled();
        SelectRow(int(State().TaskRowIds.indexOf(alpha)));
        WriteElsewhere("UPDATE tasks SET task = 'Alpha renamed' WHERE task = 'Alpha'");
        ASSERT_TRUE(QTest::qWaitFor([&] { return Title() == "Alpha renamed"; }, 10000)) << Title().toStdString();
        selected = State().SelectedTaskId;
        title = Title();
    });

    EXPECT_EQ(selected, alpha) << "the task stays selected";
}

TEST_F(ChangesElsewhereWindowTest, UnsavedEditsAreNeverOverwritten)
{
    QString title;
    qint64 selected = -1;
    int selectedRow = -2;
    qsizetype alphaRow = -1;
    RunProgram([&] {
        UntilStartHasSettled();
        SelectRow(int(State().TaskRowIds.indexOf(alpha)));
        Find<QLineEdit>("TaskTitleField")->setText(QStringLiteral("Alpha, typed here"));
        WriteElsewhere("UPDATE tasks SET task = 'Alpha renamed' WHERE task = 'Alpha';"
                       "INSERT INTO tasks (project_id, task, status, priority, due_date) "
                       "VALUES (1, 'Charlie', 'Active', 'Low', '2038-01-01')");
        ASSERT_TRUE(WaitUntilListed("Charlie"));
        title = Title();
        selected = State().SelectedTaskId;
        selectedRow = Find<QListView>("TaskList")->currentIndex().row();
        alphaRow = State().TaskRowIds.indexOf(alpha);
    });

    EXPECT_EQ(title, "Alpha, typed here");
    EXPECT_EQ(selected, alpha);
    EXPECT_EQ(selectedRow, alphaRow);
}

// The window's own command shows its change itself; the write it made is no
// news from elsewhere, so it fills the list once, while another program's
// write, looked at the same way, fills it again.
TEST_F(ChangesElsewhereWindowTest, TheWindowsOwnWriteIsNotShownTwice)
{
    quint64 fillsAfterTheCommand = 0;
    quint64 fillsForTheOtherWrite = 0;
    RunProgram([&] {
        UntilStartHasSettled();
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(Listed("New Task 1"));
        const quint64 fillsBefore = State().TaskListVersion;
        // Time for the file system's report of the command's write to arrive and be looked at.
        QTest::qWait(1000);
        fillsAfterTheCommand = State().TaskListVersion - fillsBefore;
        WriteElsewhere("INSERT INTO tasks (project_id, task, status, priority, due_date) "
                       "VALUES (1, 'Charlie', 'Active', 'Low', '2038-01-01')");
        ASSERT_TRUE(WaitUntilListed("Charlie"));
        fillsForTheOtherWrite = State().TaskListVersion - fillsBefore;
    });

    EXPECT_EQ(fillsAfterTheCommand, 0u);
    EXPECT_EQ(fillsForTheOtherWrite, 1u);
}

} // namespace
