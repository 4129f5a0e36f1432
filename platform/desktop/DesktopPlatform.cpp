/*
 * Implements the platform interface for a Qt desktop, mostly by forwarding to one helper per
 * feature. The object holds state that the windows share: the main window recorded by
 * CreateMainWindow, which the later dialogs and file choosers are placed over, so it is created
 * first; the search fields and the modal loop passed to several windows; and the theme palette it
 * has covered. It follows the desktop's dark or light preference by swapping in a Fusion palette
 * when the theme disagrees, and restores the theme's palette once they agree again.
 */
#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/AlertBox.h"
#include "platform/desktop/AppearancePalette.h"
#include "platform/desktop/AnalyticsWindow.h"
#include "platform/desktop/BusNotifications.h"
#include "platform/desktop/BusyCursor.h"
#include "platform/web/CurlTransfer.h"
#include "platform/desktop/FileDialogs.h"
#include "platform/desktop/LauncherBadge.h"
#include "platform/desktop/LoginItem.h"
#include "platform/desktop/MainWindow.h"
#include "platform/desktop/DueSummaryWindow.h"
#include "platform/desktop/EventSounds.h"
#include "platform/desktop/MoveTaskDialog.h"
#include "platform/desktop/RestoreBackupDialog.h"
#include "platform/desktop/PortalAppearance.h"
#include "platform/desktop/PreferencesWindow.h"
#include "platform/desktop/ReminderTimer.h"
#include "platform/desktop/ProgressWindow.h"
#include "platform/desktop/ProjectManagerWindow.h"
#include "platform/desktop/ScriptingBus.h"
#include "platform/desktop/TerminationRequests.h"
#include "platform/desktop/TrashWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPalette>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace tandrel {

// Appearance, termination and sound helpers exist from the start. The notification client is made
// only at the first Notify.
DesktopPlatform::DesktopPlatform()
    : appearance_(std::make_unique<PortalAppearance>())
    , terminationRequests_(std::make_unique<TerminationRequests>())
    , sounds_(std::make_unique<EventSounds>())
{
}

DesktopPlatform::~DesktopPlatform() = default;

MessageAnswer DesktopPlatform::MessageBox(const QString& title, const QString& text, MessageKind kind)
{
    return ShowMessageBox(title, text, kind);
}

int DesktopPlatform::ShowAlert(const QString& title, const QString& message, AlertIcon icon, int defaultButton,
                               const QString& button1, const QString& button2)
{
    return ShowChoiceAlert(title, message, icon, defaultButton, button1, button2);
}

SaveChangesAnswer DesktopPlatform::AskToSaveChanges(const QString& question)
{
    return AskSaveChangesQuestion(question);
}

// Acts on every visible top-level window. Hidden ones stay hidden.
void DesktopPlatform::BringToFront()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            // Also out of the taskbar, when the person had minimised it.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->raise();
            window->activateWindow();
        }
    }
}

// One rectangle per screen, in Qt's order, and empty when Qt reports no screen.
QList<QRect> DesktopPlatform::ScreenFrames() const
{
    QList<QRect> frames;
    const auto screens = QGuiApplication::screens();
    for (const QScreen* screen : screens)
        frames.append(screen->geometry());
    return frames;
}

QPoint DesktopPlatform::PointerPosition() const
{
    return QCursor::pos();
}

bool DesktopPlatform::IsDarkAppearance() const
{
    if (const std::optional<bool> dark = appearance_->PrefersDark())
        return *dark;
    // Without a portal, or with no preference, the palette tells.
    return IsDarkPalette(QApplication::palette());
}

bool DesktopPlatform::ReduceTransparency() const
{
    return appearance_->HighContrast();
}

// Follows once immediately, so the palette matches before the first change arrives.
void DesktopPlatform::WatchAppearance(std::function<void()> changed)
{
    FollowAppearance();
    appearance_->Watch([this, changed = std::move(changed)] {
        // Our own palette change announces itself from inside FollowAppearance: the outer call reports it.
        if (followingAppearance_)
            return;
        FollowAppearance();
        changed();
    });
}

// Worked example: the theme is light and the portal prefers dark, so the light palette is kept and
// the dark Fusion palette is set. When the portal later prefers light, the kept palette already
// matches, so it is restored and forgotten.
void DesktopPlatform::FollowAppearance()
{
    // Our own palette change announces itself as an appearance change too.
    if (followingAppearance_)
        return;
    followingAppearance_ = true;
    // While a palette is covered, the application's current palette is our Fusion one, so the
    // decision uses the theme palette kept aside.
    const QPalette theme = coveredThemePalette_.value_or(QApplication::palette());
    const std::optional<bool> dark = appearance_->PrefersDark();
    if (!dark || IsDarkPalette(theme) == *dark) {
        if (coveredThemePalette_) {
            coveredThemePalette_.reset();
            QApplication::setPalette(theme);
        }
    } else {
        coveredThemePalette_ = theme;
        QApplication::setPalette(FusionPalette(*dark));
    }
    followingAppearance_ = false;
}

void DesktopPlatform::StopWatchingAppearance()
{
    appearance_->StopWatching();
}

void DesktopPlatform::WatchTerminationRequests(std::function<void()> quit)
{
    terminationRequests_->Watch(std::move(quit));
}

void DesktopPlatform::PlaySound(SystemSound sound)
{
    sounds_->Play(sound);
}

