/*
 * Turns each D-Bus call on the scripting object into a numbered waiting call and answers it later.
 * Each slot passes a code or a start request to Keep, which checks the limits, delays the reply,
 * stores the message under a new number and signals it. Answer or Decline send the reply for that
 * number, and Release drops it. waitingSize_ sums the kept sizes against MaxWaitingSize.
 */
#include "platform/desktop/ScriptingBusObject.h"

#include <QDBusError>

namespace tandrel {

namespace {

// libdbus stops reading the connection while the messages it has handed out
// pass 63 MiB; the calls waiting for their answer keep well under that.
constexpr qsizetype MaxWaitingSize = qsizetype{32} * 1024 * 1024;

// What a waiting call keeps alive at most: its code at three bytes a
// character in UTF-8, and the rest of its message.
qsizetype KeptSize(const QString& code)
{
    // Example: a 10-character code counts 3 × 10 + 1024 = 1054 bytes; an activation, with no code,
    // counts 1024.
    constexpr qsizetype MessageOverhead = 1024;
    return 3 * code.size() + MessageOverhead;
}

} // namespace

ScriptingBusObject::ScriptingBusObject(QDBusConnection bus)
    : bus_(std::move(bus))
{
}

ScriptingBusObject::~ScriptingBusObject()
{
    // Every call still waiting gets an error here, so its caller does not wait out its own
    // time-out.
    for (const auto& [call, waiting] : waiting_)
        bus_.send(waiting.message.createErrorReply(QDBusError::ServiceUnknown,
                                                   QStringLiteral("Tandrel quit before it could answer.")));
}

QDBusVariant ScriptingBusObject::Request(const QString& code)
{
    // The caller never receives this value: a kept call is answered later through Answer, and
    // after sendErrorReply Qt D-Bus ignores the slot's return.
    Forward(code);
    return {};
}

int ScriptingBusObject::CountTasks()
{
    Forward(QStringLiteral("Cnt1"));
    return 0;
}

int ScriptingBusObject::AddTask()
{
    Forward(QStringLiteral("AddL"));
    return 0;
}

int ScriptingBusObject::CountDueTasks()
{
    Forward(QStringLiteral("Exp1"));
    return 0;
}

QStringList ScriptingBusObject::ListTasks()
{
    Forward(QStringLiteral("LstL"));
    return {};
}

QStringList ScriptingBusObject::ListDueTasks()
{
    Forward(QStringLiteral("ExL1"));
    return {};
}

int ScriptingBusObject::CountFinishedTasks()
{
    Forward(QStringLiteral("TskC"));
    return 0;
}

QStringList ScriptingBusObject::ListUnfinishedTasks()
{
    Forward(QStringLiteral("TskA"));
    return {};
}

QStringList ScriptingBusObject::ListFinishedTasks()
{
    Forward(QStringLiteral("TskD"));
    return {};
}

void ScriptingBusObject::Activate()
{
    ForwardActivation(StartRequest::ShowWindow);
}

void ScriptingBusObject::NewTask()
{
    ForwardActivation(StartRequest::NewTask);
}

void ScriptingBusObject::ShowTodaysTasks()
{
    ForwardActivation(StartRequest::ShowTodaysTasks);
}

void ScriptingBusObject::ForwardActivation(StartRequest request)
{
    quint64 call = 0;
    if (Keep(QString(), call))
        Q_EMIT ActivationReceived(call, request);
}

void ScriptingBusObject::Forward(const QString& code)
{
    quint64 call = 0;
    if (Keep(code, call))
        Q_EMIT RequestReceived(call, code);
}

bool ScriptingBusObject::Keep(const QString& code, quint64& call)
{
    // The length is checked first, so an overlong code is refused before it counts against the
    // waiting size.
    if (code.size() > MaxRequestCodeLength) {
        sendErrorReply(QDBusError::LimitsExceeded, QStringLiteral("The request is far longer than any code."));
        return false;
    }
    const qsizetype size = KeptSize(code);
    // Example: a cap of 32 MiB, 33554432 bytes, lets 32768 activations of 1024 bytes wait at once.
    if (waitingSize_ + size > MaxWaitingSize) {
        sendErrorReply(QDBusError::LimitsExceeded, QStringLiteral("Too many requests wait for their answer."));
        return false;
    }
    // This must happen inside the slot while message() is the incoming call; the stored copy is
    // what Answer and Decline reply to later.
    setDelayedReply(true);
    call = nextCall_++;
    waiting_.emplace(call, WaitingCall{message(), size});
    waitingSize_ += size;
    return true;
}

void ScriptingBusObject::Answer(quint64 call, const QVariant& value)
{
    const auto found = waiting_.find(call);
    // A number not waiting, such as one already answered or declined, is ignored, so no call gets
    // two replies.
    if (found == waiting_.end())
        return;
    const QDBusMessage& message = found->second.message;
    // An invalid value sends an empty reply. Request declares a variant result, so its value is
    // wrapped in one, while the other methods reply with the value as it is.
    if (!value.isValid())
        bus_.send(message.createReply());
    else if (message.member() == QLatin1String("Request"))
        bus_.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
    else
        bus_.send(message.createReply(value));
    Release(found);
}

void ScriptingBusObject::Decline(quint64 call)
{
    const auto found = waiting_.find(call);
    if (found == waiting_.end())
        return;
    bus_.send(found->second.message.createErrorReply(
        QDBusError::Timeout, QStringLiteral("The request waited longer than its caller and was not carried out.")));
    Release(found);
}

void ScriptingBusObject::Release(WaitingCalls::iterator call)
{
    // The size is subtracted before erasing, since it lives in the entry being erased.
    waitingSize_ -= call->second.size;
    waiting_.erase(call);
}

} // namespace tandrel
