// The scripting interface of the running program, through a real session bus.
#include "tests/process/ProgramProcess.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/BusSignalCounter.h"
#include "tests/support/RawBusMessage.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>

#include <vector>

using namespace tandrel::test;

namespace {

// Name, object path and interface together address every call and signal subscription below;
// NameOwned looks only at the name.
const QString Name = "com.kelvo.Tandrel";
const QString Path = "/com/kelvo/Tandrel";
const QString Interface = "com.kelvo.Tandrel.Scripting1";

// Start, bus, folders and program come from ProgramTest. These helpers add calls that address the
// program's scripting object.
class ScriptingBusTest : public ProgramTest {
protected:
    // Starts the program and waits until it answers on the bus.
    void StartAndWaitForTheName()
    {
        Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return NameOwned(); }, 30000)) << "the program never took its name";
    }

    // isServiceRegistered answers with a QDBusReply. An error reply gives a default bool, false,
    // so a wait on this just keeps polling.
    bool NameOwned() const { return bus.Connection().interface()->isServiceRegistered(Name).value(); }

    // The arguments are set exactly as given, with no type checks, so a test can send wrong types
    // and wrong counts.
    static QDBusMessage MethodCall(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(Name, Path, Interface, method);
        call.setArguments(arguments);
        return call;
    }

    QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) const
    {
        // A failed call or a 25-second timeout does not throw. It comes back as an ErrorMessage
        // reply, which callers check by type.
        return bus.Connection().call(MethodCall(method, arguments), QDBus::Block, 25000);
    }

    // The reply to Request, as the variant's content: an int or a QStringList.
    QVariant Request(const QString& code) const
    {
        // The code goes out as the single argument of Request, so a QString becomes the bus type
        // "s".
        const QDBusMessage reply = Call("Request", {code});
        // These are EXPECTs, not ASSERTs, so that one bad case in a loop still lets the remaining
        // cases run.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.signature(), "v");
        // An error reply carries no arguments or just a text. This guard keeps at(0) in range and
        // returns an invalid QVariant, which then fails the callers' comparisons.
        if (reply.arguments().size() != 1)
            return {};
        // The reply's single argument arrives wrapped as a QDBusVariant. This unwraps it to the
        // inner int or QStringList, so callers compare plain values.
        return qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant();
    }

    // Each fixture is written straight into the database file, in the order given.
    void Fill(const std::vector<TaskFixture>& tasks) const
    {
        for (const TaskFixture& task : tasks)
            InsertTask(folders.DatabaseFile(), task);
    }
};

// The date comes from SQLite's own DATE('now', offset), as a YYYY-MM-DD text. For example, "-1
// day" gives yesterday's date. value(0) yields an empty string if the query returns no row.
QString Day(const QString& databasePath, const char* offset)
{
    return FirstColumn(databasePath, std::string("SELECT DATE('now', '") + offset + "')").value(0);
}

// The reply holds both the expected value and, through its metaType, the expected bus type.
// namedMethod is the no-argument method that must give the same answer.
struct RequestCase {
    QString code;
    QString namedMethod; // empty for codes that name no request
    QVariant reply;
};

