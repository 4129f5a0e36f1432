// The scripting object on the session bus: reads answered at once, an add
// held while a modal window is open, a command runs or another add runs, another start's
// requests answered at once and carried out in turn, and answers under any
// load.
#include "platform/desktop/ScriptingBus.h"
#include "platform/desktop/ScriptingBusObject.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QtPrinting.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDialog>
#include <QThread>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

using namespace tandrel;

namespace {

// Records the requests by their first four characters, and another start's
// by the name of its method; 'AddL' runs
// whileAdding meanwhile, as the new-task command runs a nested event loop
// while it shows an alert.
class RecordingEvents : public ScriptingEvents {
public:
    // The first four characters are appended before anything else, so served shows the order in
    // which the service delivered calls. A change that arrives while another is still running sets
    // addedInsideAnAdd. A read is answered with the number of entries in served so far, so the
    // third call served answers 3. LstL is the exception and gets a one-title list.
    ScriptingReply RequestReceived(const QString& code) override
    {
        served.append(code.left(4));
        if (RequestChangesTasks(code)) {
            addedInsideAnAdd = addedInsideAnAdd || adding;
            adding = true;
            if (whileAdding)
                std::exchange(whileAdding, nullptr)();
            adding = false;
        }
        return served.last() == "LstL" ? ScriptingReply(QStringList{"Title"}) : ScriptingReply(qint32(served.size()));
    }
    // Characters after the fourth are not used.
    bool RequestChangesTasks(const QString& code) const override { return code.left(4) == "AddL"; }
    // Tests set this flag to make the service hold changes as if a command were running.
    bool CommandRunning() const override { return commandRunning; }
    void ActivationRequested() override { ++activations; }
    // Start requests are logged by their whole name, not four characters. The activation that
    // comes with them is counted in ActivationRequested.
    void StartRequested(StartRequest request) override
    {
        served.append(request == StartRequest::NewTask ? "NewTask" : "ShowTodaysTasks");
    }

    QStringList served;
    std::function<void()> whileAdding;
    // True only while a change is inside RequestReceived; the next change reads it to detect
    // nesting.
    bool adding = false;
    bool addedInsideAnAdd = false;
    int activations = 0;
    bool commandRunning = false;
};

class ScriptingBusObjectTest : public ::testing::Test {
protected:
    // A null service means the bus name was not obtained, so every test asserts on it first.
    ScriptingBusObjectTest() { service = PublishScriptingOnBus(bus.Connection("program"), events); }

    // The call is sent asynchronously from the client connection, so the test's own event loop
    // keeps running and can poll which calls have finished.
    QDBusPendingCall Send(const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage call
            = QDBusMessage::createMethodCall(ScriptingBusName, ScriptingObjectPath, ScriptingInterfaceName, method);
        call.setArguments(arguments);
        return client.asyncCall(call);
    }

    // Publishes the interface anew, with every caller taken to stop waiting at once.
    void PublishForCallersWhoDoNotWait()
    {
        // The old service is reset first so that it frees the bus name; a second publication while
        // the name is held returns null, as TheNameIsTakenOnceAndFreedWithTheService shows.
        service.reset();
        service = PublishScriptingOnBus(bus.Connection("program"), events, std::chrono::milliseconds(0));
    }

    // A modal window, open until it goes out of scope or is closed.
    static std::unique_ptr<QDialog> OpenModalWindow()
    {
        auto dialog = std::make_unique<QDialog>();
        dialog->setModal(true);
        dialog->show();
        return dialog;
    }

    // Replies typed "v" are unwrapped from QDBusVariant, so tests compare plain values whether the
    // reply was "v", "i" or "as".
    static QVariant Value(const QDBusPendingCall& call)
    {
        const QVariant first = call.reply().arguments().value(0);
        return first.canConvert<QDBusVariant>() ? qvariant_cast<QDBusVariant>(first).variant() : first;
    }

    test::PrivateSessionBus bus;
    RecordingEvents events;
    std::unique_ptr<ScriptingService> service;
    // Another program's connection.
    QDBusConnection client = bus.Connection("client");
};

TEST_F(ScriptingBusObjectTest, OnlyAnAddWaitsWhileAModalWindowIsOpen)
{
    ASSERT_TRUE(service);
    const std::unique_ptr<QDialog> dialog = OpenModalWindow();
    // "AddL" is the change in RecordingEvents, "Cnt1" is a read, and the ListTasks method is
    // logged as LstL.
    QDBusPendingCall add = Send("Request", {"AddL"});
    QDBusPendingCall count = Send("Request", {"Cnt1"});
    QDBusPendingCall titles = Send("ListTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.isFinished() && titles.isFinished(); }, 5000))
        << "reading changes nothing, so it need not wait";
    EXPECT_FALSE(add.isFinished());
    EXPECT_EQ(events.served, (QStringList{"Cnt1", "LstL"}));

    dialog->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return add.isFinished(); }, 5000));
    EXPECT_EQ(events.served, (QStringList{"Cnt1", "LstL", "AddL"}));
    // Request answers with a variant, while ListTasks answers with a typed string array.
    EXPECT_EQ(Value(count), QVariant(1));
    EXPECT_EQ(count.reply().signature(), "v");
    EXPECT_EQ(Value(titles), QVariant(QStringList{"Title"}));
    EXPECT_EQ(titles.reply().signature(), "as");
    // The add was served third, after the two reads, so it answers 3.
    EXPECT_EQ(Value(add), QVariant(3));
}

