/*
 * Drives the task commands of the running window by keys, buttons and menu actions, and checks
 * each against the database file: adding, duplicating, deleting, status, priority, pins and the
 * due-date picker, with the per-project limit of 1024 tasks and the limit of 10 pins. Helpers open
 * their own store on the file to count rows and to add many tasks in one statement, and Stored
 * reads a column back as text with NULL as "<NULL>". The message double records every box and
 * answers questions from platform.answers in order, which is how the tests check both what was
 * refused and what was asked. The last two tests write-protect or remove the file mid-run.
 */
#include "tests/app/ProgramFixture.h"
#include "tests/store/OpenedConnections.h"

#include "store/TaskStore.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Leading marks the list puts before a title, compared as exact strings in the row checks below.
const QString CheckMark = QStringLiteral(u"\u2713\uFE0F");
const QString Pushpin = QStringLiteral(u"\U0001F4CC");
const QString LowMark = QStringLiteral(u"\U0001F539");

// Same layout as the stored dates, so plain string comparison orders them by time: "2025-01-02
// 03:04:05" sorts before "2025-01-02 10:00:00".
QString Now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

class TaskCommandsWindowTest : public ProgramWithTasksFixture {
protected:
    // One number the database answers, such as a count.
    qint64 Number(std::string_view sql) const
    {
        auto store = OpenTaskStore(folders.DatabaseFile());
        // -1 when the file cannot be opened or the query fails, a value no count or id here can
        // take.
        return store ? store->QueryInteger(sql).ValueOr(-1) : -1;
    }

    // count plain tasks in one statement, fast enough for the per-project limit.
    void AddTasks(qint64 projectId, int count) const
    {
        auto store = OpenTaskStore(folders.DatabaseFile());
        // The two placeholders bind count then projectId, in order; the recursive query yields 1
        // through count, one inserted row each.
        ASSERT_TRUE(store->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?) "
                                   "INSERT INTO tasks (project_id, task, status, priority) "
                                   "SELECT ?, 'Bulk ' || i, 'Active', 'Medium' FROM n",
                                   qint64(count), projectId));
    }

    QComboBox* StatusSelector() const { return Find<QComboBox>("StatusSelector"); }
    QComboBox* PrioritySelector() const { return Find<QComboBox>("PrioritySelector"); }
    QPushButton* PinButton() const { return Find<QPushButton>("PinTaskButton"); }

    QStringList MessageTitles() const
    {
        QStringList titles;
        for (const ShownMessage& message : platform.messages)
            titles.append(message.title);
        return titles;
    }
};

// A command reaches the database over one connection, which it hands down
// to everything it does: the count against the project's limit, the insert,
// the editor's load of the new task and the list's refresh.
TEST_F(TaskCommandsWindowTest, AddingATaskOpensOneConnection)
{
    AddProject(QStringLiteral("Work"));
    QList<int> opened;
    QStringList rowsAfter;

    RunProgram([&] {
        for (const QString& project : {QStringLiteral("Work"), QStringLiteral("All Projects")}) {
            Pick(Find<QComboBox>("ProjectSelector"), project);
            // Made right before the key press and read right after, so the count covers this one
            // command.
            const OpenedConnections connections;
            PressKeys(Qt::Key_N, Qt::ControlModifier);
            opened.append(connections.Count());
            rowsAfter.append(Rows().join(QLatin1Char('|')));
        }
    });

    EXPECT_EQ(opened, (QList<int>{1, 1}));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks WHERE task LIKE 'New Task %'"), 2) << "each press added a task";
    EXPECT_TRUE(rowsAfter.value(0).contains(QStringLiteral("New Task 1"))) << rowsAfter.value(0).toStdString();
    EXPECT_TRUE(rowsAfter.value(1).contains(QStringLiteral("New Task"))) << rowsAfter.value(1).toStdString();
}

