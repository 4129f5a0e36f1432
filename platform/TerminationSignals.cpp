/*
 * Routes SIGTERM, SIGINT and SIGHUP through a socket pair. The handler only writes a byte, and a
 * QSocketNotifier on the other end runs quit_ from the event loop. Watch sets this up once; the
 * destructor restores default handling and closes both ends.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace tandrel {

namespace {

constexpr std::array<int, 3> TerminationSignalNumbers = {SIGTERM, SIGINT, SIGHUP};

// [0] is written by the handler, [1] read by the event loop.
int SignalPipe[2] = {-1, -1};

// Only write(2) is used here, one of the calls a signal handler may make; its result is ignored.
void WriteSignalByte(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(SignalPipe[0], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals() = default;

TerminationSignals::~TerminationSignals()
{
    if (!notifier_)
        return;
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    for (const int number : TerminationSignalNumbers)
        ::sigaction(number, &defaultAction, nullptr);
    ::close(SignalPipe[0]);
    ::close(SignalPipe[1]);
    SignalPipe[0] = SignalPipe[1] = -1;
}

void TerminationSignals::Watch(std::function<void()> quit)
{
    quit_ = std::move(quit);
    // A second call only replaces quit_. If the socket pair cannot be made, no handlers are
    // installed and the signals keep their default action.
    if (notifier_ || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, SignalPipe) != 0)
        return;
    notifier_ = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::OnSignalByte);

    struct sigaction action = {};
    action.sa_handler = WriteSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : TerminationSignalNumbers)
        ::sigaction(number, &action, nullptr);
}

void TerminationSignals::OnSignalByte()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(SignalPipe[1], &byte, 1);
    if (quit_)
        quit_();
}

} // namespace tandrel
