/*
 * Runs each wait on a Qt single-shot timer that belongs to timers_.
 */
#include "app/WallClock.h"

#include <QTimer>

namespace tandrel {

void WallClock::After(std::chrono::milliseconds wait, std::function<void()> then)
{
    QTimer::singleShot(wait, &timers_, std::move(then));
}

} // namespace tandrel
