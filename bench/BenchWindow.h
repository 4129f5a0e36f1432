#pragma once

#include "app/CommandTable.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/interfaces/MainWindowView.h"
#include "state/MainWindowContext.h"

#include <QString>

#include <memory>

namespace tandrel::bench {

// A window's reports are not needed to measure how fast it fills.
class IgnoredEvents : public MainWindowEvents {
public:
    void CloseRequested() override { }
    void CommandChosen(Command) override { }
    void ProjectChosen(int) override { }
    void FilterSegmentChosen(int) override { }
    void SearchTextChanged(const QString&) override { }
    void TagsChanged() override { }
};

// The real main window on a desktop platform (the program's own, or one that
// answers its dialogs), with the state and context a command works on, over
// the database at databasePath.
template <typename Desktop = DesktopPlatform> struct BenchWindow {
    explicit BenchWindow(const QString& databasePath) { state.DatabasePath = databasePath; }
    ~BenchWindow()
    {
        platform.RemoveSearchFields();
        window->Window().Close();
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    Desktop platform;
    IgnoredEvents events;
    const std::unique_ptr<MainWindowView> window = platform.CreateMainWindow(events, CommandControls());
    ApplicationState state;
    MainWindowContext context{state, *window, platform};
};

} // namespace tandrel::bench
