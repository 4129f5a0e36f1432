/*
 * Answers bus calls by handing a request code to ScriptingEvents, one at a time and never while a
 * modal window is open. Serve either answers at once through Answer, or parks the call in waiting_
 * with a delayed reply. The retry timer then runs ServeWaitingCalls every 100 ms, which drains the
 * queue in arrival order and sends each reply itself.
 */
#include "platform/ScriptingBusObject.h"

#include <QApplication>

namespace tandrel {

namespace {

constexpr int RetryMilliseconds = 100;

// Request is declared to return a D-Bus variant, so its delayed reply must be wrapped the same
// way. The named methods reply with the bare int or string list.
bool WantsVariant(const QDBusMessage& call)
{
    return call.member() == QLatin1String("Request");
}

} // namespace

ScriptingBusObject::ScriptingBusObject(ScriptingEvents& events)
    : events_(events)
{
    retry_.setInterval(RetryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, &ScriptingBusObject::ServeWaitingCalls);
}

QDBusVariant ScriptingBusObject::Request(const QString& code)
{
    return QDBusVariant(Serve(code));
}

int ScriptingBusObject::CountTasks()
{
    return Serve(QStringLiteral("Cnt1")).toInt();
}

int ScriptingBusObject::AddTask()
{
    return Serve(QStringLiteral("AddL")).toInt();
}

int ScriptingBusObject::CountDueTasks()
{
    return Serve(QStringLiteral("Exp1")).toInt();
}

QStringList ScriptingBusObject::ListTasks()
{
    return Serve(QStringLiteral("LstL")).toStringList();
}

QStringList ScriptingBusObject::ListDueTasks()
{
    return Serve(QStringLiteral("ExL1")).toStringList();
}

int ScriptingBusObject::CountFinishedTasks()
{
    return Serve(QStringLiteral("TskC")).toInt();
}

QStringList ScriptingBusObject::ListUnfinishedTasks()
{
    return Serve(QStringLiteral("TskA")).toStringList();
}

QStringList ScriptingBusObject::ListFinishedTasks()
{
    return Serve(QStringLiteral("TskD")).toStringList();
}

void ScriptingBusObject::Activate()
{
    events_.ActivationRequested();
}

bool ScriptingBusObject::MustWait() const
{
    return serving_ || QApplication::activeModalWidget() != nullptr;
}

QVariant ScriptingBusObject::Serve(const QString& code)
{
    // A non-empty queue also forces waiting, so a call that arrives just as the block lifts cannot
    // overtake earlier ones.
    if (MustWait() || !waiting_.empty()) {
        setDelayedReply(true);
        waiting_.push_back({connection(), message(), code});
        retry_.start();
        // With the delayed reply set, this empty value is not sent; the real reply goes out from
        // ServeWaitingCalls.
        return {};
    }
    return Answer(code);
}

QVariant ScriptingBusObject::Answer(const QString& code)
{
    serving_ = true;
    const ScriptingReply reply = events_.RequestReceived(code);
    serving_ = false;
    return std::visit([](const auto& value) { return QVariant::fromValue(value); }, reply);
}

void ScriptingBusObject::ServeWaitingCalls()
{
    while (!waiting_.empty() && !MustWait()) {
        const WaitingCall next = waiting_.front();
        waiting_.pop_front();
        const QVariant value = Answer(next.code);
        const QVariant replyValue = WantsVariant(next.call) ? QVariant::fromValue(QDBusVariant(value)) : value;
        next.connection.send(next.call.createReply(replyValue));
    }
    if (waiting_.empty())
        retry_.stop();
}

} // namespace tandrel
