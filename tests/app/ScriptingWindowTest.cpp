// The scripting interface as the running program serves it: published with
// the window, answered from the database, 'AddL' acting on the window, every
// change to the tasks announced, the desktop entry's actions, and a second
// start.
#include "store/DateTexts.h"
#include "store/TaskStore.h"
#include "tests/app/ProgramFixture.h"

#include <QAction>
#include "tests/store/StoreFixtures.h"
#include "tests/support/BusSignalCounter.h"
#include "tests/support/PrivateSessionBus.h"

#include <QAbstractButton>
#include <QAction>
#include <QEventLoop>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Runs the program on a database the fixture prepares and drives it through widgets and through
// the scripting object the platform double publishes; the public members below are the actions the
// parameterised change test points at.
class ScriptingWindowTest : public ProgramWithTasksFixture {
protected:
    // The event loop waits for the next event, as it does after every handler.
    static void LetTheLoopWait()
    {
        QEventLoop loop;
        // The 20 ms timer is the only way out of the nested loop, so events queued by the last
        // action are handled before the caller reads any count.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // With nothing published the expectation fails and -2 is returned instead of a call through a
    // null pointer, so the test goes on to report what it saw.
    ScriptingReply Request(const char* code) const
    {
        EXPECT_NE(platform.scripting, nullptr) << "the scripting interface is published while the program runs";
        return platform.scripting ? platform.scripting->RequestReceived(QLatin1String(code)) : ScriptingReply(-2);
    }

    // Reads the first column of the first row as a number; an empty result makes value(0) an
    // invalid variant, which reads 0.
    qint64 Count(std::string_view sql) const { return FirstColumn(folders.DatabaseFile(), sql).value(0).toLongLong(); }

    // Fills the default project to its limit of tasks.
    void FillTheDefaultProject() const
    {
        // One ordinary task plus the 1023 bulk rows below makes 1024 in project 1, the count the
        // limit tests treat as full.
        AddTask({.task = QStringLiteral("Existing")});
        auto store = OpenTaskStore(folders.DatabaseFile());
        // The recursive query yields i = 1 through 1023, one inserted row each, so the whole fill
        // is a single statement.
        ASSERT_TRUE(store->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1023) "
                                   "INSERT INTO tasks (project_id, task, status, priority) "
                                   "SELECT 1, 'Bulk ' || i, 'Active', 'Medium' FROM n"));
    }

public:
    // What a person or a script does while the program runs.
    void SaveEditedTitle()
    {
        Find<QLineEdit>("TaskTitleField")->setText(QStringLiteral("Edited"));
        ClickSave();
    }
    void DeleteAnsweringYes()
    {
        // The double answers questions from this list in order; Yes confirms the deletion.
        platform.answers = {MessageAnswer::Yes};
        Click("DeleteTaskButton");
    }
    void DeleteAnsweringNo()
    {
        platform.answers = {MessageAnswer::No};
        Click("DeleteTaskButton");
    }
    void AddByScript() { Request("AddL"); }
    // Typing into the search field only filters the list, which is why its change case expects no
    // announcement.
    void TypeSearch() { QTest::keyClicks(Find<QLineEdit>("SearchField"), QStringLiteral("Only")); }
};

TEST_F(ScriptingWindowTest, PublishedOnceTheWindowExistsAndWithdrawnAtShutdown)
{
    AddTask({.task = QStringLiteral("Only")});
    bool windowExisted = false;
    ScriptingReply reply;

    RunProgram([&] {
        // Read from inside the running loop, where requests are served; the request on the next
        // line is answered from the database.
        windowExisted = !platform.window.isNull();
        reply = Request("LstL");
    });

    EXPECT_TRUE(windowExisted);
    EXPECT_EQ(reply, ScriptingReply(QStringList{"Only"}));
    // Back to null once RunProgram returns: the interface was withdrawn at shutdown.
    EXPECT_EQ(platform.scripting, nullptr);
}