bool DesktopPlatform::OpenUrl(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool DesktopPlatform::OpenFile(const QString& path)
{
    // Qt's own hand-over writes the file's address to standard error when it
    // finds no launcher, and a calendar file's name holds the task's title.
    // The desktop's opener is given the path as its one argument, with no
    // shell between, and its output goes nowhere, so the name is never logged.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // False when the opener is not found on the search path.
    if (opener.isEmpty())
        return false;
    QProcess process;
    process.setProgram(opener);
    // An absolute path does not depend on the opener's working directory.
    process.setArguments({QFileInfo(path).absoluteFilePath()});
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // True only means the opener started, not that the file opened.
    return process.startDetached();
}

void DesktopPlatform::CopyToClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString DesktopPlatform::ChooseFileToOpen(const QString& title, const QString& filter)
{
    // The dialog is placed over the main window recorded by CreateMainWindow.
    return ShowOpenFileDialog(mainWindow_.data(), title, filter);
}

QString DesktopPlatform::ChooseFileToSave(const QString& title, const QString& defaultName, const QString& filter)
{
    return ShowSaveFileDialog(mainWindow_.data(), title, defaultName, filter);
}

void DesktopPlatform::PublishLauncherBadge(const LauncherBadge& badge)
{
    SendLauncherUpdate(badge);
}

std::unique_ptr<WebTransfer> DesktopPlatform::StartWebRequest(const WebRequest& request, WebResponseHandler handler)
{
    return StartCurlTransfer(request, std::move(handler));
}

void DesktopPlatform::InstallLoginItem()
{
    // A failure goes unreported: the setting alone says whether the program starts at login.
    (void)tandrel::InstallLoginItem(QCoreApplication::applicationFilePath());
}

void DesktopPlatform::RemoveLoginItem()
{
    tandrel::RemoveLoginItem();
}

void DesktopPlatform::InstallReminderTimer(const QTime& time)
{
    // As the login entry: the setting alone says whether reminders are on.
    (void)tandrel::InstallReminderTimer(QCoreApplication::applicationFilePath(), time);
}

void DesktopPlatform::RemoveReminderTimer()
{
    tandrel::RemoveReminderTimer();
}

void DesktopPlatform::Notify(const Notification& notification, NotificationEnded ended)
{
    // Created once, at the first Notify, and then kept, so callbacks for notifications already
    // shown still arrive.
    if (!notifications_)
        notifications_ = std::make_unique<BusNotifications>(QDBusConnection::sessionBus());
    notifications_->Notify(notification, std::move(ended));
}

std::unique_ptr<MainWindowView> DesktopPlatform::CreateMainWindow(MainWindowEvents& events,
                                                                  std::span<const CommandControl> commands)
{
    auto window = std::make_unique<MainWindow>(events, commands, searchFields_, modalLoop_);
    // Only the pointer is kept here. The caller owns the window.
    mainWindow_ = window.get();
    return window;
}

std::unique_ptr<ProjectManagerView> DesktopPlatform::CreateProjectManagerWindow(ProjectManagerEvents& events)
{
    return std::make_unique<ProjectManagerWindow>(mainWindow_.data(), events, searchFields_, modalLoop_);
}

std::unique_ptr<MoveTaskView> DesktopPlatform::CreateMoveTaskDialog(MoveTaskEvents& events)
{
    return std::make_unique<MoveTaskDialog>(mainWindow_.data(), events, modalLoop_);
}

std::unique_ptr<RestoreBackupView> DesktopPlatform::CreateRestoreBackupDialog(RestoreBackupEvents& events)
{
    return std::make_unique<RestoreBackupDialog>(mainWindow_.data(), events, modalLoop_);
}

std::unique_ptr<DueSummaryView> DesktopPlatform::CreateDueSummaryWindow(DueSummaryEvents& events)
{
    return std::make_unique<DueSummaryWindow>(mainWindow_.data(), events, searchFields_, modalLoop_);
}

std::unique_ptr<AnalyticsView> DesktopPlatform::CreateAnalyticsWindow(AnalyticsEvents& events)
{
    return std::make_unique<AnalyticsWindow>(mainWindow_.data(), events, modalLoop_);
}

bool DesktopPlatform::ActivateRunningCopy(StartRequest request)
{
    return tandrel::ActivateRunningCopy(request);
}

std::unique_ptr<ScriptingService> DesktopPlatform::PublishScripting(ScriptingEvents& events)
{
    return PublishScriptingOnBus(QDBusConnection::sessionBus(), events);
}

std::unique_ptr<PreferencesView> DesktopPlatform::CreatePreferencesWindow(PreferencesEvents& events)
{
    return std::make_unique<PreferencesWindow>(mainWindow_.data(), events, modalLoop_);
}

std::unique_ptr<TrashView> DesktopPlatform::CreateTrashWindow(TrashEvents& events)
{
    return std::make_unique<TrashWindow>(mainWindow_.data(), events, modalLoop_);
}

std::unique_ptr<ProgressView> DesktopPlatform::ShowProgress(const QString& text, ProgressEvents* events)
{
    return std::make_unique<ProgressWindow>(mainWindow_.data(), text, events);
}

std::unique_ptr<BusyCursorView> DesktopPlatform::ShowBusyCursor()
{
    return std::make_unique<BusyCursor>();
}

void DesktopPlatform::RemoveSearchFields()
{
    searchFields_.RemoveSearchFields();
}

} // namespace tandrel
