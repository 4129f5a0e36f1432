/*
 * Works out when the daily reminder is next due, from the reminder settings and the current time.
 * ReminderDue tests that moment against now, and WaitBeforeLookingAgain turns it into a timer wait
 * no longer than LongestReminderWait.
 */
#include "reports/ReminderSchedule.h"

#include <algorithm>

namespace tandrel {

QDateTime NextReminderAt(const ReminderSettings& settings, const QDateTime& now)
{
    if (!settings.on)
        return {};
    const QDate today = now.date();
    // When today's reminder was already sent, the next one is tomorrow; otherwise it is today's
    // time, which, if already past, is due at once.
    QDateTime daily
        = settings.sentOn == today ? QDateTime(today.addDays(1), settings.time) : QDateTime(today, settings.time);
    // A snooze only counts when it ends before the daily time.
    if (settings.snoozedUntil.isValid() && settings.snoozedUntil < daily)
        return settings.snoozedUntil;
    return daily;
}

bool ReminderDue(const ReminderSettings& settings, const QDateTime& now)
{
    const QDateTime next = NextReminderAt(settings, now);
    return next.isValid() && next <= now;
}

std::chrono::milliseconds WaitBeforeLookingAgain(const QDateTime& next, const QDateTime& now)
{
    const std::chrono::milliseconds longest = LongestReminderWait;
    if (!next.isValid())
        return longest;
    // A time already past gives 0. A time 40 minutes ahead gives the 15-minute cap.
    return std::clamp(std::chrono::milliseconds(now.msecsTo(next)), std::chrono::milliseconds(0), longest);
}

} // namespace tandrel