TEST_F(ScriptingWindowTest, AddTaskActsLikeTheAddButtonWithoutTheProjectLimit)
{
    FillTheDefaultProject();
    ScriptingReply reply;
    QString titleInEditor;

    RunProgram([&] {
        // Picking the full project first shows the scripted add is not refused where the Add
        // button would be.
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Default Project"));
        reply = Request("AddL");
        Settle();
        titleInEditor = Title();
    });

    EXPECT_EQ(reply, ScriptingReply(qint32(1)));
    // 1024 from the fill plus the scripted task.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tasks WHERE project_id=1"), 1025) << "the full project takes the new task";
    EXPECT_EQ(titleInEditor, "New Task 1");
    EXPECT_EQ(State().SelectedTaskId, Count("SELECT id FROM tasks WHERE task='New Task 1'"));
    EXPECT_TRUE(platform.messages.isEmpty()) << "no limit notice";
}

// A task a script added is the person's to take back, from the Edit menu.
TEST_F(ScriptingWindowTest, AddTaskCanBeUndoneFromTheWindow)
{
    QString undoCaption;
    qint64 countAfterUndo = -1;
    RunProgram([&] {
        Request("AddL");
        Settle();
        // Found by object name; its caption names the step the script took.
        auto* undo = Find<QAction>("MenuCommand849");
        undoCaption = undo->text();
        undo->trigger();
        Settle();
        countAfterUndo = Count("SELECT COUNT(*) FROM tasks");
    });
    EXPECT_EQ(undoCaption, "&Undo New Task");
    EXPECT_EQ(countAfterUndo, 0);
}

TEST_F(ScriptingWindowTest, AddTaskAnswersOneAlsoWhenNoTaskCouldBeAdded)
{
    // With no projects left there is no default project to put the task in.
    RunStatement(folders.DatabaseFile(), "DELETE FROM projects");
    ScriptingReply reply;

    RunProgram([&] { reply = Request("AddL"); });

    // The reply stays 1 although nothing was inserted; the failure shows only as the error box
    // checked below.
    EXPECT_EQ(reply, ScriptingReply(qint32(1)));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tasks"), 0);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, "Cannot find 'Default Project' in database.\n");
}

// One row of the change test: the name used in the generated test name, the fixture member to run,
// and how many TasksChanged announcements it must cause.
struct ChangeCase {
    const char* name;
    void (ScriptingWindowTest::*act)();
    int announcements;
};

// The announcements as the double counts them, and as the TasksChanged
// signal another program receives on a bus of the test's own.
class TaskChangeTest : public ScriptingWindowTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    // The program gets its connection on the test's private bus before RunProgram starts it, so
    // its announcements reach the follower counter below.
    TaskChangeTest() { platform.scriptingBus = bus.Connection("program"); }

    // Declared before tasksChanged because members initialise in declaration order and the counter
    // opens its connection from bus.
    PrivateSessionBus bus;
    // Subscribes a second connection on the private bus to the TasksChanged signal of the
    // program's object path and interface, so each signal is counted as another program would
    // receive it.
    BusSignalCounter tasksChanged{bus.Connection("follower"), "com.kelvo.Tandrel", "/com/kelvo/Tandrel",
                                  "com.kelvo.Tandrel.Scripting1", "TasksChanged"};
};

TEST_P(TaskChangeTest, EveryChangeToTheTasksIsAnnouncedOnce)
{
    // Without a live subscription a count of zero would prove nothing.
    ASSERT_TRUE(tasksChanged.subscribed);
    AddTask({.task = QStringLiteral("Only")});
    int announcedBefore = -1;

    RunProgram([&] {
        // Letting the loop run first puts anything start-up queued into announcedBefore rather
        // than charging it to the action.
        LetTheLoopWait();
        announcedBefore = platform.tasksChangedAnnouncements;
        (this->*GetParam().act)();
        LetTheLoopWait();
        // Long enough for a signal to cross the bus when one was sent.
        QTest::qWaitFor([&] { return tasksChanged.count >= GetParam().announcements; }, 5000);
        // The extra 100 ms gives a second, unwanted signal time to arrive, so a doubled
        // announcement shows as a count of 2.
        QTest::qWait(100);
    });

    EXPECT_EQ(announcedBefore, 0) << "start-up's own database work is not announced";
    EXPECT_EQ(platform.tasksChangedAnnouncements, GetParam().announcements);
    EXPECT_EQ(tasksChanged.count, GetParam().announcements);
}