// A command waiting for the database keeps the event loop running; a change
// carried out meanwhile would run inside it.
TEST_F(ScriptingBusObjectTest, ChangesWaitWhileACommandRunsButReadsDoNot)
{
    ASSERT_TRUE(service);
    events.commandRunning = true;
    // The AddTask method is delivered as an AddL request, and CountTasks as Cnt1.
    QDBusPendingCall add = Send("AddTask");
    QDBusPendingCall newTask = Send("NewTask");
    QDBusPendingCall count = Send("CountTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.isFinished() && newTask.isFinished(); }, 5000))
        << "reading changes nothing, and another start's caller is answered at once";
    EXPECT_FALSE(add.isFinished());
    // NewTask is answered at once, but carrying it out waits in line behind the held add, so only
    // the read has been served.
    EXPECT_EQ(events.served, QStringList{"Cnt1"}) << "the calls that came before the read were held";

    events.commandRunning = false;
    // NewTask is carried out after the add, so the test waits until three entries are logged, not
    // just for the add's reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return add.isFinished() && events.served.size() == 3; }, 5000));
    EXPECT_FALSE(add.isError());
    EXPECT_EQ(events.served, (QStringList{"Cnt1", "AddL", "NewTask"})) << "in the order they came";
}

TEST_F(ScriptingBusObjectTest, AnAddDuringAnotherWaitsForItButAReadDoesNot)
{
    ASSERT_TRUE(service);
    QDBusPendingCall first = Send("AddTask");
    QDBusPendingCall second = Send("AddTask");
    QDBusPendingCall count = Send("CountTasks");
    // This runs inside the first add and waits for the read there. The event loop runs meanwhile,
    // so the second add would be delivered inside the first one if it were not held back.
    events.whileAdding = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return count.isFinished(); }, 5000)); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished() && count.isFinished(); }, 5000));

    EXPECT_FALSE(events.addedInsideAnAdd) << "an add was carried out inside another";
    // The read is answered during the first add; the second add comes only after the first one
    // ends.
    EXPECT_EQ(events.served, (QStringList{"AddL", "Cnt1", "AddL"}));
    // The read was the second call served and answers 2 as a plain int; the second add was third.
    EXPECT_EQ(Value(count), QVariant(2));
    EXPECT_EQ(count.reply().signature(), "i");
    EXPECT_EQ(Value(second), QVariant(3));
}

TEST_F(ScriptingBusObjectTest, AHeldAddWhoseCallerHasStoppedWaitingIsNotCarriedOut)
{
    // Every caller is taken to stop waiting at once.
    PublishForCallersWhoDoNotWait();
    ASSERT_TRUE(service);
    const std::unique_ptr<QDialog> dialog = OpenModalWindow();
    // The caller counts as gone at once, so this add, held by the window, must end in Timeout and
    // never be served.
    QDBusPendingCall held = Send("AddTask");
    QDBusPendingCall count = Send("CountTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.isFinished(); }, 5000));
    dialog->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.isFinished(); }, 5000));
    EXPECT_TRUE(held.isError());
    EXPECT_EQ(held.error().type(), QDBusError::Timeout);

    // With no window open this add is not held, so it is carried out even though callers count as
    // gone at once.
    QDBusPendingCall direct = Send("AddTask");
    ASSERT_TRUE(QTest::qWaitFor([&] { return direct.isFinished(); }, 5000));
    EXPECT_FALSE(direct.isError()) << "an add that did not wait is carried out";
    EXPECT_EQ(events.served, (QStringList{"Cnt1", "AddL"}));
}

