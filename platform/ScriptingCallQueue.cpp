/*
 * Handles scripting requests by call id and reports each result through the Answered signal rather
 * than a return value. Requests that do not change tasks are answered at once. Changing ones run
 * one at a time and never under a modal window; otherwise they are held in arrival order. Held
 * calls are retried every 100 ms, and a call whose caller's patience has run out is dropped with
 * GivenUp.
 */
#include "platform/ScriptingCallQueue.h"

#include <QApplication>

namespace tandrel {

namespace {

// How often held calls look whether the modal window has closed.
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
    if (!held_.empty() || MustHold()) {
        held_.push_back({call, code, QDeadlineTimer(callerPatience_)});
        retry_.start();
        return;
    }
    CarryOut(call, code);
    // A request received while CarryOut ran was held, because changing_ was set; this drains it
    // now.
    ServeHeldCalls();
}

void ScriptingCallQueue::ReceiveActivation(quint64 call)
{
    events_.ActivationRequested();
    Q_EMIT Answered(call, QVariant());
}

bool ScriptingCallQueue::MustHold() const
{
    return changing_ || QApplication::activeModalWidget() != nullptr;
}

void ScriptingCallQueue::CarryOut(quint64 call, const QString& code)
{
    changing_ = true;
    const QVariant value = Answer(code);
    changing_ = false;
    Q_EMIT Answered(call, value);
}

void ScriptingCallQueue::ServeHeldCalls()
{
    while (!held_.empty() && !MustHold()) {
        const HeldCall next = held_.front();
        held_.pop_front();
        // Carried out now, the change would surprise a caller that no longer waits for it.
        if (next.callerStopsWaiting.hasExpired())
            Q_EMIT GivenUp(next.call);
        else
            CarryOut(next.call, next.code);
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
