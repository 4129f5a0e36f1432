// The scripting object on the session bus: one request at a time, none while
// a modal window is open, the rest answered afterwards in their order.
#include "platform/ScriptingBus.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QtPrinting.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDialog>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

// Records the requests; 'AddL' keeps a nested event loop running for a while,
// as the new-task command does while it shows an alert.
class RecordingEvents : public ScriptingEvents {
public:
    ScriptingReply RequestReceived(const QString& code) override
    {
        served.append(code);
        if (serving)
            servedInside = true;
        serving = true;
        if (code == "AddL") {
            QEventLoop alert;
            QTimer::singleShot(300, &alert, &QEventLoop::quit);
            alert.exec();
        }
        serving = false;
        return code == "LstL" ? ScriptingReply(QStringList{"Title"}) : ScriptingReply(qint32(served.size()));
    }
    void ActivationRequested() override { ++activations; }

    QStringList served;
    bool serving = false;
    bool servedInside = false;
    int activations = 0;
};

class ScriptingBusObjectTest : public ::testing::Test {
protected:
    ScriptingBusObjectTest() { service = PublishScriptingOnBus(bus.Connection("program"), events); }

    QDBusPendingCall Send(const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(ScriptingBusName, ScriptingObjectPath,
                                                           ScriptingInterfaceName, method);
        call.setArguments(arguments);
        return client.asyncCall(call);
    }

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

TEST_F(ScriptingBusObjectTest, ACallWaitsWhileAModalWindowIsOpen)
{
    ASSERT_TRUE(service);
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    QDBusPendingCall count = Send("Request", {"Cnt1"});
    QDBusPendingCall titles = Send("ListTasks");
    QTest::qWait(400);
    EXPECT_FALSE(count.isFinished());
    EXPECT_TRUE(events.served.isEmpty());

    dialog.close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return count.isFinished() && titles.isFinished(); }, 5000));
    EXPECT_EQ(events.served, (QStringList{"Cnt1", "LstL"}));
    EXPECT_EQ(Value(count), QVariant(1));
    EXPECT_EQ(count.reply().signature(), "v");
    EXPECT_EQ(Value(titles), QVariant(QStringList{"Title"}));
    EXPECT_EQ(titles.reply().signature(), "as");
}

TEST_F(ScriptingBusObjectTest, ACallDuringAnotherIsServedAfterItInOrder)
{
    ASSERT_TRUE(service);
    QDBusPendingCall add = Send("AddTask");
    QDBusPendingCall count = Send("CountTasks");
    QDBusPendingCall list = Send("Request", {"LstL"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return add.isFinished() && count.isFinished() && list.isFinished(); }, 5000));

    EXPECT_FALSE(events.servedInside) << "a request was served inside another";
    EXPECT_EQ(events.served, (QStringList{"AddL", "Cnt1", "LstL"}));
    EXPECT_EQ(Value(add), QVariant(1));
    EXPECT_EQ(Value(count), QVariant(2));
    EXPECT_EQ(count.reply().signature(), "i");
    EXPECT_EQ(Value(list), QVariant(QStringList{"Title"}));
}

TEST_F(ScriptingBusObjectTest, TheNameIsTakenOnceAndFreedWithTheService)
{
    ASSERT_TRUE(service);
    RecordingEvents other;
    EXPECT_EQ(PublishScriptingOnBus(bus.Connection("other"), other), nullptr) << "a second copy does not get the name";

    QDBusPendingCall activate = Send("Activate");
    ASSERT_TRUE(QTest::qWaitFor([&] { return activate.isFinished(); }, 5000));
    EXPECT_EQ(events.activations, 1);

    service.reset();
    QDBusPendingCall gone = Send("CountTasks");
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isFinished(); }, 5000));
    EXPECT_TRUE(gone.isError());
    EXPECT_TRUE(PublishScriptingOnBus(bus.Connection("other"), other)) << "the name is free again";
}

} // namespace