TEST_F(ScriptingBusObjectTest, AddsHeldInGreatNumbersAreRefusedPastABoundAndReadsGoOn)
{
    ASSERT_TRUE(service);
    const std::unique_ptr<QDialog> dialog = OpenModalWindow();
    QString code = QStringLiteral("AddL");
    // Padding to MaxRequestCodeLength, the longest code accepted, makes each held add as large as
    // allowed. Past some bound, adds must be refused with LimitsExceeded while reads are still
    // answered.
    code.resize(MaxRequestCodeLength, u' ');
    std::vector<QDBusPendingCall> adds;
    for (int i = 0; i < 200; ++i)
        adds.push_back(Send("Request", {code}));
    QDBusPendingCall count = Send("CountTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.isFinished(); }, 30000)) << "the interface no longer answers";
    EXPECT_FALSE(count.isError());
    const auto refused = std::count_if(adds.begin(), adds.end(), [](const QDBusPendingCall& add) {
        return add.isFinished() && add.error().type() == QDBusError::LimitsExceeded;
    });
    EXPECT_GT(refused, 0);
    // Fewer than all 200 are refused, so some adds were held rather than turned away.
    EXPECT_LT(refused, 200);

    dialog->close();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(adds.begin(), adds.end(), [](const auto& add) { return add.isFinished(); }); },
        30000));
    // Refused adds are never carried out; every other add is carried out once the window closes.
    EXPECT_EQ(events.served.count("AddL"), 200 - refused) << "each add kept is carried out";
}

TEST_F(ScriptingBusObjectTest, AStartRequestShowsTheWindowAtOnceAndIsCarriedOutInItsTurn)
{
    struct StartCase {
        const char* method;
        QStringList served; // what the program carries out beyond showing its window
    };
    // Activate only brings the window forward; the other two also queue their start.
    const StartCase cases[] = {{"Activate", {}}, {"NewTask", {"NewTask"}}, {"ShowTodaysTasks", {"ShowTodaysTasks"}}};
    for (const StartCase& item : cases) {
        SCOPED_TRACE(item.method);
        events.served.clear();
        const int activationsBefore = events.activations;
        QDBusPendingCall call = Send(item.method);
        ASSERT_TRUE(QTest::qWaitFor([&] { return call.isFinished(); }, 5000));
        EXPECT_FALSE(call.isError()) << call.error().message().toStdString();
        // Each method brings the window forward exactly once.
        EXPECT_EQ(events.activations, activationsBefore + 1);
        EXPECT_EQ(events.served, item.served);
    }
}

TEST_F(ScriptingBusObjectTest, StartRequestsBehindAModalWindowWaitForItButNotTheirCaller)
{
    // Every scripting caller is taken to stop waiting at once; another start's caller has left already.
    PublishForCallersWhoDoNotWait();
    ASSERT_TRUE(service);
    const std::unique_ptr<QDialog> dialog = OpenModalWindow();
    QDBusPendingCall add = Send("AddTask");
    QDBusPendingCall newTask = Send("NewTask");
    QDBusPendingCall todaysTasks = Send("ShowTodaysTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return newTask.isFinished() && todaysTasks.isFinished(); }, 5000))
        << "the caller of another start is answered while the modal window is open";
    EXPECT_FALSE(newTask.isError());
    EXPECT_FALSE(todaysTasks.isError());
    // One activation each for NewTask and ShowTodaysTasks; AddTask adds none.
    EXPECT_EQ(events.activations, 2) << "the window comes to the front at once";
    EXPECT_TRUE(events.served.isEmpty());

    dialog->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return add.isFinished() && events.served.size() == 2; }, 5000));
    // The add's caller counts as gone, so it gets Timeout. The starts were already answered and
    // are still carried out after the window closes.
    EXPECT_EQ(add.error().type(), QDBusError::Timeout);
    EXPECT_EQ(events.served, (QStringList{"NewTask", "ShowTodaysTasks"})) << "in the order they came";
}

// Requests of one size sent all at once, with or without a modal window open
// meanwhile; a normal request afterwards must still get its answer.
struct Load {
    const char* name;
    int requests;
    qsizetype codeLength; // 'Cnt1' padded with spaces to this length
    bool modalWindowOpen;
};

// Gives gtest the case's name to print instead of a dump of the struct's bytes.
void PrintTo(const Load& load, std::ostream* out)
{
    *out << load.name;
}

// Inheriting the fixture gives each load a fresh bus and service.
class ScriptingUnderLoadTest : public ScriptingBusObjectTest, public ::testing::WithParamInterface<Load> { };

