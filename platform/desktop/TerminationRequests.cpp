/*
 * Routes SIGTERM, SIGINT, SIGHUP and the application's Quit event to one quit callback that runs
 * on the event loop. Watch creates a socket pair, points a QSocketNotifier at its read end and
 * installs handlers that write one byte to the other end. The destructor restores the default
 * handlers and closes both sockets, but only when Watch got as far as creating the notifier.
 */
#include "platform/desktop/TerminationRequests.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel {

namespace {

constexpr std::array<int, 3> TerminationSignalNumbers = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int SignalSockets[2] = {-1, -1};

void WriteSignalByte(int)
{
    const char byte = 1;
    // Only write is called here, which is allowed inside a signal handler. A failed write is
    // ignored.
    [[maybe_unused]] const ssize_t written = ::write(SignalSockets[0], &byte, 1);
}

} // namespace

TerminationRequests::TerminationRequests() = default;

TerminationRequests::~TerminationRequests()
{
    if (!notifier_)
        return;
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (const int number : TerminationSignalNumbers)
        ::sigaction(number, &defaultAction, nullptr);
    ::close(SignalSockets[0]);
    ::close(SignalSockets[1]);
    SignalSockets[0] = SignalSockets[1] = -1;
}

void TerminationRequests::Watch(std::function<void()> quit)
{
    quit_ = std::move(quit);
    // A second Watch only replaces the callback. If socketpair fails, neither handlers nor the
    // event filter are installed.
    if (notifier_ || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalSockets) != 0)
        return;
    notifier_ = new QSocketNotifier(SignalSockets[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationRequests::OnSignalByte);
    QCoreApplication::instance()->installEventFilter(this);

    struct sigaction action = {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by one of these signals resume instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int number : TerminationSignalNumbers)
        ::sigaction(number, &action, nullptr);
}

bool TerminationRequests::eventFilter(QObject* watched, QEvent* event)
{
    // Qt would first offer every window a close event, and the main window
    // answers that with its quit question; the session has already decided.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && quit_) {
        quit_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TerminationRequests::OnSignalByte()
{
    char byte = 0;
    // Reads one byte per activation. Several signals leave several bytes, so quit_ can run once
    // for each.
    [[maybe_unused]] const ssize_t read = ::read(SignalSockets[1], &byte, 1);
    if (quit_)
        quit_();
}

} // namespace tandrel