TEST_F(TaskCommandsWindowTest, NewTaskNumbersPerProjectAndFallsBackToTheDefaultProject)
{
    const qint64 work = AddProject(QStringLiteral("Work"));
    // Numbering takes the highest matching number in the project plus one: 7 + 1 = 8 in Work; "new
    // task 30" differs in case and is not counted, and the 9 belongs to project 1.
    AddTask({.projectId = work, .task = QStringLiteral("New Task 1")});
    AddTask({.projectId = work, .task = QStringLiteral("New Task 7")});
    AddTask({.projectId = work, .task = QStringLiteral("new task 30")});
    AddTask({.projectId = 1, .task = QStringLiteral("New Task 9")});
    // Written while the program is not running; the due date checked below shows the offset is
    // read again when the task is made.
    QSettings(folders.SettingsFile(), QSettings::IniFormat).setValue(QStringLiteral("DueDates"), 3);
    QString titleAfterKeys;
    bool titleFocused = false;
    QString titleAfterButton;

    RunProgram([&] {
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Work"));
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        titleAfterKeys = Title();
        titleFocused = Find<QWidget>("TaskTitleField")->hasFocus();
        // Under "All Projects" the new task goes to project 1, whose highest is 9, so it becomes
        // "New Task 10".
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("All Projects"));
        Click("AddTaskButton");
        titleAfterButton = Title();
    });

    EXPECT_EQ(titleAfterKeys, "New Task 8");
    EXPECT_TRUE(titleFocused);
    EXPECT_EQ(titleAfterButton, "New Task 10");
    const qint64 inWork = Number("SELECT id FROM tasks WHERE task='New Task 8'");
    const qint64 inDefault = Number("SELECT id FROM tasks WHERE task='New Task 10'");
    EXPECT_EQ(Stored(inWork, "project_id"), QString::number(work));
    EXPECT_EQ(Stored(inDefault, "project_id"), "1");
    EXPECT_EQ(State().SelectedTaskId, inDefault);
    // The two new tasks, made by keys and by button, must match in every one of these columns.
    for (const char* column : {"status", "priority", "category", "details", "link", "tags", "pinned", "add_to_calendar",
                               "completion_date", "attachment_blob"}) {
        EXPECT_EQ(Stored(inWork, column), TaskColumn(folders.DatabaseFile(), inDefault, QLatin1String(column)))
            << column;
    }
    EXPECT_EQ(Stored(inWork, "status"), "Active");
    EXPECT_EQ(Stored(inWork, "priority"), "Medium");
    EXPECT_EQ(Stored(inWork, "pinned"), "0");
    EXPECT_EQ(Stored(inWork, "add_to_calendar"), "0");
    EXPECT_EQ(Stored(inWork, "completion_date"), "<NULL>");
    EXPECT_EQ(Stored(inWork, "attachment_blob"), "<NULL>");
    for (const char* column : {"category", "details", "notes", "link", "tags"})
        EXPECT_EQ(Stored(inWork, column), "") << column;
    EXPECT_EQ(Stored(inWork, "due_date"), QDate::currentDate().addDays(3).toString(Qt::ISODate))
        << "the due-date offset is read again from the settings";
    // String comparison is valid on this date layout; see Now.
    EXPECT_LE(Stored(inWork, "creation_date"), Now());
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(TaskCommandsWindowTest, TheFirstTaskOfAnEmptyListOpensTheEditor)
{
    bool editorShown = false;
    bool hintShown = true;
    bool titleFocused = false;

    RunProgram([&] {
        Click("AddTaskButton");
        editorShown = Find<QWidget>("TaskTitleField")->isVisible();
        hintShown = Find<QWidget>("EmptyListHint")->isVisible();
        titleFocused = Find<QWidget>("TaskTitleField")->hasFocus();
    });

    EXPECT_TRUE(editorShown);
    EXPECT_FALSE(hintShown);
    EXPECT_TRUE(titleFocused);
    EXPECT_EQ(Stored(State().SelectedTaskId, "task"), "New Task 1");
}

