#include "platform/desktop/ScriptingCallQueue.h"

#include <QApplication>

namespace tandrel {

namespace {

// How often held calls look whether the modal window has closed or the command ended.
constexpr int RetryMilliseconds = 100;

} // namespace

ScriptingCallQueue::ScriptingCallQueue(ScriptingEvents& events, std::chrono::milliseconds callerPatience)
    : events_(events)
    , callerPatience_(callerPatience)
{
    retry_.setInterval(RetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &ScriptingCallQueue::ServeHeldCalls);
}

void ScriptingCallQueue::Receive(quint64 call, const QString& code)
{
    if (!events_.RequestChangesTasks(code)) {
        Q_EMIT Answered(call, Answer(code));
        return;
    }
    CarryOutInTurn({[this, call, code] { CarryOut(call, code); }, [this, call] { Q_EMIT GivenUp(call); },
                    QDeadlineTimer(callerPatience_)});
}

void ScriptingCallQueue::ReceiveActivation(quint64 call, StartRequest request)
{
    // The window comes to the front at once, with the modal window that holds the request over it.
    events_.ActivationRequested();
    Q_EMIT Answered(call, QVariant());
    if (request != StartRequest::ShowWindow)
        CarryOutInTurn({[this, request] { CarryOut(request); }, {}, QDeadlineTimer(QDeadlineTimer::Forever)});
}

void ScriptingCallQueue::CarryOutInTurn(HeldCall call)
{
    if (!held_.empty() || MustHold()) {
        held_.push_back(std::move(call));
        retry_.start();
        return;
    }
    call.carryOut();
    ServeHeldCalls();
}

bool ScriptingCallQueue::MustHold() const
{
    return changing_ || events_.CommandRunning() || QApplication::activeModalWidget() != nullptr;
}

void ScriptingCallQueue::CarryOut(quint64 call, const QString& code)
{
    changing_ = true;
    const QVariant value = Answer(code);
    changing_ = false;
    Q_EMIT Answered(call, value);
}

void ScriptingCallQueue::CarryOut(StartRequest request)
{
    changing_ = true;
    events_.StartRequested(request);
    changing_ = false;
}

void ScriptingCallQueue::ServeHeldCalls()
{
    while (!held_.empty() && !MustHold()) {
        const HeldCall next = held_.front();
        held_.pop_front();
        // Carried out now, the change would surprise a caller that no longer waits for it.
        if (next.callerStopsWaiting.hasExpired())
            next.giveUp();
        else
            next.carryOut();
    }
    if (held_.empty())
        retry_.stop();
}

QVariant ScriptingCallQueue::Answer(const QString& code)
{
    const ScriptingReply reply = events_.RequestReceived(code);
    return std::visit([](const auto& value) { return QVariant::fromValue(value); }, reply);
}

} // namespace tandrel
