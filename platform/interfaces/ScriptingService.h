#pragma once

#include "platform/interfaces/StartRequest.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <variant>

namespace tandrel {

// The answer to one scripting request: a count, or task titles in order.
using ScriptingReply = std::variant<qint32, QStringList>;

// What other programs ask of the running program through its scripting interface.
class ScriptingEvents {
public:
    virtual ~ScriptingEvents() = default;

    // The reply to the request a four-character code names (-1 for a code
    // that names none).
    virtual ScriptingReply RequestReceived(const QString& code) = 0;

    // Whether the request a code names changes the tasks. Such a request
    // waits while a modal window is open or a command runs, as a command
    // would; the others only read and are answered at once.
    virtual bool RequestChangesTasks(const QString& code) const = 0;

    // While a command of the window runs, which may be waiting for the
    // database with the window drawing meanwhile.
    virtual bool CommandRunning() const = 0;

    // Another start of the program asks this one to show its window.
    virtual void ActivationRequested() = 0;

    // Another start asks this one for what its request names, beyond the
    // window, which is in front already. Like a request that changes the
    // tasks, it waits while a modal window is open or a command runs.
    virtual void StartRequested(StartRequest request) = 0;
};

// The scripting interface while it is published; withdrawn when this object goes.
class ScriptingService {
public:
    virtual ~ScriptingService() = default;

    // Tells whoever follows the program that its tasks changed.
    virtual void AnnounceTasksChanged() = 0;
};

} // namespace tandrel