TEST_F(TaskCommandsWindowTest, NewTaskStopsAtAFullProjectButNotUnderAllProjects)
{
    const qint64 nearlyFull = AddProject(QStringLiteral("Nearly full"));
    const qint64 full = AddProject(QStringLiteral("Full"));
    // Project ids follow creation order, which the counts below rely on: Nearly full is 2 and Full
    // is 3.
    AddTasks(nearlyFull, 1023);
    AddTasks(full, 1024);
    AddTasks(1, 1024);

    RunProgram([&] {
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Nearly full"));
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        // The first press took Nearly full from 1023 to 1024; this second one is refused.
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Full"));
        Click("AddTaskButton");
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("All Projects"));
        // Under All Projects the full default project still takes a task, giving 1025.
        PressKeys(Qt::Key_N, Qt::ControlModifier);
    });

    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks WHERE project_id=2"), 1024);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks WHERE project_id=3"), 1024);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks WHERE project_id=1"), 1025)
        << "the default project under All Projects";
    // Two refusals: the second press in Nearly full and the button in Full.
    ASSERT_EQ(platform.messages.size(), 2);
    for (const ShownMessage& message : platform.messages) {
        EXPECT_EQ(message.title, "Task Limit Reached!");
        EXPECT_EQ(message.text,
                  "This project already contains 1024 tasks.\n"
                  "Please delete some existing Tasks before adding more.\n");
        EXPECT_EQ(message.kind, MessageKind::Notice);
    }
}

TEST_F(TaskCommandsWindowTest, DuplicateNumbersCopiesAndKeepsEverythingButStatusAndPin)
{
    const qint64 work = AddProject(QStringLiteral("Work"));
    // Every column is filled so the column-by-column comparison below means something.
    const qint64 report = AddTask({.projectId = work,
                                   .task = QStringLiteral("Report"),
                                   .status = QStringLiteral("Done"),
                                   .details = QStringLiteral("all the details"),
                                   .notes = QStringLiteral("notes"),
                                   .link = QStringLiteral("https://example.org"),
                                   .attachmentBlob = QStringLiteral("UEsDBA=="),
                                   .attachmentFilename = QStringLiteral("r.zip"),
                                   .priority = QStringLiteral("High"),
                                   .creationDate = QStringLiteral("2025-01-02 03:04:05"),
                                   .dueDate = QStringLiteral("2026-12-24"),
                                   .completionDate = QStringLiteral("2026-01-01 00:00:00"),
                                   .addToCalendar = 1,
                                   .tags = QStringLiteral("a,b"),
                                   .pinned = 1});
    QStringList titles;

    RunProgram([&] {
        // Duplicates the selected task and puts the copy in the editor.
        PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        titles.append(Title());
        // The copy is in the editor now; the button copies what the editor holds.
        Click("CopyTaskButton");
        titles.append(Title());
    });

    // Each copy appends " Copy" to the title it starts from.
    EXPECT_EQ(titles, QStringList({"Report Copy", "Report Copy Copy"}));
    const qint64 copy = Number("SELECT id FROM tasks WHERE task='Report Copy'");
    for (const char* column : {"project_id", "category", "details", "notes", "link", "attachment_blob",
                               "attachment_filename", "attachment_extension", "attachment_checksum", "priority",
                               "creation_date", "due_date", "add_to_calendar", "tags"}) {
        EXPECT_EQ(Stored(copy, column), Stored(report, column)) << column;
    }
    // The copy goes back to Active with no completion date, and the pin is not carried over.
    EXPECT_EQ(Stored(copy, "status"), "Active");
    EXPECT_EQ(Stored(copy, "completion_date"), "<NULL>");
    EXPECT_EQ(Stored(copy, "pinned"), "0");
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(TaskCommandsWindowTest, DuplicateRefusesACompletedTaskAndAsksForATaskWithoutASelection)
{
    // Spaces and lower case around the status still count as completed, so the duplicate is
    // refused.
    AddTask({.task = QStringLiteral("Finished report"), .status = QStringLiteral(" completed ")});
    qint64 tasksAfterRefusal = 0;

    RunProgram([&] {
        PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        tasksAfterRefusal = Number("SELECT COUNT(*) FROM tasks");
        // Deleting the only task leaves nothing selected; the button then asks for a task.
        platform.answers.push_back(MessageAnswer::Yes);
        // Deletes the only task with the Yes queued above.
        PressKeys(Qt::Key_D, Qt::ControlModifier);
        Click("CopyTaskButton");
        PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    });

    EXPECT_EQ(tasksAfterRefusal, 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks"), 0);
    // Three boxes in all: the refusal, the delete question, and one "No Task Selected!" once the
    // task is gone.
    ASSERT_EQ(platform.messages.size(), 3);
    EXPECT_EQ(platform.messages[0].title, "Cannot Duplicate!");
    EXPECT_EQ(platform.messages[0].text,
              "This task is marked as Completed and cannot be duplicated directly.\n\n"
              "Mark it as Active first, then duplicate it.\n");
    EXPECT_EQ(platform.messages[1].title, "Confirmation");
    EXPECT_EQ(platform.messages[2].title, "No Task Selected!");
    EXPECT_EQ(platform.messages[2].text, "Please select a Task to duplicate.\n");
}

TEST_F(TaskCommandsWindowTest, DeleteTaskAsksAndNoKeepsTheTask)
{
    AddTask({.task = QStringLiteral("Keep me")});
    AddTask({.task = QStringLiteral("Delete me"), .priority = QStringLiteral("Low")});
    QStringList rowsAfterNo;
    bool editorShownAfterYes = true;

    RunProgram([&] {
        // Row 1 holds the task the later Yes removes, as the count of "Delete me" below confirms.
        SelectRow(1);
        // The first question gets No and the second Yes, in the order the two delete commands
        // below ask.
        platform.answers = {MessageAnswer::No, MessageAnswer::Yes};
        PressKeys(Qt::Key_D, Qt::ControlModifier);
        rowsAfterNo = Rows();
        Click("DeleteTaskButton");
        editorShownAfterYes = Find<QWidget>("TaskTitleField")->isVisible();
    });

    EXPECT_EQ(rowsAfterNo.size(), 2);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks"), 1);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks WHERE task='Delete me'"), 0);
    EXPECT_FALSE(editorShownAfterYes);
    // -1 means no task is selected once the shown one is deleted.
    EXPECT_EQ(State().SelectedTaskId, -1);
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].text, "Delete this task?\n");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Question);
}