TEST_F(ScriptingBusTest, EveryCodeGetsItsReplyTypeAndTheSelectionRules)
{
    MakeTaskDatabase(folders.DatabaseFile());
    // Yesterday is taken from the database's clock, so due-date comparisons in the program and
    // here use the same day.
    const QString yesterday = Day(folders.DatabaseFile(), "-1 day");
    Fill({{.task = "Alpha"},
          {.task = "   "},
          {.task = "", .dueDate = yesterday},
          {.task = "No status", .status = std::nullopt, .dueDate = yesterday},
          {.task = "Padded done", .status = " Done "},
          {.task = "Soon", .dueDate = Day(folders.DatabaseFile(), "+0 day")}});
    StartAndWaitForTheName();

    // Five titles stand for six tasks: the empty title is counted but never listed. The order is
    // sorted, with "   " first because a space sorts before letters.
    const QStringList allTitles{"   ", "Alpha", "No status", "Padded done", "Soon"};
    // Only the first four characters choose the request, so "Cnt1 and more" answers 6. Shorter
    // codes, other letter case, unknown codes and a 10000-character code each get the int -1.
    const RequestCase cases[] = {
        {"Cnt1", "CountTasks", 6},
        // The empty title is counted; the NULL status is not.
        {"Exp1", "CountDueTasks", 2},
        // " Done " is not an exact finished word.
        {"TskC", "CountFinishedTasks", 0},
        {"LstL", "ListTasks", allTitles},
        {"ExL1", "ListDueTasks", QStringList{"Soon"}},
        {"TskA", "ListUnfinishedTasks", QStringList{"Alpha", "No status", "Soon"}},
        {"TskD", "ListFinishedTasks", QStringList{"Padded done"}},
        {"LstL" + QString(9996, u'z'), "", allTitles},
        {"Cnt1 and more", "", 6},
        {QString(10000, u'x'), "", -1},
        {"Cnt", "", -1},
        {"C", "", -1},
        {"", "", -1},
        {"cnt1", "", -1},
        {"Cnt2", "", -1},
        // A lone surrogate is no text; it reaches the program as a replacement character.
        {QString(QChar(0xD800)) + "nt1", "", -1},
    };
    for (const RequestCase& item : cases) {
        // Only the first 12 characters go into the trace, which keeps failure output readable for
        // the 10000-character codes.
        SCOPED_TRACE(item.code.left(12).toStdString());
        const QVariant reply = Request(item.code);
        // The type is checked on its own, so a reply with the right content but the wrong type
        // still fails.
        EXPECT_EQ(reply.metaType(), item.reply.metaType()) << "an i or an as, as the request gives";
        EXPECT_EQ(reply, item.reply);
        // Codes that name no request have only the Request route to check.
        if (item.namedMethod.isEmpty())
            continue;
        const QDBusMessage named = Call(item.namedMethod);
        // The expected signature follows the expected reply: "i" for an int, "as" for a string
        // list.
        EXPECT_EQ(named.signature(), item.reply.metaType().id() == QMetaType::Int ? "i" : "as");
        EXPECT_EQ(named.arguments().value(0), item.reply);
    }
}

TEST_F(ScriptingBusTest, AddTaskCountsOneMoreAndAnnouncesTheChange)
{
    StartAndWaitForTheName();
    // The subscription is made before any change, so the counter starts at zero and counts only
    // this test's signals.
    BusSignalCounter tasksChanged(bus.Connection(), Name, Path, Interface, "TasksChanged");
    ASSERT_TRUE(tasksChanged.subscribed);

    // No database was made before Start, so the program makes its own and it starts empty.
    EXPECT_EQ(Request("Cnt1"), QVariant(0)) << "the first start makes an empty database";
    EXPECT_EQ(Request("LstL"), QVariant(QStringList{}));
    // The 200 ms wait gives a stray TasksChanged time to arrive before the count is checked.
    QTest::qWait(200);
    EXPECT_EQ(tasksChanged.count, 0) << "reading changes nothing";

    EXPECT_EQ(Request("AddL"), QVariant(1));
    // The signal is asynchronous to the reply, so the test waits for it rather than checking at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tasksChanged.count == 1; }, 10000));
    EXPECT_EQ(Request("Cnt1"), QVariant(1));
    EXPECT_EQ(Request("LstL"), QVariant(QStringList{"New Task 1"}));

    // The reply is 1 again for the second task, so it is not the new task count.
    EXPECT_EQ(Call("AddTask").arguments().value(0), QVariant(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tasksChanged.count == 2; }, 10000));
    EXPECT_EQ(Request("Cnt1"), QVariant(2));
}

struct BadCall {
    const char* name;
    QString method;
    QVariantList arguments;
};

