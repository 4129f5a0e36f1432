#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace tandrel {

// Turns every request from the system to end the program into one call on
// the event loop, so that the program leaves through its normal shutdown and
// never through a window's close question: SIGTERM, SIGINT and SIGHUP, and the
// quit request Qt receives from the session. A signal handler may do almost
// nothing, so it only writes a byte to a socket that the event loop watches.
class TerminationRequests : public QObject {
    Q_OBJECT
public:
    TerminationRequests();
    ~TerminationRequests() override;

    void Watch(std::function<void()> quit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSignalByte();

    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace tandrel