TEST_F(TaskCommandsWindowTest, DeleteAllTasksEmptiesTheTasksAndKeepsTheProjects)
{
    AddProject(QStringLiteral("Work"));
    AddTask({.task = QStringLiteral("One")});
    AddTask({.projectId = 2, .task = QStringLiteral("Two")});
    qint64 tasksAfterNo = 0;
    QStringList rowsAfterYes{"not read"};

    RunProgram([&] {
        QAction* item = Find<QAction>("MenuCommand209");
        // No for the first trigger, Yes for the second.
        platform.answers = {MessageAnswer::No, MessageAnswer::Yes};
        item->trigger();
        Settle();
        tasksAfterNo = Number("SELECT COUNT(*) FROM tasks");
        item->trigger();
        Settle();
        rowsAfterYes = Rows();
    });

    EXPECT_EQ(tasksAfterNo, 2);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks"), 0);
    EXPECT_EQ(Number("SELECT COUNT(*) FROM projects"), 2);
    EXPECT_TRUE(rowsAfterYes.isEmpty());
    // Each of the two questions plays the attention sound, whatever the answer.
    EXPECT_EQ(platform.sounds, QList<SystemSound>({SystemSound::Attention, SystemSound::Attention}));
    ASSERT_EQ(platform.messages.size(), 2);
    // The text keeps its "\n\r" pairs exactly as shown.
    EXPECT_EQ(platform.messages[1].text,
              "Are you sure you want to delete all of your Tasks?\n\rNOTE: This cannot be undone!\n\r");
}

