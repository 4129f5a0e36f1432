#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

namespace tandrel {

// The time as the reminders see it: the moment now, and a call after a wait.
// The program's follows the wall clock and Qt's timers; tests move one by hand.
class ReminderClock {
public:
    virtual ~ReminderClock() = default;
    virtual QDateTime Now() const = 0;
    // Calls then once wait has passed, on this thread; pending calls go with the clock.
    virtual void After(std::chrono::milliseconds wait, std::function<void()> then) = 0;
};

} // namespace tandrel
