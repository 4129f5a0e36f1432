/*
 * These tests exercise MoveTaskToProject against a real SQLite database and a scripted desktop.
 * The fixture makes three projects and one task, points ApplicationState at them, and fills the
 * main window's project selector as the window does at start. Move queues the person's actions,
 * which ScriptedPlatform plays in order while the move dialog runs, and then checks that every
 * action was taken. Each test then compares the task's project_id, the message boxes shown, the
 * ordered log of window events and the state.
 */
#include "projects/MoveTaskToProject.h"

#include "state/ApplicationState.h"
#include "list/ProjectSelector.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedWindows.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The expected boxes are compared field by field with desktop.messages, in the order they were
// shown.
const ShownMessage TaskMoved{"Task Moved!", "The Task was moved to the selected Project!\n", MessageKind::Notice, true};
const ShownMessage ChooseFirst{"Select Project", "Please choose a Project first!\n", MessageKind::Notice, true};
const ShownMessage NotMoved{"Error!", "The Task could not be moved.\n", MessageKind::Error, true};

class MoveTaskToProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        state.DatabasePath = path;
        // work is the id given to "work". The tests compare the task's project_id and
        // CurrentProjectId with it.
        work = InsertProject(path, "work");
        InsertProject(path, "Home"); // sorts between the two and shows the order by name
        // The task starts in project 1 and is selected, so Move acts on it unless a test clears
        // the selection.
        task = InsertTask(path, {.projectId = 1, .task = "Call Anna"});
        state.SelectedTaskId = task;
        // The main window as it starts: all projects.
        FillProjectSelector(context, -1);
        // The log is cleared, so a test's expected log begins with what MoveTaskToProject itself
        // does.
        desktop.log.clear();
    }

    // Moves the selected task while the person acts in the dialog, until it is closed.
    void Move(const std::vector<PersonAction>& actions)
    {
        // The actions are consumed from the front as the dialog runs.
        desktop.person.assign(actions.begin(), actions.end());
        MoveTaskToProject(context);
        // Leftover actions mean the dialog closed before the script reached them.
        EXPECT_TRUE(desktop.person.empty()) << desktop.person.size() << " actions were never taken";
    }

    // project_id is read back as text, for example "1".
    QString TaskProject() const { return TaskColumn(path, task, "project_id"); }

    UserFolders folders;
    // path reads folders, so folders must stay declared before it; members are initialised in
    // declaration order.
    QString path = folders.DatabaseFile();
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    // context holds references to state and desktop, which are declared above it and so are built
    // first.
    MainWindowContext context{state, desktop.mainWindow, desktop};
    qint64 work = 0;
    qint64 task = 0;
};

TEST_F(MoveTaskToProjectTest, WithoutASelectedTaskOnlyANoticeIsShown)
{
    // -1 means no task is selected.
    state.SelectedTaskId = -1;
    Move({});

    EXPECT_EQ(
        desktop.messages,
        (QList<ShownMessage>{{"No Task Selected!", "Please select a Task to move.\n", MessageKind::Notice, false}}));
    EXPECT_EQ(desktop.log, QStringList{"box: Please select a Task to move.\n"});
}

TEST_F(MoveTaskToProjectTest, OffersTheProjectsByNameWithTheFirstChosen)
{
    Move({
        OnMoveDialog([](ScriptedMoveDialog& dialog) {
            EXPECT_EQ(dialog.projectNames, (QStringList{"Default Project", "Home", "work"}));
            EXPECT_EQ(dialog.selected, 0);
            EXPECT_TRUE(dialog.selectorFocused);
        }),
        CloseMoveDialog(),
    });

    EXPECT_EQ(desktop.log,
              (QStringList{"move dialog made", "move dialog runs", "move dialog closed", "main window activated"}));
    EXPECT_EQ(TaskProject(), "1");
}

TEST_F(MoveTaskToProjectTest, MovesTheTaskAndShowsItsNewProject)
{
    // Index 2 in the dialog is "work". ClickMove is given twice to check that a second press is
    // harmless.
    Move({ChooseProject(2), ClickMove(), ClickMove(), CloseMoveDialog()});

    EXPECT_EQ(TaskProject(), QString::number(work));
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tasks"), QStringList{"1"});
    // Pressing Move twice moves once and reports twice.
    EXPECT_EQ(desktop.messages, (QList<ShownMessage>{TaskMoved, TaskMoved}));
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectItems,
              (QStringList{"All Projects", "Default Project", "Home", "work"}));
    // The selector lists "All Projects" first, so "work" sits at index 3 there, one more than its
    // index of 2 in the dialog.
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectIndex, 3);
    EXPECT_EQ(state.CurrentProjectId, work);
    EXPECT_EQ(state.TaskRowIds, QList<qint64>{task});
    EXPECT_EQ(state.SelectedTaskId, task);
    EXPECT_EQ(
        desktop.log,
        (QStringList{"move dialog made", "move dialog runs", "project selector filled", "task rows set",
                     "brought to front", "box: " + TaskMoved.text, "project selector filled", "task rows set",
                     "brought to front", "box: " + TaskMoved.text, "move dialog closed", "main window activated"}));
}