// The lambda names each instance after its case, for example
// Changes/TaskChangeTest.EveryChangeToTheTasksIsAnnouncedOnce/Save.
INSTANTIATE_TEST_SUITE_P(Changes, TaskChangeTest,
                         ::testing::Values(ChangeCase{"Save", &ScriptingWindowTest::SaveEditedTitle, 1},
                                           ChangeCase{"Delete", &ScriptingWindowTest::DeleteAnsweringYes, 1},
                                           ChangeCase{"AddL", &ScriptingWindowTest::AddByScript, 1},
                                           ChangeCase{"DeleteAnsweredNo", &ScriptingWindowTest::DeleteAnsweringNo, 0},
                                           ChangeCase{"Search", &ScriptingWindowTest::TypeSearch, 0}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(ScriptingWindowTest, ActivationBringsTheWindowToTheFront)
{
    int broughtBefore = 0;
    RunProgram([&] {
        // Taken inside the loop, so only the activation's own call is measured and any call made
        // while starting is not.
        broughtBefore = platform.bringToFrontCalls;
        platform.scripting->ActivationRequested();
    });
    EXPECT_EQ(platform.bringToFrontCalls, broughtBefore + 1);
}

TEST_F(ScriptingWindowTest, TheNewTaskActionPutsANewTaskInTheEditorWithItsTitleSelected)
{
    AddTask({.task = QStringLiteral("Existing")});
    QString selectedTitle;

    RunProgram([&] {
        platform.scripting->StartRequested(StartRequest::NewTask);
        Settle();
        selectedTitle = Find<QLineEdit>("TaskTitleField")->selectedText();
    });

    EXPECT_EQ(selectedTitle, "New Task 1") << "typing replaces it";
    EXPECT_EQ(State().SelectedTaskId, Count("SELECT id FROM tasks WHERE task='New Task 1'"));
    EXPECT_TRUE(platform.messages.isEmpty());
}

// Unlike 'AddL', the action is the person's own Ctrl+N and keeps its limit.
TEST_F(ScriptingWindowTest, TheNewTaskActionKeepsTheProjectLimit)
{
    FillTheDefaultProject();

    RunProgram([&] {
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Default Project"));
        platform.scripting->StartRequested(StartRequest::NewTask);
        Settle();
    });

    // Still the 1024 of the fill: the action added nothing.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM tasks"), 1024);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Task Limit Reached!");
}

TEST_F(ScriptingWindowTest, TheTodaysTasksActionListsTodaysWorkAndLeavesItListedWhenRepeated)
{
    AddTask({.task = QStringLiteral("Old chore")});
    // Only this task is created with the current time; Old chore keeps AddTask's default date, and
    // only Fresh is expected in today's list.
    AddTask({.task = QStringLiteral("Fresh"), .creationDate = DateTimeText(QDateTime::currentDateTime())});
    std::vector<QStringList> shown;
    std::vector<bool> togglePressed;

    RunProgram([&] {
        // Asking twice shows the request sets the mode rather than toggling it: the second time
        // the list and the toggle stay as the first left them.
        for (int time = 0; time < 2; ++time) {
            platform.scripting->StartRequested(StartRequest::ShowTodaysTasks);
            Settle();
            shown.push_back(Rows());
            togglePressed.push_back(Find<QAbstractButton>("TodaysTasksToggle")->isChecked());
        }
    });

    const QStringList todays{QStringLiteral("\U0001F53A Fresh")};
    EXPECT_EQ(shown, (std::vector<QStringList>{todays, todays}));
    EXPECT_EQ(togglePressed, (std::vector<bool>{true, true}));
    EXPECT_TRUE(State().TodaysTasksMode);
}

// Names each StartRequest for the generated test names; the return after the switch covers a value
// outside the three enumerators.
std::string RequestName(const ::testing::TestParamInfo<StartRequest>& info)
{
    switch (info.param) {
    case StartRequest::ShowWindow:
        return "ShowWindow";
    case StartRequest::NewTask:
        return "NewTask";
    case StartRequest::ShowTodaysTasks:
        return "ShowTodaysTasks";
    }
    return "Unknown";
}

// A start that finds no copy running opens the window and, once it is up, does what it was asked.
class StartedWithRequestTest : public ProgramWithTasksFixture, public ::testing::WithParamInterface<StartRequest> {
protected:
    // GetParam is usable in a value-parameterised fixture's constructor, so the request reaches
    // the fixture before the program starts.
    StartedWithRequestTest()
        : ProgramWithTasksFixture(GetParam())
    {
    }
};

TEST_P(StartedWithRequestTest, DoesWhatItWasAskedOnceTheWindowIsUp)
{
    AddTask({.task = QStringLiteral("Old chore")});
    QString title;
    bool todaysTasksListed = false;

    RunProgram([&] {
        // The editor's title shows which task it holds: the added "New Task 1" for NewTask,
        // otherwise the existing chore.
        title = Title();
        todaysTasksListed = State().TodaysTasksMode && Find<QAbstractButton>("TodaysTasksToggle")->isChecked();
    });

    EXPECT_EQ(title, GetParam() == StartRequest::NewTask ? "New Task 1" : "Old chore");
    // Two rows for NewTask: the existing chore plus the added task.
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT COUNT(*) FROM tasks").value(0).toInt(),
              GetParam() == StartRequest::NewTask ? 2 : 1);
    EXPECT_EQ(todaysTasksListed, GetParam() == StartRequest::ShowTodaysTasks);
    EXPECT_TRUE(platform.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Requests, StartedWithRequestTest,
                         ::testing::Values(StartRequest::ShowWindow, StartRequest::NewTask,
                                           StartRequest::ShowTodaysTasks),
                         RequestName);

// Built on ProgramFixture without tasks, since these runs are checked to leave no database file
// behind.
class SecondStartTest : public ProgramFixture, public ::testing::WithParamInterface<StartRequest> {
protected:
    SecondStartTest()
        : ProgramFixture(GetParam())
    {
    }
};

TEST_P(SecondStartTest, ShowsTheRunningCopyAndLeavesBeforeTouchingAnything)
{
    // The double reports a copy already running, so this start only forwards its request.
    platform.anotherCopyRuns = true;
    bool loopRan = false;

    // Exit status 0: leaving in favour of the running copy is not an error.
    EXPECT_EQ(RunProgram([&] { loopRan = true; }), 0);

    EXPECT_EQ(platform.activationRequests, std::vector<StartRequest>{GetParam()}) << "the running copy is asked for it";
    EXPECT_FALSE(loopRan);
    EXPECT_TRUE(platform.window.isNull());
    // Neither the database nor the settings file exists afterwards, which is what leaving before
    // touching anything means here.
    EXPECT_FALSE(QFileInfo::exists(folders.DatabaseFile()));
    EXPECT_FALSE(QFileInfo::exists(folders.SettingsFile()));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_P(SecondStartTest, ACopyThatTookTheNameFirstGetsTheWindowAndThisOneLeaves)
{
    // Here the name is lost only after the window exists; the checks below show the window and
    // interface torn down again.
    platform.anotherCopyTakesTheNameFirst = true;
    bool loopRan = false;

    EXPECT_EQ(RunProgram([&] { loopRan = true; }), 0);

    EXPECT_EQ(platform.activationRequests, std::vector<StartRequest>{GetParam()}) << "that copy is asked for it";
    EXPECT_FALSE(loopRan);
    EXPECT_TRUE(platform.window.isNull()) << "the window went with the shutdown";
    EXPECT_EQ(platform.scripting, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Requests, SecondStartTest,
                         ::testing::Values(StartRequest::ShowWindow, StartRequest::NewTask,
                                           StartRequest::ShowTodaysTasks),
                         RequestName);

} // namespace
