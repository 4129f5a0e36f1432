// The daily reminder against a recording notification service on the test's
// own bus, with a clock the test moves by hand.
#include "app/RemindCommand.h"
#include "app/Reminders.h"
#include "platform/desktop/BusNotifications.h"
#include "state/ReminderSettings.h"
#include "store/DateTexts.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/PrivateSessionBus.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/RecordingNotifications.h"

#include <QFile>
#include "tests/support/TestEnvironment.h"

#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace tandrel;
using namespace tandrel::test;
using namespace std::chrono_literals;

namespace {

// A clock that moves only when the test moves it, calling what falls due in
// the order it falls due.
class HandMovedClock final : public ReminderClock {
public:
    explicit HandMovedClock(QDateTime start)
        : now_(std::move(start))
    {
    }

    QDateTime Now() const override { return now_; }
    void After(std::chrono::milliseconds wait, std::function<void()> then) override
    {
        pending_.emplace(now_.addMSecs(wait.count()), std::move(then));
    }

    void Advance(std::chrono::milliseconds span)
    {
        const QDateTime end = now_.addMSecs(span.count());
        while (!pending_.empty() && pending_.begin()->first <= end) {
            auto due = pending_.extract(pending_.begin());
            now_ = std::max(now_, due.key());
            due.mapped()();
        }
        now_ = end;
    }

    // The computer sleeps: the wall clock moves on, but no timer counts the time.
    void Sleep(std::chrono::milliseconds span)
    {
        now_ = now_.addMSecs(span.count());
        std::multimap<QDateTime, std::function<void()>> later;
        for (auto& [due, then] : pending_)
            later.emplace(due.addMSecs(span.count()), std::move(then));
        pending_ = std::move(later);
    }

private:
    QDateTime now_;
    std::multimap<QDateTime, std::function<void()>> pending_;
};

QDateTime TodayAt(int hour, int minute = 0)
{
    return QDateTime(QDate::currentDate(), QTime(hour, minute));
}

class RemindersTest : public ::testing::Test {
protected:
    RemindersTest()
    {
        service.emplace(bus.Connection("service"));
        MakeTaskDatabase(databaseFile);
        Add("File taxes", -2);
        Add("Pay rent", 0);
        Add("Later", 3);
    }

    void Add(const char* title, int dueInDays) const
    {
        TaskFixture task;
        task.task = QString::fromUtf8(title);
        task.dueDate = DateText(QDate::currentDate().addDays(dueInDays));
        InsertTask(databaseFile, task);
    }

    void TurnOn(int hour, int minute = 0) const { StoreReminderChoice(preferencesFile, true, QTime(hour, minute)); }

    std::unique_ptr<Reminders> MakeReminders()
    {
        return std::make_unique<Reminders>(preferencesFile, databaseFile, notifications, clock, [this] { ++opened; });
    }

    // What the service has been sent so far: a call behind the program's on
    // the same connection is answered only after them.
    qsizetype Shown()
    {
        QDBusMessage ping
            = QDBusMessage::createMethodCall("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                                             "org.freedesktop.Notifications", "GetCapabilities");
        programBus.call(ping, QDBus::BlockWithGui, 10000);
        return service ? service->shown.size() : 0;
    }

    UserFolders folders;
    const QString preferencesFile = folders.SettingsFile();
    const QString databaseFile = folders.DatabaseFile();
    PrivateSessionBus bus;
    QDBusConnection programBus = bus.Connection("program");
    // Reset by the tests of a desktop without one.
    std::optional<RecordingNotifications> service;
    BusNotifications notifications{programBus};
    HandMovedClock clock{TodayAt(8)};
    int opened = 0;
};

TEST_F(RemindersTest, SendsAtTheTimeWhatIsDueTodayAndOverdueWithOpenAndSnooze)
{
    ASSERT_TRUE(service->Ready());
    TurnOn(9);
    const auto reminders = MakeReminders();
    reminders->Watch();
    clock.Advance(59min);
    EXPECT_EQ(Shown(), 0);

    clock.Advance(1min);

    ASSERT_EQ(Shown(), 1);
    const RecordingNotifications::Shown& shown = service->shown[0];
    EXPECT_EQ(shown.appName, "Tandrel");
    EXPECT_EQ(shown.summary, "1 task due today, 1 overdue");
    EXPECT_EQ(shown.body, "File taxes\nPay rent");
    EXPECT_EQ(shown.actions, QStringList({"open", "Open", "snooze", "Snooze 1 hour"}));
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), "com.kelvo.Tandrel");
    EXPECT_EQ(LoadReminderSettings(preferencesFile).sentOn, QDate::currentDate());
}

