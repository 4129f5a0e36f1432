#pragma once

#include "app/ReminderClock.h"

#include <QObject>

namespace tandrel {

// The computer's clock and Qt's timers.
class WallClock final : public ReminderClock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
    void After(std::chrono::milliseconds wait, std::function<void()> then) override;

private:
    // Owns the pending timers, so none fires once the clock is gone.
    QObject timers_;
};

} // namespace tandrel
