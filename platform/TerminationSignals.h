#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tandrel {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the event loop, so that a
// request from the system to end the program runs the normal shutdown. A
// signal handler may do almost nothing, so it only writes a byte to a pipe
// that the event loop watches.
class TerminationSignals : public QObject {
public:
    TerminationSignals();
    ~TerminationSignals() override;

    void Watch(std::function<void()> quit);

private:
    void OnSignalByte();

    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tandrel
