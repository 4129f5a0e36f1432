#pragma once

#include "state/MainWindowContext.h"
#include "platform/MainWindowView.h"

#include <functional>

namespace tandrel {

// Routes what the main window reports to the command that handles it, each
// behind its guard, and keeps the menus in step with the list afterwards.
class CommandDispatch : public MainWindowEvents {
public:
    CommandDispatch(ApplicationState& state, Platform& platform, std::function<void()> quit);

    // Events reach the commands only while a window is attached.
    void AttachWindow(MainWindowView* view) { view_ = view; }

    void CloseRequested() override;
    void QuitRequested() override;
    void MenuCommandChosen(MenuCommand command) override;
    void ShortcutPressed(Shortcut shortcut) override;
    void ButtonClicked(Button button) override;
    void ProjectChosen(int index) override;
    void StatusChosen() override;
    void PriorityChosen() override;
    void FilterSegmentChosen(int segment) override;
    void FilterValueChosen() override;
    void SearchTextChanged(const QString& text) override;
    void TaskListSelectionChanged() override;
    void DetailsChanged() override;
    void WebLinkFieldLeft() override;
    void TagsChanged() override;

private:
    // Runs command with the window's context, then updates the menu state.
    void Run(const std::function<void(MainWindowContext&)>& command);
    void ShowAbout(MainWindowContext& context);

    ApplicationState& state_;
    Platform& platform_;
    std::function<void()> quit_;
    MainWindowView* view_ = nullptr;
};

} // namespace tandrel