TEST_F(ScriptingBusTest, WrongArgumentsGetAnErrorAndTheProgramGoesOn)
{
    StartAndWaitForTheName();
    // Each entry breaks the call in one way: wrong argument type, too few or too many arguments,
    // an argument to a method that takes none, or an unknown method name.
    const BadCall calls[] = {
        {"integer code", "Request", {42}},
        {"no code", "Request", {}},
        {"two codes", "Request", {"Cnt1", "Cnt1"}},
        {"bytes for a code", "Request", {QByteArray("Cnt1\xff\xfe")}},
        {"argument to a named request", "CountTasks", {"Cnt1"}},
        {"unknown method", "Cnt1", {}},
    };
    for (const BadCall& bad : calls) {
        SCOPED_TRACE(bad.name);
        const QDBusMessage reply = Call(bad.method, bad.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        EXPECT_FALSE(reply.errorName().isEmpty());
    }
    // After every refusal the program still answers, and the count stays 0, so no bad call added a
    // task.
    EXPECT_EQ(Request("Cnt1"), QVariant(0));
}

TEST_F(ScriptingBusTest, InvalidUtf8GetsNoAnswerButAnEndAndTheProgramGoesOn)
{
    StartAndWaitForTheName();
    // Sent as raw bytes, as a faulty client could: the bus checks every
    // string before it passes a message on, so this one never reaches the program.
    for (const QByteArray& code : {QByteArray("Cnt\xff"), QByteArray("\xc3\x28nt1"), QByteArray("Cnt1\xed\xa0\x80")}) {
        EXPECT_EQ(SendRawStringCall(bus.Address(), Name, Path, Interface, "Request", code),
                  RawCallOutcome::Disconnected);
    }
    // The same route answers a valid code, so the refusal above is the bus's and not the sender's.
    EXPECT_EQ(SendRawStringCall(bus.Address(), Name, Path, Interface, "Request", "Cnt1"), RawCallOutcome::Answered);
    // The program still answers over the normal connection, and its process keeps running after
    // the dropped raw connections.
    EXPECT_EQ(Request("Cnt1"), QVariant(0));
    EXPECT_EQ(program.state(), QProcess::Running);
}

TEST_F(ScriptingBusTest, AThousandCallsInARowAreEachAnswered)
{
    MakeTaskDatabase(folders.DatabaseFile());
    InsertTask(folders.DatabaseFile(), TaskFixture{.task = "Only"});
    StartAndWaitForTheName();
    QDBusConnection connection = bus.Connection();
    std::vector<QDBusPendingCall> pending;
    // All 1000 calls are sent before any is awaited, so they are in flight together. Even-numbered
    // calls send LstL and odd-numbered calls send Cnt1.
    for (int call = 0; call < 1000; ++call)
        pending.push_back(connection.asyncCall(MethodCall("Request", {call % 2 ? "Cnt1" : "LstL"})));
    int answered = 0;
    for (int call = 0; call < 1000; ++call) {
        pending[call].waitForFinished();
        const QDBusMessage reply = pending[call].reply();
        const QVariant value
            = reply.arguments().isEmpty() ? QVariant() : qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant();
        // The comparison adds 0 or 1. Call 0 must give {"Only"} and call 1 must give 1.
        answered += value == (call % 2 ? QVariant(1) : QVariant(QStringList{"Only"}));
    }
    EXPECT_EQ(answered, 1000);
    // The calls were all reads, so the task list is unchanged afterwards.
    EXPECT_EQ(Request("TskA"), QVariant(QStringList{"Only"}));
}

TEST_F(ScriptingBusTest, IntrospectionNamesEveryRequestWithItsReplyType)
{
    StartAndWaitForTheName();
    const QDBusMessage reply = bus.Connection().call(
        QDBusMessage::createMethodCall(Name, Path, "org.freedesktop.DBus.Introspectable", "Introspect"));
    // The whole introspection XML is taken as one string and searched below.
    const QString xml = reply.arguments().value(0).toString();
    // Each snippet must appear verbatim, including the six-space indentation of arg lines and the
    // order of Request's out argument before its in argument.
    const char* expected[] = {
        R"(<method name="Request">
      <arg type="v" direction="out"/>
      <arg name="code" type="s" direction="in"/>)",
        R"(<method name="CountTasks">
      <arg type="i" direction="out"/>)",
        R"(<method name="AddTask">
      <arg type="i" direction="out"/>)",
        R"(<method name="CountDueTasks">
      <arg type="i" direction="out"/>)",
        R"(<method name="ListTasks">
      <arg type="as" direction="out"/>)",
        R"(<method name="ListDueTasks">
      <arg type="as" direction="out"/>)",
        R"(<method name="CountFinishedTasks">
      <arg type="i" direction="out"/>)",
        R"(<method name="ListUnfinishedTasks">
      <arg type="as" direction="out"/>)",
        R"(<method name="ListFinishedTasks">
      <arg type="as" direction="out"/>)",
        R"(<method name="Activate">)",
        R"(<method name="NewTask">)",
        R"(<method name="ShowTodaysTasks">)",
        R"(<signal name="TasksChanged">)",
    };
    for (const char* element : expected)
        EXPECT_TRUE(xml.contains(QLatin1String(element))) << element << "\nin\n" << xml.toStdString();
}