// Tasks that cannot be read at the time (here: the file is not there for a
// while) leave today's reminder due, and it goes out once they can be read.
TEST_F(RemindersTest, TasksThatCannotBeReadLeaveTodaysReminderDue)
{
    TurnOn(9);
    const QString movedAway = databaseFile + QStringLiteral(".away");
    ASSERT_TRUE(QFile::rename(databaseFile, movedAway));
    const auto reminders = MakeReminders();
    reminders->Watch();
    clock.Advance(1h);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(LoadReminderSettings(preferencesFile).sentOn.isValid());

    ASSERT_TRUE(QFile::rename(movedAway, databaseFile));
    clock.Advance(1min);

    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(LoadReminderSettings(preferencesFile).sentOn, QDate::currentDate());
}

TEST_F(RemindersTest, SendsAtStartWhenTheTimeHasPassedAndTodaysWasNotSent)
{
    TurnOn(7, 30);
    MakeReminders()->Watch();
    EXPECT_EQ(Shown(), 1);
}

TEST_F(RemindersTest, SendsOneADayWhoeverLooks)
{
    TurnOn(7, 30);
    const auto window = MakeReminders();
    window->Watch();
    ASSERT_EQ(Shown(), 1);
    service->Dismiss(1);

    // The timer's command, started meanwhile, finds today's gone out.
    MakeReminders()->Watch();
    clock.Advance(15h);
    EXPECT_EQ(Shown(), 1);

    // The next morning's time.
    clock.Advance(8h + 30min);
    EXPECT_EQ(Shown(), 2);
}

TEST_F(RemindersTest, SnoozeSendsItAgainAnHourLater)
{
    TurnOn(7, 30);
    const auto reminders = MakeReminders();
    reminders->Watch();
    ASSERT_EQ(Shown(), 1);

    service->ChooseAction(1, "snooze");
    ASSERT_TRUE(QTest::qWaitFor([&] { return LoadReminderSettings(preferencesFile).snoozedUntil.isValid(); }));
    clock.Advance(59min);
    EXPECT_EQ(Shown(), 1);
    clock.Advance(1min);
    ASSERT_EQ(Shown(), 2);
    EXPECT_EQ(service->shown[1].summary, "1 task due today, 1 overdue");
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(LoadReminderSettings(preferencesFile).snoozedUntil.isValid()) << "the snooze is used up";
}

TEST_F(RemindersTest, OpenBringsTheWindowWithTodaysTasks)
{
    TurnOn(7, 30);
    const auto reminders = MakeReminders();
    reminders->Watch();
    ASSERT_EQ(Shown(), 1);

    service->ChooseAction(1, "open");

    EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }));
    EXPECT_FALSE(reminders->Showing());
    clock.Advance(3h);
    EXPECT_EQ(Shown(), 1);
}

TEST_F(RemindersTest, OffOrWithNothingDueNothingIsShown)
{
    const auto reminders = MakeReminders();
    reminders->Watch();
    clock.Advance(24h);
    EXPECT_EQ(Shown(), 0);
    EXPECT_FALSE(LoadReminderSettings(preferencesFile).sentOn.isValid());

    RunStatement(databaseFile, "UPDATE tasks SET status='Completed' WHERE task <> 'Later'");
    TurnOn(9);
    reminders->Watch();
    clock.Advance(1h);
    EXPECT_EQ(Shown(), 0);
}

TEST_F(RemindersTest, LooksAgainAfterTheComputerSleptThroughTheTime)
{
    TurnOn(9);
    const auto reminders = MakeReminders();
    reminders->Watch();

    clock.Sleep(2h);
    EXPECT_EQ(Shown(), 0);
    clock.Advance(15min);

    EXPECT_EQ(Shown(), 1);
}

TEST_F(RemindersTest, WithoutANotificationServiceNothingIsShownAndNothingBreaks)
{
    service.reset();
    TurnOn(7, 30);
    const auto reminders = MakeReminders();
    reminders->Watch();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !reminders->Showing(); }));
    EXPECT_EQ(opened, 0);
}

// The command the timer runs, with its answer given at once.
struct CommandCase {
    const char* name;
    std::optional<QString> answer; // empty: dismissed; nothing: no service at all
    bool windowRuns;
    int shown;
    int opened;
};

class RemindCommandTest : public RemindersTest, public ::testing::WithParamInterface<CommandCase> { };

TEST_P(RemindCommandTest, SendsAndLeavesOnceAnswered)
{
    TurnOn(7, 30);
    if (GetParam().answer)
        service->answerAtOnce = GetParam().answer;
    else
        service.reset();

    const int status = RunRemindCommand(
        preferencesFile, databaseFile, notifications, clock, [&] { return GetParam().windowRuns; },
        [this] { ++opened; });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(Shown(), GetParam().shown);
    EXPECT_EQ(opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Answers, RemindCommandTest,
                         ::testing::Values(CommandCase{"Dismissed", QString(), false, 1, 0},
                                           CommandCase{"Opened", QString("open"), false, 1, 1},
                                           CommandCase{"NoNotificationService", std::nullopt, false, 0, 0},
                                           CommandCase{"WindowRunning", QString(), true, 0, 0}),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
