/*
 * Each of the fourteen overrides does nothing, so a benchmark can give a window this receiver and
 * have its closes, quits, commands, clicks, choices and edits dropped while it measures how fast
 * the window fills.
 */
#pragma once

#include "platform/MainWindowView.h"

#include <QString>

namespace tandrel::bench {

// A window's reports are not needed to measure how fast it fills.
class IgnoredEvents : public MainWindowEvents {
public:
    void CloseRequested() override {}
    void QuitRequested() override {}
    void MenuCommandChosen(MenuCommand) override {}
    void ShortcutPressed(Shortcut) override {}
    void ButtonClicked(Button) override {}
    void ProjectChosen(int) override {}
    void StatusChosen() override {}
    void PriorityChosen() override {}
    void FilterSegmentChosen(int) override {}
    void FilterValueChosen() override {}
    void SearchTextChanged(const QString&) override {}
    void TaskListSelectionChanged() override {}
    void DetailsChanged() override {}
    void TagsChanged() override {}
};

} // namespace tandrel::bench