TEST_F(TaskCommandsWindowTest, StatusChangesStoreAtOnceWithTheirCompletionTimes)
{
    const qint64 open = AddTask({.task = QStringLiteral("Open")});
    const QString before = Now();
    QStringList rowsAfterCompleting;
    bool readOnlyAfterCompleting = false;
    QString completionAfterCompleting;
    bool readOnlyAfterReopening = true;

    RunProgram([&] {
        // Picking from the selector stores the status at once, with no save.
        Pick(StatusSelector(), QStringLiteral("Completed"));
        rowsAfterCompleting = Rows();
        // A completed task's title field is disabled.
        readOnlyAfterCompleting = !Find<QWidget>("TaskTitleField")->isEnabled();
        completionAfterCompleting = Stored(open, "completion_date");
        Pick(StatusSelector(), QStringLiteral("Active"));
        readOnlyAfterReopening = !Find<QWidget>("TaskTitleField")->isEnabled();
    });

    EXPECT_EQ(rowsAfterCompleting, QStringList({CheckMark + QStringLiteral(" Open")}));
    EXPECT_TRUE(readOnlyAfterCompleting);
    // The completion time lies between the time taken before the run and now, by string order of
    // the stored layout.
    EXPECT_GE(completionAfterCompleting, before);
    EXPECT_LE(completionAfterCompleting, Now());
    EXPECT_FALSE(readOnlyAfterReopening);
    EXPECT_EQ(Stored(open, "status"), "Active");
    EXPECT_EQ(Stored(open, "completion_date"), "<NULL>");
}

TEST_F(TaskCommandsWindowTest, ToggleStatusTurnsFinishedWordsOver)
{
    const struct {
        QString stored;
        QString toggled;
        bool completionSet;
    } cases[] = {
        {"done", "Active", false},     {"Completed", "Active", false}, {"finished", "Completed", true},
        {"Active", "Completed", true}, {"Waiting", "Completed", true},
    };
    QList<qint64> ids;
    for (const auto& c : cases)
        ids.append(
            AddTask({.task = c.stored, .status = c.stored, .completionDate = QStringLiteral("2020-01-01 00:00:00")}));

    RunProgram([&] {
        for (const qint64 id : ids) {
            // Each task's row is found from its id in the window's row-to-id list.
            SelectRow(State().TaskRowIds.indexOf(id));
            PressKeys(Qt::Key_K, Qt::ControlModifier);
        }
    });

    for (qsizetype i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(Stored(ids[i], "status"), cases[i].toggled) << cases[i].stored.toStdString();
        if (cases[i].completionSet) {
            EXPECT_NE(Stored(ids[i], "completion_date"), "<NULL>") << cases[i].stored.toStdString();
            EXPECT_GT(Stored(ids[i], "completion_date"), "2020-01-01 00:00:00") << cases[i].stored.toStdString();
        } else
            EXPECT_EQ(Stored(ids[i], "completion_date"), "<NULL>") << cases[i].stored.toStdString();
    }
}

TEST_F(TaskCommandsWindowTest, PriorityIsStoredWhenChosenAndCyclesAlsoOnACompletedTask)
{
    const qint64 open = AddTask({.task = QStringLiteral("Open"), .priority = QStringLiteral("Medium")});
    const qint64 done = AddTask(
        {.task = QStringLiteral("Done"), .status = QStringLiteral("Completed"), .priority = QStringLiteral("Low")});
    QString openRow;
    QStringList cycled;

    RunProgram([&] {
        SelectRow(State().TaskRowIds.indexOf(open));
        Pick(PrioritySelector(), QStringLiteral("Low"));
        // Row 0 shows the new priority's mark at once.
        openRow = Rows().value(0);
        SelectRow(State().TaskRowIds.indexOf(done));
        // Ctrl+L steps the priority and wraps: Low to Critical, High, Medium, Low, Critical over
        // five presses, even on a completed task.
        for (int press = 0; press < 5; ++press) {
            PressKeys(Qt::Key_L, Qt::ControlModifier);
            cycled.append(Stored(done, "priority"));
        }
    });

    EXPECT_EQ(Stored(open, "priority"), "Low");
    EXPECT_EQ(openRow, LowMark + QStringLiteral(" Open"));
    EXPECT_EQ(cycled, QStringList({"Critical", "High", "Medium", "Low", "Critical"}));
}

