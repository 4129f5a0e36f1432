#pragma once

#include "platform/desktop/ModalDialog.h"
#include "platform/interfaces/PreferencesView.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;

namespace tandrel {

class ModalLoop;

// "Preferences": the due-date offset, three check boxes, what the launcher
// badge shows, start at login, and "Close". Its content is 380 x 300 and
// cannot be resized; it has no buttons of its own in the title bar. It
// reports only what a person does.
class PreferencesWindow : public ModalDialog, public PreferencesView {
    Q_OBJECT
public:
    PreferencesWindow(QWidget* parent, PreferencesEvents& events, ModalLoop& modalLoop);
    ~PreferencesWindow() override;

    void SetDueDateOffset(int days) override;
    void SetBoxTicked(PreferenceBox box, bool ticked) override;
    void SetDockMode(int index) override;
    void SetReminder(bool on, const QTime& time) override;
    void Run() override;
    void Close() override;

private:
    void AddBox(PreferenceBox box, const char* name, const QString& caption, const QString& description,
                const QRect& frame);
    QCheckBox* Box(PreferenceBox box) const;

    PreferencesEvents& events_;
    QSpinBox* dueDateOffset_ = nullptr;
    // The day count last reported or set, which the spinner shows.
    int shownOffset_ = 0;
    QComboBox* dockMode_ = nullptr;
    QCheckBox* boxes_[4] = {};
    QCheckBox* reminder_ = nullptr;
    QTimeEdit* reminderTime_ = nullptr;
};

} // namespace tandrel