TEST_F(MoveTaskToProjectTest, MovingToItsOwnProjectIsReportedAsAMove)
{
    // Index 0 is Default Project, with id 1, which is the task's current project. It sits at
    // selector index 1.
    Move({ChooseProject(0), ClickMove(), CloseMoveDialog()});

    EXPECT_EQ(TaskProject(), "1");
    EXPECT_EQ(desktop.messages, QList<ShownMessage>{TaskMoved});
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectIndex, 1);
    EXPECT_EQ(state.CurrentProjectId, 1);
}

TEST_F(MoveTaskToProjectTest, AProjectMustBeChosenFirst)
{
    // -1 leaves no project chosen, so Move must refuse without touching the database or the
    // selector.
    Move({ChooseProject(-1), ClickMove(), CloseMoveDialog()});

    EXPECT_EQ(desktop.messages, QList<ShownMessage>{ChooseFirst});
    EXPECT_EQ(TaskProject(), "1");
    EXPECT_EQ(desktop.log.filter("project selector filled").size(), 0);
}

TEST_F(MoveTaskToProjectTest, WithoutADatabaseTheDialogOffersNothing)
{
    ASSERT_TRUE(QFile::remove(path));

    Move({
        OnMoveDialog([](ScriptedMoveDialog& dialog) {
            EXPECT_TRUE(dialog.projectNames.isEmpty());
            EXPECT_EQ(dialog.selected, -1);
            EXPECT_FALSE(dialog.selectorFocused);
        }),
        ClickMove(),
        CloseMoveDialog(),
    });

    EXPECT_EQ(desktop.messages, QList<ShownMessage>{ChooseFirst});
}

// "Archive" sorts first, so dialog index 0 now names the project whose id is 0.
TEST_F(MoveTaskToProjectTest, AProjectWithoutAValidIdIsRefused)
{
    RunStatement(path, "INSERT INTO projects (id, name) VALUES (0, 'Archive')");

    Move({ChooseProject(0), ClickMove(), CloseMoveDialog()});

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{{"Error!", "Invalid Project selection!\n", MessageKind::Error, true}}));
    EXPECT_EQ(TaskProject(), "1");
}

struct FailedMoveCase {
    const char* name;
    // Done meanwhile, while the dialog is open.
    std::function<void(const QString& databasePath)> breakIt;
    // What the error box says after its first line.
    const char* reason;
};

class FailedMoveTest : public MoveTaskToProjectTest, public ::testing::WithParamInterface<FailedMoveCase> { };

TEST_P(FailedMoveTest, IsReportedAndChangesNothingShown)
{
    Move({
        [this](ScriptedPlatform&) { GetParam().breakIt(path); },
        ChooseProject(2),
        ClickMove(),
        OnMoveDialog([](ScriptedMoveDialog& dialog) { EXPECT_FALSE(dialog.closed); }),
        CloseMoveDialog(),
    });

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{{NotMoved.title, NotMoved.text + GetParam().reason, MessageKind::Error, true}}));
    // The selector and CurrentProjectId keep the values they had at setup, so nothing shown was
    // refreshed.
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectIndex, 0);
    EXPECT_EQ(state.CurrentProjectId, 0);
    EXPECT_EQ(desktop.log.filter("project selector filled").size(), 0);
    EXPECT_EQ(desktop.log.filter("task rows set").size(), 0);
    EXPECT_EQ(desktop.log.last(), "main window activated");
}

INSTANTIATE_TEST_SUITE_P(
    MoveTaskToProject, FailedMoveTest,
    ::testing::Values(FailedMoveCase{"DatabaseGone",
                                     [](const QString& databasePath) {
                                         // The database and its WAL and SHM side files are removed
                                         // together, so no copy of the old data is left to reopen.
                                         for (const char* suffix : {"", "-wal", "-shm"})
                                             QFile::remove(databasePath + suffix);
                                     },
                                     "unable to open database file\n"},
                      FailedMoveCase{"DatabaseRefusesTheChange",
                                     [](const QString& databasePath) {
                                         RunStatement(databasePath,
                                                      "CREATE TRIGGER keep_tasks BEFORE UPDATE ON tasks "
                                                      "BEGIN SELECT RAISE(ABORT, 'kept'); END");
                                     },
                                     "kept\n"},
                      FailedMoveCase{
                          "TaskDeletedElsewhere",
                          [](const QString& databasePath) { RunStatement(databasePath, "DELETE FROM tasks"); }, ""}),
    [](const ::testing::TestParamInfo<FailedMoveCase>& info) { return std::string(info.param.name); });

} // namespace
