/*
 * Drives the trash window through a scripted desktop. Each test queues PersonAction steps, and
 * ShowTrash runs them until a CloseTrash step. The test then checks the database,
 * ApplicationState, the main window's task list and the messages shown. SetUp deletes two tasks,
 * Milk and then Scan with an attachment, so the trash lists Scan first and Milk second.
 * Parameterised suites answer the confirmation questions both ways and format TrashSummaryText
 * under a fixed English locale.
 */
#include "editor/TrashWindow.h"

#include "list/RowIcons.h"
#include "state/ApplicationState.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedWindows.h"
#include "tests/support/TestEnvironment.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class TrashWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        state.DatabasePath = path;
        // Kept so the restore test can check that Milk comes back under its old id.
        milk = InsertTask(path, {.task = QStringLiteral("Milk")});
        InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan")}, "'c2Nhbg=='");
        // The deletions go through RunRecordedChange, and the dates the trash shows are the
        // made_at values of the resulting tandrel_journal rows.
        RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks WHERE task='Milk'"});
        RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks WHERE task='Scan'"});
    }

    // Opens the trash while the person acts in it, until it is closed.
    void Open(const std::vector<PersonAction>& actions)
    {
        desktop.person.assign(actions.begin(), actions.end());
        ShowTrash(context);
        // Any action still queued means the trash closed before the script reached it.
        EXPECT_TRUE(desktop.person.empty()) << desktop.person.size() << " actions were never taken";
    }

    // The returned action reads column 0, the title, of each row the trash shows and compares the
    // titles in order.
    static PersonAction ExpectTitles(const QStringList& titles)
    {
        return OnTrash([titles](ScriptedTrash& trash) {
            QStringList shown;
            for (const QStringList& row : trash.rows)
                shown.append(row.value(0));
            EXPECT_EQ(shown, titles);
        });
    }

    // Live tasks in id order, to see what a restore or a delete forever did to the tasks table.
    QStringList TaskTitles() const { return FirstColumn(path, "SELECT task FROM tasks ORDER BY id"); }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    // Declared after state and desktop, which it refers to, so both are built before it.
    MainWindowContext context{state, desktop.mainWindow, desktop};
    qint64 milk = 0;
};

TEST_F(TrashWindowTest, ShowsTheDeletedTasksNewestFirstWithTheFirstSelected)
{
    // Newest first, matching the trash: deletedAt[0] belongs to Scan, which was deleted second.
    const QStringList deletedAt = FirstColumn(path, "SELECT made_at FROM tandrel_journal ORDER BY id DESC");
    ASSERT_EQ(deletedAt.size(), 2);

    Open({
        OnTrash([&](ScriptedTrash& trash) {
            // A row holds the title, the project, the deletion time, and a paperclip icon only for
            // a task with an attachment.
            EXPECT_EQ(trash.rows,
                      (QList<QStringList>{{"Scan", "Default Project", deletedAt[0], PaperclipIcon},
                                          {"Milk", "Default Project", deletedAt[1], ""}}));
            EXPECT_EQ(trash.selected, 0);
            EXPECT_TRUE(trash.buttonsEnabled);
            EXPECT_TRUE(trash.summaryText.startsWith("2 deleted tasks, taking ")) << trash.summaryText.toStdString();
        }),
        CloseTrash(),
    });

    // The main window is activated only after the trash closes.
    EXPECT_EQ(desktop.log, (QStringList{"trash made", "trash runs", "trash closed", "main window activated"}));
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(TrashWindowTest, RestorePutsTheTaskBackAndSelectsItInTheList)
{
    // Row 1 is Milk, since rows are newest first; after the restore only Scan is left in the
    // trash.
    Open({ChooseTrashRow(1), ClickRestore(), ExpectTitles({"Scan"}), CloseTrash()});

    EXPECT_EQ(TaskTitles(), QStringList{"Milk"});
    EXPECT_EQ(state.TaskRowIds, QList<qint64>{milk});
    EXPECT_EQ(desktop.mainWindow.taskList.selectedRow, 0);
    EXPECT_TRUE(desktop.messages.isEmpty());
}

// Restored into a project the list does not show, the task is not selected.
TEST_F(TrashWindowTest, ARestoredTaskOutsideTheShownProjectIsNotSelected)
{
    // The list now shows a new Home project, so the restored Milk is not among the listed rows.
    state.CurrentProjectId = InsertProject(path, "Home");
    Open({ChooseTrashRow(1), ClickRestore(), CloseTrash()});

    EXPECT_EQ(TaskTitles(), QStringList{"Milk"});
    EXPECT_EQ(state.TaskRowIds, QList<qint64>());
    EXPECT_EQ(desktop.mainWindow.taskList.selectedRow, -1);
}

TEST_F(TrashWindowTest, ARestoreIntoAFullProjectIsRefusedWithTheReason)
{
    // Adds 1024 filler tasks to project 1 by counting from 1 to 1024. That matches the count the
    // refusal message gives for a full project.
    RunStatement(path,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1024) "
                 "INSERT INTO tasks (project_id, task) SELECT 1, 'Filler' FROM n");

    Open({ChooseTrashRow(1), ClickRestore(), ExpectTitles({"Scan", "Milk"}), CloseTrash()});

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{{"Task Limit Reached!",
                                    "“Milk” was not restored: the project “Default Project” already contains 1024 "
                                    "tasks.\nPlease delete some existing Tasks before restoring more.\n",
                                    MessageKind::Notice, false}}));
    // A refused restore leaves Milk in the trash, as the titles checked above still show it.
    EXPECT_FALSE(TaskTitles().contains("Milk"));
}

