#pragma once

#include "state/ReminderSettings.h"

#include <QDateTime>

#include <chrono>

namespace tandrel {

// The longest a waiting window goes without looking at the clock again. A
// timer counts neither the time the computer slept nor a change of its clock,
// so it is never trusted for longer.
inline constexpr std::chrono::minutes LongestReminderWait{15};

// How long "Snooze 1 hour" puts the reminder off.
inline constexpr std::chrono::hours SnoozeLength{1};

// When the next reminder is due: the end of a snooze, today's time while
// today's has not gone out (a time already past is due at once), otherwise
// tomorrow's. Invalid when reminders are off.
QDateTime NextReminderAt(const ReminderSettings& settings, const QDateTime& now);

// Whether a reminder is due at now.
bool ReminderDue(const ReminderSettings& settings, const QDateTime& now);

// How long to wait before looking again, for a reminder due at next: until
// then, but no longer than LongestReminderWait; nothing when it is due.
std::chrono::milliseconds WaitBeforeLookingAgain(const QDateTime& next, const QDateTime& now);

} // namespace tandrel
