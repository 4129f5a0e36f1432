#include "app/Reminders.h"

#include "reports/ReminderSchedule.h"
#include "reports/ReminderText.h"
#include "state/ReminderSettings.h"
#include "store/TaskStore.h"

#include <algorithm>

namespace tandrel {

namespace {

// How soon tasks that could not be read (another program's lock, a file
// being replaced) are read again.
constexpr std::chrono::milliseconds ReadAgainAfter = std::chrono::minutes(1);

} // namespace

Reminders::Reminders(const QString& preferencesFile, const QString& databasePath, Notifications& notifications,
                     ReminderClock& clock, std::function<void()> openTodaysTasks)
    : preferencesFile_(preferencesFile)
    , databasePath_(databasePath)
    , notifications_(notifications)
    , clock_(clock)
    , openTodaysTasks_(std::move(openTodaysTasks))
    , self_(std::make_shared<Reminders*>(this))
{
}

Reminders::~Reminders() = default;

void Reminders::Watch()
{
    const bool read = SendIfDue();
    const quint64 look = ++looks_;
    const QDateTime now = clock_.Now();
    const QDateTime next = NextReminderAt(LoadReminderSettings(preferencesFile_), now);
    // Off, the reminders wait for the person to turn them on, which calls Watch.
    if (!next.isValid())
        return;
    const std::chrono::milliseconds wait
        = read ? WaitBeforeLookingAgain(next, now) : std::max(WaitBeforeLookingAgain(next, now), ReadAgainAfter);
    clock_.After(wait, [this, look, alive = std::weak_ptr<Reminders*>(self_)] {
        if (alive.lock() && look == looks_)
            Watch();
    });
}

bool Reminders::SendIfDue()
{
    const QDateTime now = clock_.Now();
    if (!ReminderDue(LoadReminderSettings(preferencesFile_), now))
        return true;
    // The window's thread never waits here for another program's lock; a day
    // whose tasks could not be read is not taken as told.
    Result<TaskStore> store = OpenTaskStoreToRead(databasePath_);
    if (!store)
        return false;
    store->StopWaitingWhen([] { return true; });
    const Result<std::optional<ReminderText>> text = ReadReminderText(*store, now.date());
    if (!text)
        return false;
    // Marked before it is sent: another process that looks meanwhile finds it gone out.
    StoreReminderSent(preferencesFile_, now.date());
    if (!*text)
        return true;
    showing_ = true;
    const Notification notification{(*text)->summary,
                                    (*text)->body,
                                    {{QLatin1String(OpenActionKey), QStringLiteral("Open")},
                                     {QLatin1String(SnoozeActionKey), QStringLiteral("Snooze 1 hour")}}};
    notifications_.Notify(notification,
                          [alive = std::weak_ptr<Reminders*>(self_)](const std::optional<QString>& chosen) {
                              if (const auto self = alive.lock())
                                  (*self)->Ended(chosen);
                          });
    return true;
}

void Reminders::Ended(const std::optional<QString>& chosenAction)
{
    showing_ = false;
    if (chosenAction == QLatin1String(OpenActionKey)) {
        openTodaysTasks_();
    } else if (chosenAction == QLatin1String(SnoozeActionKey)) {
        StoreReminderSnooze(preferencesFile_, clock_.Now().addSecs(std::chrono::seconds(SnoozeLength).count()));
        Watch();
    }
    if (ended_)
        ended_(chosenAction);
}

} // namespace tandrel
