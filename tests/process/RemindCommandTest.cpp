// `tandrel remind`, as the reminder timer runs it, against a recording
// notification service on the test's own bus.
#include "tests/process/ProgramProcess.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/RecordingNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDate>
#include <QSettings>

using namespace tandrel::test;

namespace {

class RemindCommandTest : public ProgramTest {
protected:
    RemindCommandTest()
    {
        MakeTaskDatabase(folders.DatabaseFile());
        InsertTask(folders.DatabaseFile(),
                   TaskFixture{.task = "Pay rent", .dueDate = QDate::currentDate().toString("yyyy-MM-dd")});
        // Midnight has always passed: today's reminder is due.
        QSettings settings(folders.SettingsFile(), QSettings::IniFormat);
        settings.setValue("Remind", 1);
        settings.setValue("RemindAt", "00:00");
    }

    // Runs `tandrel remind` to its end, serving the bus meanwhile; its exit status.
    int Remind()
    {
        QProcess remind;
        Start(remind, 1920, 1080, {"remind"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return remind.state() == QProcess::NotRunning; }, 30000))
            << "remind is still waiting";
        EXPECT_EQ(remind.exitStatus(), QProcess::NormalExit);
        return remind.exitCode();
    }

    QString SentOn() const
    {
        return QSettings(folders.SettingsFile(), QSettings::IniFormat).value("ReminderSentOn").toString();
    }

    // Reset by the test of a desktop without one.
    std::optional<RecordingNotifications> service{std::in_place, bus.Connection("service")};
};

TEST_F(RemindCommandTest, SendsTodaysReminderOnceAndLeavesWhenItIsDismissed)
{
    ASSERT_TRUE(service->Ready());
    service->answerAtOnce = QString();

    EXPECT_EQ(Remind(), 0);
    ASSERT_EQ(service->shown.size(), 1);
    EXPECT_EQ(service->shown[0].summary, "1 task due today");
    EXPECT_EQ(service->shown[0].body, "Pay rent");
    EXPECT_EQ(SentOn(), QDate::currentDate().toString(Qt::ISODate));

    EXPECT_EQ(Remind(), 0);
    EXPECT_EQ(service->shown.size(), 1) << "one a day";
}

TEST_F(RemindCommandTest, LeavesTheReminderToTheWindowWhenItRuns)
{
    // Off while the window starts, so that the window sends nothing of its own.
    QSettings(folders.SettingsFile(), QSettings::IniFormat).setValue("Remind", 0);
    Start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return bus.Connection().interface()->isServiceRegistered("com.kelvo.Tandrel").value(); }, 30000));
    // Answered from the event loop, so the start-up, with its look at the reminder, is over.
    QDBusMessage count = QDBusMessage::createMethodCall("com.kelvo.Tandrel", "/com/kelvo/Tandrel",
                                                        "com.kelvo.Tandrel.Scripting1", "Request");
    count.setArguments({QStringLiteral("Cnt1")});
    const QDBusMessage answer = bus.Connection().call(count, QDBus::Block, 25000);
    ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage);
    QSettings(folders.SettingsFile(), QSettings::IniFormat).setValue("Remind", 1);

    EXPECT_EQ(Remind(), 0);

    EXPECT_EQ(service->shown.size(), 0);
    EXPECT_EQ(SentOn(), "");
    SendAndExpectCleanExit(SIGTERM);
}

TEST_F(RemindCommandTest, WithoutANotificationServiceItLeavesWithStatusZero)
{
    service.reset();

    EXPECT_EQ(Remind(), 0);
    EXPECT_EQ(SentOn(), QDate::currentDate().toString(Qt::ISODate)) << "looked at, and nothing shown";
}

} // namespace
