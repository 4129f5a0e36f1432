/*
 * Carries out the platform's desktop side on Qt Widgets. Message boxes and alerts are handed to
 * shared helper functions, and screens and the pointer are read from Qt. The light or dark
 * appearance and the system's requests to end are each handled by a helper object that the
 * platform creates and owns.
 */
#include "platform/DesktopPlatform.h"

#include "platform/AlertBox.h"
#include "platform/MainWindow.h"
#include "platform/PortalAppearance.h"
#include "platform/TerminationRequests.h"

#include <QApplication>
#include <QCursor>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace tandrel {

DesktopPlatform::DesktopPlatform()
    : appearance_(std::make_unique<PortalAppearance>())
    , terminationRequests_(std::make_unique<TerminationRequests>())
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

// Only visible top-level windows are raised and activated; hidden ones stay hidden.
void DesktopPlatform::BringToFront()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->isVisible()) {
            window->raise();
            window->activateWindow();
        }
    }
}

// Each frame is a screen's full geometry, not its available area, so panels and docks fall inside
// it; the list is empty when Qt reports no screen.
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

// A colour scheme that the portal reports always wins; the palette decides only when the portal
// reports none. For example, a window lightness of 30 under text of lightness 220 reads as dark.
bool DesktopPlatform::IsDarkAppearance() const
{
    if (const auto scheme = appearance_->ColorScheme())
        return *scheme == PortalAppearance::PreferDark;
    // Without a portal the palette tells: dark themes draw light text on a dark window.
    const QPalette palette = QApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

// Reduced transparency follows the high-contrast setting alone.
bool DesktopPlatform::ReduceTransparency() const
{
    return appearance_->HighContrast();
}

void DesktopPlatform::WatchAppearance(std::function<void()> changed)
{
    appearance_->Watch(std::move(changed));
}

void DesktopPlatform::StopWatchingAppearance()
{
    appearance_->StopWatching();
}

void DesktopPlatform::WatchTerminationRequests(std::function<void()> quit)
{
    terminationRequests_->Watch(std::move(quit));
}

std::unique_ptr<MainWindowView> DesktopPlatform::CreateMainWindow(MainWindowEvents& events)
{
    return std::make_unique<MainWindow>(events);
}

} // namespace tandrel
