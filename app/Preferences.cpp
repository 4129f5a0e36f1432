#include "app/Preferences.h"

#include "list/RefreshTaskList.h"
#include "list/TaskCounts.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/TaskListView.h"
#include "platform/interfaces/WindowView.h"
#include "state/ReminderSettings.h"
#include "store/TaskStore.h"

#include <memory>

namespace tandrel {

namespace {

std::int8_t Settings::*SettingOf(PreferenceBox box)
{
    switch (box) {
    case PreferenceBox::ShowDue:
        return &Settings::ShowDue;
    case PreferenceBox::Sound:
        return &Settings::Sound;
    case PreferenceBox::AutoBackups:
        return &Settings::AutoBackups;
    case PreferenceBox::StartAtLogin:
        break;
    }
    return &Settings::Login;
}

// A box shows ticked for the value 1 only, so a click turns any other value
// into 1 and 1 into 0: the box always changes, also for a value another
// program stored.
std::int8_t Flipped(std::int8_t value)
{
    return value == 1 ? 0 : 1;
}

class PreferencesWindowEvents final : public PreferencesEvents {
public:
    explicit PreferencesWindowEvents(MainWindowContext& context)
        : context_(context)
        , settings_(context.state.Settings)
        , view_(context.platform.CreatePreferencesWindow(*this))
    {
    }

    void Run();

    void DueDateOffsetChanged(int days) override;
    void BoxClicked(PreferenceBox box) override;
    void DockModeChosen(int index) override;
    void ReminderClicked() override;
    void ReminderTimeChanged(const QTime& time) override;
    void CloseClicked() override;

    bool RemindersChanged() const { return remindersChanged_; }

private:
    void SwitchLoginItem(std::int8_t oldValue);
    void StoreReminder(const ReminderSettings& reminder);
    void Store(std::int8_t Settings::*member) const;

    MainWindowContext& context_;
    Settings& settings_;
    // The counts read at the last change of the badge mode; they stay in use
    // while the database cannot be opened.
    TaskCounts counts_;
    bool remindersChanged_ = false;
    // Last, so that the window reports only to an object that is complete.
    std::unique_ptr<PreferencesView> view_;
};

void PreferencesWindowEvents::Run()
{
    if (!view_)
        return;
    // Held in memory only; the store keeps its value until the person changes the offset.
    if (settings_.DueDates == 0)
        settings_.DueDates = DefaultDueDates;
    view_->SetDueDateOffset(settings_.DueDates);
    for (const PreferenceBox box :
         {PreferenceBox::ShowDue, PreferenceBox::Sound, PreferenceBox::AutoBackups, PreferenceBox::StartAtLogin})
        view_->SetBoxTicked(box, settings_.*SettingOf(box) == 1);
    view_->SetDockMode(settings_.DockTasks);
    const ReminderSettings reminder = LoadReminderSettings(PreferencesFilePath());
    view_->SetReminder(reminder.on, reminder.time);
    view_->Run();
    context_.window.Activate();
}

void PreferencesWindowEvents::DueDateOffsetChanged(int days)
{
    settings_.DueDates = days == 0 ? DefaultDueDates : std::int8_t(days);
    view_->SetDueDateOffset(settings_.DueDates);
    Store(&Settings::DueDates);
}

void PreferencesWindowEvents::BoxClicked(PreferenceBox box)
{
    const auto setting = SettingOf(box);
    const std::int8_t oldValue = settings_.*setting;
    settings_.*setting = Flipped(oldValue);
    if (box == PreferenceBox::StartAtLogin)
        SwitchLoginItem(oldValue);
    view_->SetBoxTicked(box, settings_.*setting == 1);
    Store(setting);
}

void PreferencesWindowEvents::SwitchLoginItem(std::int8_t oldValue)
{
    // Whatever happens to the entry, the setting is stored afterwards.
    if (oldValue == 1)
        context_.platform.RemoveLoginItem();
    else
        context_.platform.InstallLoginItem();
}

void PreferencesWindowEvents::DockModeChosen(int index)
{
    settings_.DockTasks = std::int8_t(index);
    // Read failures are silent here, as in the list's refresh.
    if (Result<TaskStore>& store = context_.store.Open())
        counts_ = ReadTaskCounts(*store);
    context_.taskList.SetTaskCountText(TaskCountText(context_.taskList.RowCount()));
    ShowDockBadge(context_, counts_);
    Store(&Settings::DockTasks);
}

void PreferencesWindowEvents::ReminderClicked()
{
    ReminderSettings reminder = LoadReminderSettings(PreferencesFilePath());
    reminder.on = !reminder.on;
    StoreReminder(reminder);
}

void PreferencesWindowEvents::ReminderTimeChanged(const QTime& time)
{
    ReminderSettings reminder = LoadReminderSettings(PreferencesFilePath());
    reminder.time = time;
    StoreReminder(reminder);
}

void PreferencesWindowEvents::StoreReminder(const ReminderSettings& reminder)
{
    // As for the login entry: whatever happens to the timer, the choice is stored.
    if (reminder.on)
        context_.platform.InstallReminderTimer(reminder.time);
    else
        context_.platform.RemoveReminderTimer();
    StoreReminderChoice(PreferencesFilePath(), reminder.on, reminder.time);
    view_->SetReminder(reminder.on, reminder.time);
    remindersChanged_ = true;
}

void PreferencesWindowEvents::CloseClicked()
{
    view_->Close();
}

void PreferencesWindowEvents::Store(std::int8_t Settings::*member) const
{
    StoreSetting(PreferencesFilePath(), settings_, member);
}

} // namespace

void ShowPreferences(MainWindowContext& context, const std::function<void()>& remindersChanged)
{
    context.platform.BringToFront();
    PreferencesWindowEvents events(context);
    events.Run();
    // Once the window is closed: a time half typed is no time to remind at.
    if (events.RemindersChanged() && remindersChanged)
        remindersChanged();
}

} // namespace tandrel