TEST_F(TaskCommandsWindowTest, TheEleventhPinIsRefusedAndUnpinningIsAlwaysPossible)
{
    const qint64 work = AddProject(QStringLiteral("Work"));
    QList<qint64> pinned;
    // Nine active pinned tasks plus the completed pinned one make ten, so a completed task's pin
    // still counts toward the limit.
    for (int i = 0; i < 9; ++i)
        pinned.append(AddTask({.projectId = work, .task = QStringLiteral("Pinned %1").arg(i), .pinned = 1}));
    pinned.append(AddTask({.projectId = work,
                           .task = QStringLiteral("Pinned and done"),
                           .status = QStringLiteral("Completed"),
                           .pinned = 1}));
    // In the default project, so the limit is counted across projects.
    const qint64 eleventh = AddTask({.task = QStringLiteral("Eleventh")});
    QString captionAfterRefusal;
    QString captionAfterPin;
    QString firstRowAfterPin;

    RunProgram([&] {
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Default Project"));
        SelectRow(0);
        Click("PinTaskButton");
        captionAfterRefusal = PinButton()->text();
        // Unpin one of the ten from the other project with the keys, then pin again.
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Work"));
        SelectRow(State().TaskRowIds.indexOf(pinned[0]));
        // Ctrl+U toggles the selected task's pin: here it unpins pinned[0], freeing one of the
        // ten.
        PressKeys(Qt::Key_U, Qt::ControlModifier);
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Default Project"));
        SelectRow(0);
        PressKeys(Qt::Key_U, Qt::ControlModifier);
        captionAfterPin = PinButton()->text();
        // A pinned task is listed first, with Pushpin before its title.
        firstRowAfterPin = Rows().value(0);
    });

    ASSERT_FALSE(platform.messages.isEmpty());
    EXPECT_EQ(platform.messages[0].title, "Out of Pins!");
    EXPECT_EQ(platform.messages[0].text, "Sorry, you can only Pin up to 10 Tasks.\n");
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(captionAfterRefusal, "Pin Task");
    EXPECT_EQ(Stored(pinned[0], "pinned"), "0");
    EXPECT_EQ(Stored(eleventh, "pinned"), "1");
    EXPECT_EQ(captionAfterPin, "Unpin Task");
    EXPECT_EQ(firstRowAfterPin, Pushpin + QStringLiteral(" Eleventh"));
}

TEST_F(TaskCommandsWindowTest, DueTodayOnlySetsThePicker)
{
    const qint64 id = AddTask({.task = QStringLiteral("Later"), .dueDate = QStringLiteral("2030-05-05")});
    QDate pickedWithTask;
    QString storedAfterKeys;
    QDate pickedWithoutTask;

    RunProgram([&] {
        // Alt+D only moves the picker to today; the stored date read next is unchanged.
        PressKeys(Qt::Key_D, Qt::AltModifier);
        pickedWithTask = Find<QDateEdit>("DueDatePicker")->date();
        storedAfterKeys = Stored(id, "due_date");
        platform.answers.push_back(MessageAnswer::Yes);
        // Deletes the only task with the queued Yes, so the next Alt+D runs with nothing selected;
        // the picker is first moved off today so a change can be seen.
        PressKeys(Qt::Key_D, Qt::ControlModifier);
        Find<QDateEdit>("DueDatePicker")->setDate(QDate(2031, 1, 1));
        PressKeys(Qt::Key_D, Qt::AltModifier);
        pickedWithoutTask = Find<QDateEdit>("DueDatePicker")->date();
    });

    EXPECT_EQ(pickedWithTask, QDate::currentDate());
    EXPECT_EQ(pickedWithoutTask, QDate::currentDate());
    EXPECT_EQ(storedAfterKeys, "2030-05-05");
}

