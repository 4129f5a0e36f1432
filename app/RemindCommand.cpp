/*
 * Sends a due reminder, then spins a local event loop until its notification is answered or the
 * newest wait runs out.
 */
#include "app/RemindCommand.h"

#include "app/Reminders.h"
#include "reports/ReminderSchedule.h"

#include <QEventLoop>

namespace tandrel {

int RunRemindCommand(const QString& preferencesFile, const QString& databasePath, Notifications& notifications,
                     ReminderClock& clock, const std::function<bool()>& windowRuns,
                     std::function<void()> openTodaysTasks)
{
    if (windowRuns())
        return 0;
    QEventLoop loop;
    bool done = false;
    const auto leave = [&] {
        done = true;
        loop.quit();
    };
    // Only the newest wait counts: a snooze puts the leaving off.
    quint64 waits = 0;
    const auto leaveAfter = [&](std::chrono::milliseconds wait) {
        const quint64 mine = ++waits;
        clock.After(wait, [&, mine] {
            // Each wait is numbered; when the first hour's timer (1) fires after a snooze set wait
            // 2, it is ignored.
            if (mine == waits)
                leave();
        });
    };
    Reminders reminders(preferencesFile, databasePath, notifications, clock, std::move(openTodaysTasks));
    reminders.WhenEnded([&](const std::optional<QString>& chosenAction) {
        if (chosenAction == QLatin1String(SnoozeActionKey))
            leaveAfter(SnoozeLength + RemindCommandPatience);
        else
            leave();
    });
    reminders.Watch();
    // Not due, unreadable or without text: nothing awaits an answer.
    if (!reminders.Showing())
        return 0;
    leaveAfter(RemindCommandPatience);
    // A leave that ran before exec would not end the loop, so done skips it.
    if (!done)
        loop.exec();
    return 0;
}

} // namespace tandrel