TEST_F(ScriptingBusTest, ASecondStartLeavesWithStatusZeroAndTheFirstGoesOn)
{
    MakeTaskDatabase(folders.DatabaseFile());
    InsertTask(folders.DatabaseFile(), TaskFixture{.task = "Only"});
    StartAndWaitForTheName();

    // The second copy is started the same way as the first and must hand over to the running copy
    // and leave, not stay up.
    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(30000)) << "the second start opened a window of its own";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    // The first copy keeps its database, which still holds the one task.
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_EQ(Request("Cnt1"), QVariant(1));
    SendAndExpectCleanExit(SIGTERM);
    // The bus name is released once the program has exited cleanly.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !NameOwned(); }, 10000)) << "the name goes with the program";
}

struct StartActionCase {
    const char* argument;
    int tasksAdded;
};

TEST_F(ScriptingBusTest, ADesktopActionReachesTheRunningCopyAndItsStartLeavesWithStatusZero)
{
    MakeTaskDatabase(folders.DatabaseFile());
    InsertTask(folders.DatabaseFile(), TaskFixture{.task = "Only"});
    StartAndWaitForTheName();
    BusSignalCounter tasksChanged(bus.Connection(), Name, Path, Interface, "TasksChanged");
    ASSERT_TRUE(tasksChanged.subscribed);

    // Today's tasks are looked at through the window; here, that they add nothing.
    const StartActionCase cases[] = {{"--new-task", 1}, {"--todays-tasks", 0}, {"--new-task", 1}};
    // The count starts at 1 for the "Only" task inserted above.
    int tasks = 1;
    for (const StartActionCase& item : cases) {
        SCOPED_TRACE(item.argument);
        QProcess second;
        Start(second, 1920, 1080, {item.argument});
        ASSERT_TRUE(second.waitForFinished(30000)) << "the second start opened a window of its own";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        tasks += item.tasksAdded;
        // The second start has left once the running copy took the request; carrying it out follows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return tasksChanged.count == tasks - 1; }, 10000));
        EXPECT_EQ(Request("Cnt1"), QVariant(tasks));
    }
    EXPECT_EQ(program.state(), QProcess::Running);
    // New titles are numbered in order and listed sorted with "Only".
    EXPECT_EQ(Request("LstL"), QVariant(QStringList{"New Task 1", "New Task 2", "Only"}));
    SendAndExpectCleanExit(SIGTERM);
}

TEST_F(ScriptingBusTest, ANewTaskStartWithNoCopyRunningOpensTheWindowWithTheTask)
{
    // No database was made beforehand. The program makes one and holds only the task that
    // --new-task adds.
    Start(program, 1920, 1080, {"--new-task"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return NameOwned(); }, 30000)) << "the program never took its name";
    EXPECT_EQ(Request("LstL"), QVariant(QStringList{"New Task 1"}));
    SendAndExpectCleanExit(SIGTERM);
}

} // namespace