TEST_P(ScriptingUnderLoadTest, KeepsAnswering)
{
    ASSERT_TRUE(service);
    const Load load = GetParam();
    const std::unique_ptr<QDialog> dialog = load.modalWindowOpen ? OpenModalWindow() : nullptr;

    QString code = QStringLiteral("Cnt1");
    // A length of 4 leaves "Cnt1" as it is; MaxRequestCodeLength + 1 adds one character past the
    // limit.
    code.resize(load.codeLength, u' ');
    std::vector<QDBusPendingCall> calls;
    for (int i = 0; i < load.requests; ++i)
        calls.push_back(Send("Request", {code}));
    code.clear();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return std::all_of(calls.begin(), calls.end(), [](const auto& call) { return call.isFinished(); }); },
        120000))
        << "the requests were not all answered";
    // Codes at the limit are answered; one character over, every call must fail with
    // LimitsExceeded.
    const bool answerable = load.codeLength <= MaxRequestCodeLength;
    for (const QDBusPendingCall& call : calls) {
        ASSERT_EQ(call.isError(), !answerable) << call.error().message().toStdString();
        if (!answerable) {
            ASSERT_EQ(call.error().type(), QDBusError::LimitsExceeded);
        }
    }

    // After the load, the interface must still answer an ordinary read with an int.
    QDBusPendingCall normal = Send("CountTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return normal.isFinished(); }, 30000)) << "the interface no longer answers";
    EXPECT_FALSE(normal.isError()) << normal.error().message().toStdString();
    EXPECT_EQ(normal.reply().signature(), "i");
}

INSTANTIATE_TEST_SUITE_P(Loads, ScriptingUnderLoadTest,
                         ::testing::Values(Load{"ShortRequests", 200, 4, false},
                                           Load{"ShortRequestsBehindAModalWindow", 200, 4, true},
                                           Load{"RequestsAtTheLengthLimit", 20, MaxRequestCodeLength, true},
                                           Load{"RequestsOverTheLengthLimit", 20, MaxRequestCodeLength + 1, false},
                                           Load{"MegabyteRequests", 185, 1024 * 1024, false},
                                           Load{"MegabyteRequestsBehindAModalWindow", 185, 1024 * 1024, true},
                                           Load{"OneRequestOf64MiB", 1, 64 * 1024 * 1024, false}),
                         [](const ::testing::TestParamInfo<Load>& info) { return std::string(info.param.name); });

TEST_F(ScriptingBusObjectTest, TheNameIsTakenOnceAndFreedWithTheService)
{
    ASSERT_TRUE(service);
    RecordingEvents other;
    // A second publication from another connection gets null while this service holds the name.
    EXPECT_EQ(PublishScriptingOnBus(bus.Connection("other"), other), nullptr) << "a second copy does not get the name";

    QDBusPendingCall activate = Send("Activate");
    ASSERT_TRUE(QTest::qWaitFor([&] { return activate.isFinished(); }, 5000));
    EXPECT_EQ(events.activations, 1);

    // Destroying the service frees the name, so calls to it fail and a new publication succeeds.
    service.reset();
    QDBusPendingCall gone = Send("CountTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isFinished(); }, 5000));
    EXPECT_TRUE(gone.isError());
    EXPECT_TRUE(PublishScriptingOnBus(bus.Connection("other"), other)) << "the name is free again";
}

// A copy of an older version on the session bus: it knows only how to show its window.
class OlderCopy : public QDBusVirtualObject {
    Q_OBJECT
public:
    QString introspect(const QString&) const override { return {}; }
    // Activate gets an empty reply and is counted; anything else gets UnknownMethod. Returning
    // true marks every message as handled here.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() == QLatin1String("Activate")) {
            ++activations;
            connection.send(message.createReply());
        } else {
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method")));
        }
        return true;
    }

    // Atomic because it is increased on the copy's thread and read on the test's thread.
    std::atomic<int> activations{0};
};

TEST(ActivateRunningCopyTest, AnOlderCopyThatKnowsNoRequestStillShowsItsWindow)
{
    // A connection of its own lets this copy hold the name apart from the test's default
    // connection.
    QDBusConnection older = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("older copy"));
    ASSERT_TRUE(older.isConnected()) << "run the tests on a private session bus";
    // Another program answers on its own thread while this one waits for the answer.
    OlderCopy copy;
    QThread copysThread;
    copy.moveToThread(&copysThread);
    ASSERT_TRUE(older.registerVirtualObject(QLatin1String(ScriptingObjectPath), &copy));
    ASSERT_TRUE(older.registerService(QLatin1String(ScriptingBusName)));
    copysThread.start();

    // NewTask is unknown to this copy, yet the call must succeed with exactly one Activate.
    EXPECT_TRUE(ActivateRunningCopy(StartRequest::NewTask));
    EXPECT_EQ(copy.activations.load(), 1) << "asked for its window once the request was unknown";

    // Name and object are released before the connection goes. The thread is stopped and waited
    // for before it goes out of scope, since destroying a running QThread aborts.
    older.unregisterService(QLatin1String(ScriptingBusName));
    older.unregisterObject(QLatin1String(ScriptingObjectPath));
    QDBusConnection::disconnectFromBus(QStringLiteral("older copy"));
    copysThread.quit();
    copysThread.wait();
}

} // namespace

#include "ScriptingBusObjectTest.moc"
