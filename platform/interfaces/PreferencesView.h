#pragma once

#include <QTime>

namespace tandrel {

// The four check boxes of the "Preferences" window.
enum class PreferenceBox { ShowDue, Sound, AutoBackups, StartAtLogin };

// What the "Preferences" window reports: only a person's actions.
class PreferencesEvents {
public:
    virtual ~PreferencesEvents() = default;
    // Every change of the spinner, by its arrows or by typing.
    virtual void DueDateOffsetChanged(int days) = 0;
    // A click on a box; the box shows what the program sets afterwards.
    virtual void BoxClicked(PreferenceBox box) = 0;
    // Only a change of the selected entry: 0 "Active Tasks", 1 "Completed Task %", 2 "Tasks Due Soon".
    virtual void DockModeChosen(int index) = 0;
    // A click on "Remind me at"; the box shows what the program sets afterwards.
    virtual void ReminderClicked() = 0;
    // Every change of the reminder time, by its arrows or by typing.
    virtual void ReminderTimeChanged(const QTime& time) = 0;
    virtual void CloseClicked() = 0;
};

// The modal "Preferences" window as the program drives it. Setting a control
// reports nothing.
class PreferencesView {
public:
    virtual ~PreferencesView() = default;
    // The spinner keeps to 1..30; a value outside shows as the nearer bound.
    virtual void SetDueDateOffset(int days) = 0;
    virtual void SetBoxTicked(PreferenceBox box, bool ticked) = 0;
    // -1 selects no entry.
    virtual void SetDockMode(int index) = 0;
    virtual void SetReminder(bool on, const QTime& time) = 0;
    // Shows the window over the disabled main window and serves only its own
    // controls until Close is called.
    virtual void Run() = 0;
    // Ends Run and closes the window; the main window is enabled again.
    virtual void Close() = 0;
};

} // namespace tandrel
