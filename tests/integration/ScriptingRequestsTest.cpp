/*
 * Checks the scripting entry points from the four-character request code down to the reply.
 * ScriptingRequestForCode turns a code into an optional request, and ReadScriptingReply answers a
 * request from a task database file. ScriptingHandler joins the two and runs the callbacks it was
 * built with for adding a task, showing the window and passing on start requests. Each reply test
 * gets its own twelve-row database in which every row sits on one edge of a selection rule, so
 * each expected count and list below can be traced to named rows.
 */
#include "integration/ScriptingHandler.h"
#include "integration/ScriptingRequests.h"

#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// One code and the request it must map to, or nullopt where the code must be rejected; name
// becomes the test's name suffix.
struct CodeCase {
    const char* name;
    QString code;
    std::optional<ScriptingRequest> request;
};

class CodeTest : public ::testing::TestWithParam<CodeCase> { };

TEST_P(CodeTest, ReadsFourCharactersPaddedWithSpaces)
{
    // Only the first four characters decide, so "TskDone" reads as TskD. "Cnt" is padded to four
    // characters and then matches no code. Matching is case-sensitive, and a leading space or a
    // non-Latin fourth character makes the code fail.
    EXPECT_EQ(ScriptingRequestForCode(GetParam().code), GetParam().request);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, CodeTest,
    ::testing::Values(CodeCase{"Cnt1", "Cnt1", ScriptingRequest::CountTasks},
                      CodeCase{"AddL", "AddL", ScriptingRequest::AddTask},
                      CodeCase{"Exp1", "Exp1", ScriptingRequest::CountDueTasks},
                      CodeCase{"LstL", "LstL", ScriptingRequest::ListTasks},
                      CodeCase{"ExL1", "ExL1", ScriptingRequest::ListDueTasks},
                      CodeCase{"TskC", "TskC", ScriptingRequest::CountFinishedTasks},
                      CodeCase{"TskA", "TskA", ScriptingRequest::ListUnfinishedTasks},
                      CodeCase{"TskD", "TskD", ScriptingRequest::ListFinishedTasks},
                      CodeCase{"CharactersAfterTheFourthUnused", "TskDone", ScriptingRequest::ListFinishedTasks},
                      CodeCase{"TenThousandCharacters", "LstL" + QString(9996, u'z'), ScriptingRequest::ListTasks},
                      CodeCase{"TenThousandUnknown", QString(10000, u'x'), std::nullopt},
                      CodeCase{"ShortPaddedNotMatching", "Cnt", std::nullopt}, CodeCase{"Empty", "", std::nullopt},
                      CodeCase{"LetterCaseCounts", "cnt1", std::nullopt},
                      CodeCase{"LeadingSpace", " Cnt1", std::nullopt}, CodeCase{"Unknown", "Cnt2", std::nullopt},
                      CodeCase{"NotLatin", QString::fromUtf8("Cnt\xE2\x82\x81"), std::nullopt}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

struct ReplyCase {
    const char* name;
    ScriptingRequest request;
    ScriptingReply reply;
};

// One database with every selection rule's edge: NULL and padded statuses,
// titles empty, NULL, only spaces or with spaces around, due dates on both
// sides of the seven-day limit (SQLite's UTC day).
class ReplyTest : public ::testing::TestWithParam<ReplyCase> {
protected:
    ReplyTest()
    {
        MakeTaskDatabase(folders.DatabaseFile());
        // Asks SQLite itself for today shifted by offset, so the due dates use the same UTC day
        // the selection queries compare against. For example, "+7 day" is the last day inside the
        // limit and "+8 day" the first day outside it.
        auto day = [this](const char* offset) {
            return FirstColumn(folders.DatabaseFile(), std::string("SELECT DATE('now', '") + offset + "')").value(0);
        };
        const TaskFixture tasks[] = {
            TaskFixture{.task = "Alpha", .status = "Active", .dueDate = "2038-01-01"},
            TaskFixture{.task = "beta", .status = "Completed", .dueDate = day("-1 day")},
            TaskFixture{.task = "   ", .status = "Active", .dueDate = "2038-01-01"},
            TaskFixture{.task = "", .status = "Active", .dueDate = day("-1 day")},
            TaskFixture{.task = "No status", .status = std::nullopt, .dueDate = day("-1 day")},
            TaskFixture{.task = "Padded done", .status = " Done ", .dueDate = "2038-01-01"},
            TaskFixture{.task = "  Gamma  ", .status = "Active", .dueDate = day("+0 day")},
            TaskFixture{.task = std::nullopt, .status = "Active", .dueDate = "2038-01-01"},
            TaskFixture{.task = "Due soon", .status = "ACTIVE", .dueDate = day("+7 day")},
            TaskFixture{.task = "Later", .status = "Active", .dueDate = day("+8 day")},
            TaskFixture{.task = "Undated", .status = "Active", .dueDate = ""},
            TaskFixture{.task = "Finished caps", .status = "FINISHED", .dueDate = day("+1 day")},
        };
        for (const TaskFixture& task : tasks)
            InsertTask(folders.DatabaseFile(), task);
    }

    UserFolders folders;
};

TEST_P(ReplyTest, AnswersFromTheDatabaseByTheSelectionRules)
{
    EXPECT_EQ(ReadScriptingReply(folders.DatabaseFile(), GetParam().request), GetParam().reply);
}

// Tracing the rows for CountDueTasks: the empty title (overdue), Gamma (today) and Due soon (day
// +7, status ACTIVE) count, while Later (+8), beta and Finished caps do not. ListTasks drops only
// the empty and NULL titles and keeps the others untrimmed, in case-insensitive order with leading
// spaces first. ListUnfinishedTasks trims titles, drops "   " and keeps the NULL-status row.
// ListFinishedTasks includes " Done ", but CountFinishedTasks counts only beta and Finished caps.
INSTANTIATE_TEST_SUITE_P(
    Requests, ReplyTest,
    ::testing::Values(ReplyCase{"CountTasks", ScriptingRequest::CountTasks, qint32(12)},
                      // The empty title counts; NULL, padded and finished statuses do not.
                      ReplyCase{"CountDueTasks", ScriptingRequest::CountDueTasks, qint32(3)},
                      ReplyCase{"CountFinishedTasks", ScriptingRequest::CountFinishedTasks, qint32(2)},
                      ReplyCase{"ListTasks", ScriptingRequest::ListTasks,
                                QStringList{"   ", "  Gamma  ", "Alpha", "beta", "Due soon", "Finished caps", "Later",
                                            "No status", "Padded done", "Undated"}},
                      ReplyCase{"ListDueTasks", ScriptingRequest::ListDueTasks, QStringList{"  Gamma  ", "Due soon"}},
                      ReplyCase{"ListUnfinishedTasks", ScriptingRequest::ListUnfinishedTasks,
                                QStringList{"Gamma", "Alpha", "Due soon", "Later", "No status", "Undated"}},
                      ReplyCase{"ListFinishedTasks", ScriptingRequest::ListFinishedTasks,
                                QStringList{"beta", "Finished caps", "Padded done"}},
                      ReplyCase{"AddTaskReadsNothing", ScriptingRequest::AddTask, qint32(1)}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// No database file is made here, so DatabaseFile() names a file that does not exist. Every read
// request must then fall back to zero or an empty list.
TEST(ScriptingRequestsTest, WithoutADatabaseCountsAreZeroAndListsEmpty)
{
    UserFolders folders;
    const QString missing = folders.DatabaseFile();
    for (ScriptingRequest request :
         {ScriptingRequest::CountTasks, ScriptingRequest::CountDueTasks, ScriptingRequest::CountFinishedTasks})
        EXPECT_EQ(ReadScriptingReply(missing, request), ScriptingReply(qint32(0)));
    for (ScriptingRequest request : {ScriptingRequest::ListTasks, ScriptingRequest::ListDueTasks,
                                     ScriptingRequest::ListUnfinishedTasks, ScriptingRequest::ListFinishedTasks})
        EXPECT_EQ(ReadScriptingReply(missing, request), ScriptingReply(QStringList{}));
}

TEST(ScriptingRequestsTest, AFailingQueryAnswersZeroAndNoTitles)
{
    UserFolders folders;
    // The data folder has to exist before a database can be made in it. The file then holds only a
    // table the queries do not read, so each query fails.
    QDir().mkpath(folders.DataFolder());
    MakeDatabase(folders.DatabaseFile(), {"CREATE TABLE unrelated (x)"});
    EXPECT_EQ(ReadScriptingReply(folders.DatabaseFile(), ScriptingRequest::CountTasks), ScriptingReply(qint32(0)));
    EXPECT_EQ(ReadScriptingReply(folders.DatabaseFile(), ScriptingRequest::ListTasks), ScriptingReply(QStringList{}));
}

class HandlerTest : public ::testing::Test {
protected:
    HandlerTest() { MakeTaskDatabase(folders.DatabaseFile()); }

    UserFolders folders;
    // databasePath is declared after folders so it reads an already built folder set. handler is
    // declared last so the counters and the vector its callbacks touch exist before it does.
    QString databasePath = folders.DatabaseFile();
    int addTaskRuns = 0;
    int showWindowRuns = 0;
    std::vector<StartRequest> startRequests;
    // The first three callbacks count add runs, count show runs and record start requests, so the
    // tests can see which ones a call reached.
    ScriptingHandler handler{databasePath, [this] { ++addTaskRuns; }, [this] { ++showWindowRuns; },
                             [this](StartRequest request) { startRequests.push_back(request); }, [] { return false; }};
};

TEST_F(HandlerTest, AddTaskRunsTheCommandAndAnswersOneWhateverItDid)
{
    EXPECT_EQ(handler.RequestReceived("AddL"), ScriptingReply(qint32(1)));
    EXPECT_EQ(addTaskRuns, 1);
    // The add callback writes nothing, so the count stays zero. The reply of 1 comes from running
    // the command, not from a row that was added.
    EXPECT_EQ(handler.RequestReceived("Cnt1"), ScriptingReply(qint32(0))) << "the stand-in command added nothing";
    EXPECT_EQ(addTaskRuns, 1);
}

TEST_F(HandlerTest, UnknownCodesAnswerMinusOneAndTouchNothing)
{
    // An empty code, a short one, a wrong-case one and a 10000-character one must all answer -1.
    // Only the first eight characters go into the failure message.
    for (const QString& code : {QString(), QString("Add"), QString("addl"), QString(10000, u'A')})
        EXPECT_EQ(handler.RequestReceived(code), ScriptingReply(qint32(-1))) << code.left(8).toStdString();
    EXPECT_EQ(addTaskRuns, 0);
    EXPECT_EQ(showWindowRuns, 0);
    EXPECT_TRUE(startRequests.empty());
}

TEST_F(HandlerTest, OnlyTheAddChangesTheTasks)
{
    EXPECT_TRUE(handler.RequestChangesTasks("AddL"));
    EXPECT_TRUE(handler.RequestChangesTasks("AddLater")) << "characters after the fourth are not used";
    for (const char* code : {"Cnt1", "Exp1", "LstL", "ExL1", "TskC", "TskA", "TskD", "addl", "Add", ""})
        EXPECT_FALSE(handler.RequestChangesTasks(code)) << code;
    // RequestChangesTasks only judges the code; no callback runs while it answers.
    EXPECT_EQ(addTaskRuns, 0);
}

TEST_F(HandlerTest, ReadsTheDatabaseItWasGiven)
{
    // The row is added after the handler was built, so the reply shows that the handler reads the
    // file when the request comes.
    InsertTask(databasePath, TaskFixture{.task = "Only"});
    EXPECT_EQ(handler.RequestReceived("LstL"), ScriptingReply(QStringList{"Only"}));
    handler.ActivationRequested();
    EXPECT_EQ(showWindowRuns, 1);
}

TEST_F(HandlerTest, AnotherStartsRequestGoesToTheWindowAndNotToTheScriptingAdd)
{
    // Start requests reach the start callback in the order they were made and never run the add
    // callback.
    handler.StartRequested(StartRequest::NewTask);
    handler.StartRequested(StartRequest::ShowTodaysTasks);
    EXPECT_EQ(startRequests, (std::vector<StartRequest>{StartRequest::NewTask, StartRequest::ShowTodaysTasks}));
    EXPECT_EQ(addTaskRuns, 0) << "the action keeps the limit the scripting add does not";
    EXPECT_EQ(showWindowRuns, 0);
}

} // namespace
