#pragma once

#include "platform/interfaces/ScriptingService.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <chrono>
#include <deque>
#include <functional>

namespace tandrel {

// The scripting calls on the window's thread. A request that only reads
// is answered at once, even while a modal window is open: it changes
// nothing. A request that changes the tasks waits while a modal window is
// open, a command runs or another such request is carried out, and is
// then carried out in the order the calls came, unless its caller has
// stopped waiting for the answer by then. Another start's request for a new
// task or today's tasks waits the same way, in that order too; its caller
// is answered at once and leaves, so it never stops waiting.
class ScriptingCallQueue : public QObject {
    Q_OBJECT
public:
    // callerPatience: how long a caller is taken to wait for its answer.
    ScriptingCallQueue(ScriptingEvents& events, std::chrono::milliseconds callerPatience);

public Q_SLOTS:
    void Receive(quint64 call, const QString& code);
    void ReceiveActivation(quint64 call, tandrel::StartRequest request);

Q_SIGNALS:
    // The answer to a call: an int or a QStringList; invalid for a call without one.
    void Answered(quint64 call, const QVariant& value);
    // A call that waited longer than its caller and was not carried out.
    void GivenUp(quint64 call);

private:
    struct HeldCall {
        std::function<void()> carryOut;
        std::function<void()> giveUp;
        QDeadlineTimer callerStopsWaiting;
    };

    // Carries the call out now, or holds it behind a modal window and the calls held before it.
    void CarryOutInTurn(HeldCall call);
    bool MustHold() const;
    void CarryOut(quint64 call, const QString& code);
    void CarryOut(StartRequest request);
    void ServeHeldCalls();
    QVariant Answer(const QString& code);

    ScriptingEvents& events_;
    const std::chrono::milliseconds callerPatience_;
    std::deque<HeldCall> held_;
    QTimer retry_;
    bool changing_ = false;
};

} // namespace tandrel
