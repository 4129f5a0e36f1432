#pragma once

#include "platform/interfaces/AnalyticsView.h"
#include "platform/interfaces/CommandControl.h"
#include "platform/interfaces/DueSummaryView.h"
#include "platform/interfaces/MainWindowView.h"
#include "platform/interfaces/MoveTaskView.h"
#include "platform/interfaces/PreferencesView.h"
#include "platform/interfaces/ProgressView.h"
#include "platform/interfaces/ProjectManagerView.h"
#include "platform/interfaces/TrashView.h"
#include "platform/interfaces/RestoreBackupView.h"

#include <QString>

#include <memory>
#include <span>

namespace tandrel {

// The program's windows, made when a command needs one.
class WindowFactory {
public:
    virtual ~WindowFactory() = default;

    // Nothing when the window cannot be created. Its menus, shortcuts and
    // shortcut help show commands, which must last as long as the window.
    virtual std::unique_ptr<MainWindowView> CreateMainWindow(MainWindowEvents& events,
                                                             std::span<const CommandControl> commands)
        = 0;

    // The modal windows over the main window. Each reports to events for as long as it exists.
    virtual std::unique_ptr<ProjectManagerView> CreateProjectManagerWindow(ProjectManagerEvents& events) = 0;
    virtual std::unique_ptr<MoveTaskView> CreateMoveTaskDialog(MoveTaskEvents& events) = 0;
    virtual std::unique_ptr<DueSummaryView> CreateDueSummaryWindow(DueSummaryEvents& events) = 0;
    virtual std::unique_ptr<AnalyticsView> CreateAnalyticsWindow(AnalyticsEvents& events) = 0;
    virtual std::unique_ptr<PreferencesView> CreatePreferencesWindow(PreferencesEvents& events) = 0;
    virtual std::unique_ptr<TrashView> CreateTrashWindow(TrashEvents& events) = 0;
    virtual std::unique_ptr<RestoreBackupView> CreateRestoreBackupDialog(RestoreBackupEvents& events) = 0;

    // A progress window over the main window, saying text, until it is
    // destroyed. With events it has a "Cancel" button that reports to them;
    // without, the work cannot be stopped.
    virtual std::unique_ptr<ProgressView> ShowProgress(const QString& text, ProgressEvents* events) = 0;

    // The busy cursor over the program's windows, until it is destroyed.
    virtual std::unique_ptr<BusyCursorView> ShowBusyCursor() = 0;

    // Tears down every search field made so far, the main window's and those
    // of other windows; part of the shutdown.
    virtual void RemoveSearchFields() = 0;
};

} // namespace tandrel
