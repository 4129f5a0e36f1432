#pragma once

#include "platform/desktop/ExecModalLoop.h"
#include "platform/interfaces/Platform.h"
#include "platform/desktop/SearchFields.h"

#include <QPointer>

#include <QPalette>

#include <memory>
#include <optional>

namespace tandrel {

class BusNotifications;
class EventSounds;
class MainWindow;
class PortalAppearance;
class TerminationRequests;

// The platform on a Linux desktop: Qt Widgets for windows and alerts, the
// desktop portal for the appearance, Unix signals for termination requests,
// freedesktop event sounds through libcanberra and the launcher's badge.
// Needs a QApplication.
class DesktopPlatform : public Platform {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    MessageAnswer MessageBox(const QString& title, const QString& text, MessageKind kind) override;
    int ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                  const QString& button1, const QString& button2) override;
    SaveChangesAnswer AskToSaveChanges(const QString& question) override;
    void BringToFront() override;

    QList<QRect> ScreenFrames() const override;
    QPoint PointerPosition() const override;

    bool IsDarkAppearance() const override;
    bool ReduceTransparency() const override;
    void WatchAppearance(std::function<void()> changed) override;
    void StopWatchingAppearance() override;

    void WatchTerminationRequests(std::function<void()> quit) override;

    void PlaySound(SystemSound sound) override;
    bool OpenUrl(const QString& url) override;
    bool OpenFile(const QString& path) override;
    void CopyToClipboard(const QString& text) override;
    QString ChooseFileToOpen(const QString& title, const QString& filter) override;
    QString ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter) override;
    void PublishLauncherBadge(const LauncherBadge& badge) override;
    std::unique_ptr<WebTransfer> StartWebRequest(const WebRequest& request, WebResponseHandler handler) override;
    void InstallLoginItem() override;
    void RemoveLoginItem() override;
    void InstallReminderTimer(const QTime& time) override;
    void RemoveReminderTimer() override;
    void Notify(const Notification& notification, NotificationEnded ended) override;

    std::unique_ptr<MainWindowView> CreateMainWindow(MainWindowEvents& events,
                                                     std::span<const CommandControl> commands) override;
    std::unique_ptr<ProjectManagerView> CreateProjectManagerWindow(ProjectManagerEvents& events) override;
    std::unique_ptr<MoveTaskView> CreateMoveTaskDialog(MoveTaskEvents& events) override;
    std::unique_ptr<DueSummaryView> CreateDueSummaryWindow(DueSummaryEvents& events) override;
    std::unique_ptr<AnalyticsView> CreateAnalyticsWindow(AnalyticsEvents& events) override;
    bool ActivateRunningCopy(StartRequest request) override;
    std::unique_ptr<ScriptingService> PublishScripting(ScriptingEvents& events) override;
    std::unique_ptr<PreferencesView> CreatePreferencesWindow(PreferencesEvents& events) override;
    std::unique_ptr<TrashView> CreateTrashWindow(TrashEvents& events) override;
    std::unique_ptr<RestoreBackupView> CreateRestoreBackupDialog(RestoreBackupEvents& events) override;
    std::unique_ptr<ProgressView> ShowProgress(const QString& text, ProgressEvents* events) override;
    std::unique_ptr<BusyCursorView> ShowBusyCursor() override;
    void RemoveSearchFields() override;

private:
    // Dresses the whole application in the appearance the portal asks for when
    // the platform theme draws the other one, and gives the theme back once
    // they agree again.
    void FollowAppearance();

    std::unique_ptr<PortalAppearance> appearance_;
    // The platform theme's palette while it is covered by one of ours.
    std::optional<QPalette> coveredThemePalette_;
    bool followingAppearance_ = false;
    std::unique_ptr<TerminationRequests> terminationRequests_;
    std::unique_ptr<EventSounds> sounds_;
    std::unique_ptr<BusNotifications> notifications_;
    SearchFields searchFields_;
    ExecModalLoop modalLoop_;
    // The modal windows stand over it; it may be gone before this platform.
    QPointer<MainWindow> mainWindow_;
};

} // namespace tandrel