// One answer to a confirmation and the trash titles expected after it.
struct AnswerCase {
    const char* name;
    MessageAnswer answer;
    QStringList trashAfter;
};

class TrashQuestionTest : public TrashWindowTest, public ::testing::WithParamInterface<AnswerCase> { };

TEST_P(TrashQuestionTest, DeleteForeverAsksFirst)
{
    desktop.answers = {GetParam().answer};
    Open({ChooseTrashRow(1), ClickDeleteForever(), ExpectTitles(GetParam().trashAfter), CloseTrash()});

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{
                  {"Confirmation", "Delete “Milk” forever? This cannot be undone.", MessageKind::Question, false}}));
    // Either answer leaves the tasks table empty: Yes removes Milk for good, and No leaves it in
    // the trash.
    EXPECT_EQ(TaskTitles(), QStringList());
}

TEST_P(TrashQuestionTest, EmptyTrashAsksFirst)
{
    desktop.answers = {GetParam().answer};
    const bool emptied = GetParam().answer == MessageAnswer::Yes;
    Open({
        ClickEmptyTrash(),
        OnTrash([&](ScriptedTrash& trash) {
            EXPECT_EQ(trash.rows.isEmpty(), emptied);
            EXPECT_EQ(trash.buttonsEnabled, !emptied);
            EXPECT_EQ(trash.summaryText == "The trash is empty.", emptied) << trash.summaryText.toStdString();
        }),
        CloseTrash(),
    });

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{{"Confirmation", "Delete all 2 tasks in the trash forever? This cannot be undone.",
                                    MessageKind::Question, false}}));
    // The journal's image table has two rows while both tasks are in the trash, and a Yes clears
    // them all.
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tandrel_journal_tasks_images"), QStringList{emptied ? "0" : "2"});
}

INSTANTIATE_TEST_SUITE_P(Answers, TrashQuestionTest,
                         ::testing::Values(AnswerCase{"No", MessageAnswer::No, {"Scan", "Milk"}},
                                           AnswerCase{"Yes", MessageAnswer::Yes, {"Scan"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SummaryCase {
    const char* name;
    TrashSize size;
    const char* text;
};

class TrashSummaryTextTest : public ::testing::TestWithParam<SummaryCase> { };

TEST_P(TrashSummaryTextTest, SaysHowManyTasksAndHowMuchSpace)
{
    // Keeps the current default locale so it can be put back. The summary's digit grouping follows
    // the default locale, for example 1234 becoming "1,234" in US English.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TrashSummaryText(GetParam().size), GetParam().text);
    // A failed EXPECT does not return, so the default locale is always put back for later tests.
    QLocale::setDefault(previous);
}

// 2,500,000 bytes prints as 2.5 MB, so the units step by a thousand: by 1024 it would be about
// 2.38.
INSTANTIATE_TEST_SUITE_P(Sizes, TrashSummaryTextTest,
                         ::testing::Values(SummaryCase{"Empty", {0, 0}, "The trash is empty."},
                                           SummaryCase{"OneTask", {1, 512}, "1 deleted task, taking 512 bytes"},
                                           SummaryCase{
                                               "ManyTasks", {1234, 2'500'000}, "1,234 deleted tasks, taking 2.5 MB"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
