#pragma once

#include "platform/ScriptingService.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <deque>

namespace tandrel {

// The object /com/kelvo/Tandrel on the session bus: the scripting requests
// by code and by name, the request to show the window, and the signal that
// the tasks changed.
//
// The program runs one request at a time and never under a modal window: a
// call that arrives while one is served or while a modal window is open gets
// its reply once that is over, in the order the calls came.
class ScriptingBusObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.kelvo.Tandrel.Scripting1")

public:
    explicit ScriptingBusObject(ScriptingEvents& events);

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

Q_SIGNALS:
    Q_SCRIPTABLE void TasksChanged();

private:
    struct WaitingCall {
        QDBusConnection connection;
        QDBusMessage call;
        QString code;
    };

    // The reply as an int or a QStringList, or nothing when the call waits.
    QVariant Serve(const QString& code);
    QVariant Answer(const QString& code);
    bool MustWait() const;
    void ServeWaitingCalls();

    ScriptingEvents& events_;
    std::deque<WaitingCall> waiting_;
    QTimer retry_;
    bool serving_ = false;
};

} // namespace tandrel
