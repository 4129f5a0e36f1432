/*
 * Checks the reminder schedule: when the next reminder falls and whether one is due now, given the
 * settings and the current time, and how long a timer waits before looking again. Both are
 * parameterised suites whose cases are named by their name field.
 */
#include "reports/ReminderSchedule.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace std::chrono_literals;

namespace {

// A fixed day from which every case builds its times.
const QDate Today(2026, 3, 10);

// A time on Today, or on a given number of days after it.
QDateTime At(int hour, int minute, int daysFromToday = 0)
{
    return QDateTime(Today.addDays(daysFromToday), QTime(hour, minute));
}

ReminderSettings OnAt(int hour, int minute)
{
    ReminderSettings settings;
    settings.on = true;
    settings.time = QTime(hour, minute);
    return settings;
}

// These helpers change and return a copy, so they can be nested to build one case.
ReminderSettings SentToday(ReminderSettings settings)
{
    settings.sentOn = Today;
    return settings;
}

ReminderSettings SnoozedUntil(ReminderSettings settings, const QDateTime& until)
{
    settings.snoozedUntil = until;
    return settings;
}

// The expected next time and due flag for one pair of settings and current time.
struct ScheduleCase {
    const char* name;
    ReminderSettings settings;
    QDateTime now;
    QDateTime next; // invalid: none
    bool due;
};

class ReminderScheduleTest : public ::testing::TestWithParam<ScheduleCase> { };

TEST_P(ReminderScheduleTest, NamesTheNextReminderAndWhetherItIsDue)
{
    EXPECT_EQ(NextReminderAt(GetParam().settings, GetParam().now), GetParam().next);
    EXPECT_EQ(ReminderDue(GetParam().settings, GetParam().now), GetParam().due);
}

// Reminders that are off have no next time and are never due, snoozed or not. Once on, today's set
// time is next until a reminder is sent today, and then tomorrow's time is next. A snooze not yet
// over is next; a snooze reaching past tomorrow's set time yields to that earlier time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReminderScheduleTest,
    ::testing::Values(
        ScheduleCase{"Off", ReminderSettings{}, At(9, 0), QDateTime(), false},
        ScheduleCase{"OffAndSnoozed", SnoozedUntil(ReminderSettings{}, At(8, 0)), At(9, 0), QDateTime(), false},
        ScheduleCase{"BeforeTheTime", OnAt(9, 0), At(8, 59), At(9, 0), false},
        ScheduleCase{"AtTheTime", OnAt(9, 0), At(9, 0), At(9, 0), true},
        ScheduleCase{"PastTheTimeAndNotSent", OnAt(9, 0), At(17, 30), At(9, 0), true},
        ScheduleCase{"SentToday", SentToday(OnAt(9, 0)), At(17, 30), At(9, 0, 1), false},
        ScheduleCase{"SentTodayAndTheTimeMovedLater", SentToday(OnAt(20, 0)), At(17, 30), At(20, 0, 1), false},
        ScheduleCase{"SentYesterday",
                     [] {
                         ReminderSettings settings = OnAt(9, 0);
                         settings.sentOn = Today.addDays(-1);
                         return settings;
                     }(),
                     At(9, 0), At(9, 0), true},
        ScheduleCase{"SnoozeNotOverYet", SnoozedUntil(SentToday(OnAt(9, 0)), At(10, 0)), At(9, 30), At(10, 0), false},
        ScheduleCase{"SnoozeOver", SnoozedUntil(SentToday(OnAt(9, 0)), At(10, 0)), At(10, 0), At(10, 0), true},
        ScheduleCase{"SnoozedPastTomorrowsTime", SnoozedUntil(SentToday(OnAt(9, 0)), At(9, 30, 1)), At(23, 0),
                     At(9, 0, 1), false}),
    [](const ::testing::TestParamInfo<ScheduleCase>& info) { return std::string(info.param.name); });

struct WaitCase {
    const char* name;
    QDateTime next;
    QDateTime now;
    std::chrono::milliseconds wait;
};

class ReminderWaitTest : public ::testing::TestWithParam<WaitCase> { };

// A timer does not count the time the computer slept, nor follow a change of
// its clock: the wait is never longer than a quarter of an hour.
TEST_P(ReminderWaitTest, WaitsUntilTheNextButNeverLongerThanAQuarterOfAnHour)
{
    // The wait is the time left when under 15 minutes, so 8:55 before 9:00 gives 5 minutes. It is
    // zero once the time has come or passed, and the full 15 minutes when there is no next
    // reminder.
    EXPECT_EQ(WaitBeforeLookingAgain(GetParam().next, GetParam().now), GetParam().wait);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReminderWaitTest,
                         ::testing::Values(WaitCase{"Soon", At(9, 0), At(8, 55), 5min},
                                           WaitCase{"Later", At(9, 0), At(6, 0), 15min},
                                           WaitCase{"Due", At(9, 0), At(9, 0), 0ms},
                                           WaitCase{"Passed", At(9, 0), At(11, 0), 0ms},
                                           WaitCase{"None", QDateTime(), At(11, 0), 15min}),
                         [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

} // namespace