// A file that refuses writes, a file that is gone and a task deleted behind
// the window's back: every command leaves the editor telling the truth.
TEST_F(TaskCommandsWindowTest, RefusedWritesChangeNothingAndClaimNothing)
{
    const qint64 id = AddTask({.task = QStringLiteral("Stays"), .priority = QStringLiteral("Low")});
    // From here on the database file takes no writes; every command below must fail without the
    // window claiming otherwise.
    RefuseWrites();
    QString titleAfterNew;
    qint64 selectedAfterNew = 0;
    bool editorShownAfterDelete = false;
    QString captionAfterPin;
    QStringList rows;

    RunProgram([&] {
        // The refused insert leaves the editor on "Stays" with its id selected.
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        titleAfterNew = Title();
        selectedAfterNew = State().SelectedTaskId;
        // One Yes for Ctrl+D's delete question and one for the delete-all menu command.
        platform.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        PressKeys(Qt::Key_D, Qt::ControlModifier);
        editorShownAfterDelete = Find<QWidget>("TaskTitleField")->isVisible();
        Click("PinTaskButton");
        captionAfterPin = PinButton()->text();
        // Duplicate, toggle status and Ctrl+S all meet the refused file; the sound check below
        // shows no save was reported as done.
        PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        PressKeys(Qt::Key_K, Qt::ControlModifier);
        PressKeys(Qt::Key_S, Qt::ControlModifier);
        // The same delete-all menu command as in the test above.
        Find<QAction>("MenuCommand209")->trigger();
        Settle();
        rows = Rows();
    });

    EXPECT_EQ(titleAfterNew, "Stays");
    EXPECT_EQ(selectedAfterNew, id);
    EXPECT_TRUE(editorShownAfterDelete);
    EXPECT_EQ(captionAfterPin, "Pin Task");
    EXPECT_EQ(rows, QStringList({LowMark + QStringLiteral(" Stays")}));
    EXPECT_EQ(Number("SELECT COUNT(*) FROM tasks"), 1);
    EXPECT_EQ(Stored(id, "status"), "Active");
    EXPECT_EQ(Stored(id, "pinned"), "0");
    EXPECT_FALSE(platform.sounds.contains(SystemSound::Saved)) << "nothing was saved";
}

TEST_F(TaskCommandsWindowTest, ADeletedDatabaseOrTaskGetsClearAnswersAndNoCrash)
{
    AddProject(QStringLiteral("Work"));
    const qint64 id = AddTask({.task = QStringLiteral("Going")});
    QString captionAfterPin;
    QString statusAfterToggle;

    RunProgram([&] {
        // Deletes the task through a separate connection while the window still shows it.
        ASSERT_TRUE(OpenTaskStore(folders.DatabaseFile())->Execute("DELETE FROM tasks WHERE id=?", id));
        // Pin, toggle and duplicate then act on a task that is gone; the caption and status
        // selector keep their old values.
        Click("PinTaskButton");
        captionAfterPin = PinButton()->text();
        PressKeys(Qt::Key_K, Qt::ControlModifier);
        statusAfterToggle = StatusSelector()->currentText();
        PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);

        // From here the file itself is gone; the check below shows no command creates it again.
        RemoveDatabase();
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Work"));
        PressKeys(Qt::Key_N, Qt::ControlModifier);
        PressKeys(Qt::Key_L, Qt::ControlModifier);
        PressKeys(Qt::Key_U, Qt::ControlModifier);
    });

    EXPECT_EQ(captionAfterPin, "Pin Task");
    EXPECT_EQ(statusAfterToggle, "Active");
    EXPECT_FALSE(QFile::exists(folders.DatabaseFile())) << "no command creates the file anew";
    // Four boxes in order: the default project not found, the database not opened, then the
    // priority and pin changes failing with the SQLite error text on a second line.
    ASSERT_EQ(platform.messages.size(), 4);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_EQ(platform.messages[0].text, "Cannot find 'Default Project' in database.\n");
    EXPECT_EQ(platform.messages[1].text, "Unable to open database.\n");
    EXPECT_EQ(platform.messages[1].kind, MessageKind::Error);
    EXPECT_EQ(platform.messages[2].text, "The priority could not be changed.\nunable to open database file\n");
    EXPECT_EQ(platform.messages[3].text, "The Task's pin could not be changed.\nunable to open database file\n");
}

} // namespace
