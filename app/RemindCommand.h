#pragma once

#include "app/ReminderClock.h"
#include "platform/interfaces/Notifications.h"

#include <QString>

#include <chrono>
#include <functional>

namespace tandrel {

// How long `tandrel remind` stays for the answer to its notification. An
// answer after it has left finds nobody; the window, when it runs, does not
// leave.
inline constexpr std::chrono::hours RemindCommandPatience{1};

// `tandrel remind`, which the reminder timer runs: sends the reminder when
// one is due and stays for its answer, at most RemindCommandPatience, and
// through a snooze until the snoozed one has been answered. While the window
// runs it leaves at once: the window sends the reminder itself.
// windowRuns tells whether it does; openTodaysTasks brings it, or starts it,
// with today's tasks listed. The exit status, 0: a reminder not sent is no
// failure of the command.
int RunRemindCommand(const QString& preferencesFile, const QString& databasePath, Notifications& notifications,
                     ReminderClock& clock, const std::function<bool()>& windowRuns,
                     std::function<void()> openTodaysTasks);

} // namespace tandrel
