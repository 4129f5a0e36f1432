#pragma once

#include "app/ReminderClock.h"
#include "platform/interfaces/Notifications.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tandrel {

// The keys of the reminder's actions.
inline constexpr char OpenActionKey[] = "open";
inline constexpr char SnoozeActionKey[] = "snooze";

// The daily reminder of the tasks due today and overdue: sent once a day at
// the time the preferences name, or at once when that time has passed and
// today's has not gone out; "Open" shows today's tasks and "Snooze 1 hour"
// sends it again an hour later. The preferences file says what went out, so
// the window and `tandrel remind` never both send the same day's.
class Reminders {
public:
    // openTodaysTasks brings the window with today's tasks listed. The paths
    // are read at every look, and clock and notifications must outlive this.
    Reminders(const QString& preferencesFile, const QString& databasePath, Notifications& notifications,
              ReminderClock& clock, std::function<void()> openTodaysTasks);
    ~Reminders();
    Reminders(const Reminders&) = delete;
    Reminders& operator=(const Reminders&) = delete;

    // Sends the reminder when one is due, then looks again when the next is
    // due. Call it again when the person changed the reminder time.
    void Watch();

    // Told whenever a notification this sent has ended, with the action chosen.
    void WhenEnded(std::function<void(const std::optional<QString>& chosenAction)> ended) { ended_ = std::move(ended); }

    // Whether a notification this sent is shown and not ended yet.
    bool Showing() const { return showing_; }

private:
    // False when today's was due and the tasks could not be read: it stays
    // due, to be looked at again.
    bool SendIfDue();
    void Ended(const std::optional<QString>& chosenAction);

    const QString& preferencesFile_;
    const QString& databasePath_;
    Notifications& notifications_;
    ReminderClock& clock_;
    std::function<void()> openTodaysTasks_;
    std::function<void(const std::optional<QString>&)> ended_;
    // Only the newest look's call counts; earlier ones were overtaken by Watch.
    quint64 looks_ = 0;
    bool showing_ = false;
    // Gone with this object, so a notification that ends afterwards calls nothing.
    std::shared_ptr<Reminders*> self_;
};

} // namespace tandrel
