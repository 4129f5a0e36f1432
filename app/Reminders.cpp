#include "app/Reminders.h"

#include "reports/ReminderSchedule.h"
#include "reports/ReminderText.h"
#include "state/ReminderSettings.h"
#include "store/TaskStore.h"

namespace tandrel {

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
    SendIfDue();
    const quint64 look = ++looks_;
    const QDateTime now = clock_.Now();
    const QDateTime next = NextReminderAt(LoadReminderSettings(preferencesFile_), now);
    // Off, the reminders wait for the person to turn them on, which calls Watch.
    if (!next.isValid())
        return;
    clock_.After(WaitBeforeLookingAgain(next, now), [this, look, alive = std::weak_ptr<Reminders*>(self_)] {
        if (alive.lock() && look == looks_)
            Watch();
    });
}

void Reminders::SendIfDue()
{
    const QDateTime now = clock_.Now();
    if (!ReminderDue(LoadReminderSettings(preferencesFile_), now))
        return;
    // Marked before it is sent: another process that looks meanwhile finds it gone out.
    StoreReminderSent(preferencesFile_, now.date());
    const std::optional<ReminderText> text
        = OpenTaskStore(databasePath_)
              .AndThen([&now](TaskStore& store) { return ReadReminderText(store, now.date()); })
              .ValueOr(std::nullopt);
    if (!text)
        return;
    showing_ = true;
    const Notification notification{text->summary,
                                    text->body,
                                    {{QLatin1String(OpenActionKey), QStringLiteral("Open")},
                                     {QLatin1String(SnoozeActionKey), QStringLiteral("Snooze 1 hour")}}};
    notifications_.Notify(notification,
                          [alive = std::weak_ptr<Reminders*>(self_)](const std::optional<QString>& chosen) {
                              if (const auto self = alive.lock())
                                  (*self)->Ended(chosen);
                          });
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
