#pragma once

#include "platform/interfaces/StartRequest.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>

#include <unordered_map>

namespace tandrel {

// A code needs four characters; a request far longer than that is refused.
inline constexpr qsizetype MaxRequestCodeLength = qsizetype{64} * 1024;

// The object /com/kelvo/Tandrel on the session bus: the scripting requests
// by code and by name, the requests of another start (the window, a new
// task, today's tasks), and the signal that the tasks changed.
//
// It lives on the thread where Qt D-Bus reads the bus connection, and every
// call message is kept and released there. libdbus stops reading a
// connection while the messages it has handed out and not yet released pass
// its size limit (63 MiB), and starts reading again from the thread that
// releases the last of them; the connection's socket notifier can only be
// enabled from its own thread, so a large message released on the window's
// thread would leave the socket unread for the rest of the run. The window's
// thread sees only the codes (RequestReceived) and hands back the answers
// (Answer, Decline).
class ScriptingBusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kelvo.Tandrel.Scripting1")

public:
    explicit ScriptingBusObject(QDBusConnection bus);
    // Calls still waiting get an error, so their callers need not wait for a time-out.
    ~ScriptingBusObject() override;

public Q_SLOTS:
    // The reply is an i or an as, as the code's request gives it; -1 for an unknown code.
    Q_SCRIPTABLE QDBusVariant Request(const QString& code);

    Q_SCRIPTABLE int CountTasks();
    Q_SCRIPTABLE int AddTask();
    Q_SCRIPTABLE int CountDueTasks();
    Q_SCRIPTABLE QStringList ListTasks();
    Q_SCRIPTABLE QStringList ListDueTasks();
    Q_SCRIPTABLE int CountFinishedTasks();
    Q_SCRIPTABLE QStringList ListUnfinishedTasks();
    Q_SCRIPTABLE QStringList ListFinishedTasks();

    Q_SCRIPTABLE void Activate();
    // The window in front, with a new task in its editor as Ctrl+N makes it.
    Q_SCRIPTABLE void NewTask();
    // The window in front, listing today's tasks.
    Q_SCRIPTABLE void ShowTodaysTasks();

    // Replies to a call with value, an int or a QStringList; with nothing when value is invalid.
    void Answer(quint64 call, const QVariant& value);
    // Replies to a call whose caller has stopped waiting with an error: it was not carried out.
    void Decline(quint64 call);

Q_SIGNALS:
    Q_SCRIPTABLE void TasksChanged();

    // A call for the request code names, to be answered through Answer or Decline.
    void RequestReceived(quint64 call, const QString& code);
    // A call to show the window and carry out request, to be answered through Answer.
    void ActivationReceived(quint64 call, tandrel::StartRequest request);

private:
    struct WaitingCall {
        QDBusMessage message;
        qsizetype size;
    };
    using WaitingCalls = std::unordered_map<quint64, WaitingCall>;

    // Takes the current call for an answer later; false when it was refused with an error.
    bool Keep(const QString& code, quint64& call);
    void Forward(const QString& code);
    void ForwardActivation(StartRequest request);
    void Release(WaitingCalls::iterator call);

    QDBusConnection bus_;
    WaitingCalls waiting_;
    // What the waiting calls keep alive, at most, in bytes.
    qsizetype waitingSize_ = 0;
    quint64 nextCall_ = 0;
};

} // namespace tandrel
