#include "platform/background/WindowLockWait.h"

#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/Platform.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace tandrel {

namespace {

// How long one pause lets the event loop run before SQLite looks at the lock again.
constexpr auto PauseLength = std::chrono::milliseconds(50);
constexpr auto BusyCursorDelay = std::chrono::milliseconds(500);
const QString WaitingForAnotherProgramText = QStringLiteral("Waiting for another program…");

} // namespace

WindowLockWait::WindowLockWait(Platform& platform, std::chrono::milliseconds timeout)
    : platform_(platform)
    , timeout_(timeout)
{
    waitOver_.setSingleShot(true);
    waitOver_.setInterval(0);
    QObject::connect(&waitOver_, &QTimer::timeout, [this] { EndWait(); });
}

WindowLockWait::~WindowLockWait() = default;

bool WindowLockWait::Pause(int pausesSoFar)
{
    waitOver_.stop();
    // Each lock SQLite asks for gets the whole time; the signs of a wait
    // that follows right on another stay up.
    if (pausesSoFar == 0)
        waited_.start();
    if (std::chrono::milliseconds(waited_.elapsed()) >= timeout_) {
        EndWait();
        return false;
    }
    ShowSigns();
    bool paused = false;
    QTimer pause;
    pause.setSingleShot(true);
    QObject::connect(&pause, &QTimer::timeout, [&paused] { paused = true; });
    pause.start(PauseLength);
    // Not a nested event loop, which would return at once once the program
    // has been asked to quit; the person's input stays queued until the
    // command has ended.
    pausing_ = true;
    while (!paused)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    pausing_ = false;
    waitOver_.start();
    return true;
}

void WindowLockWait::ShowSigns()
{
    const auto waited = std::chrono::milliseconds(waited_.elapsed());
    if (!busyCursor_ && waited >= BusyCursorDelay)
        busyCursor_ = platform_.ShowBusyCursor();
    if (!waitingWindow_ && waited >= ProgressWindowDelay) {
        waitingWindow_ = platform_.ShowProgress(WaitingForAnotherProgramText, nullptr);
        if (waitingWindow_)
            waitingWindow_->SetProgress(-1);
    }
}

void WindowLockWait::EndWait()
{
    waitOver_.stop();
    waitingWindow_.reset();
    busyCursor_.reset();
}

} // namespace tandrel
