#pragma once

#include "platform/interfaces/ScriptingService.h"
#include "platform/interfaces/StartRequest.h"

#include <QList>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>

namespace tandrel {

// The program's place in the person's session: the screens it opens on, the
// session asking it to end, another copy of it already running, and the name
// other programs reach it by.
class DesktopSession {
public:
    virtual ~DesktopSession() = default;

    // The full frame of every screen, in global coordinates, and the pointer.
    virtual QList<QRect> ScreenFrames() const = 0;
    virtual QPoint PointerPosition() const = 0;

    // Calls quit when the system asks the program to end (SIGTERM, SIGINT,
    // SIGHUP, the session ending), so that the program leaves through Quit.
    virtual void WatchTerminationRequests(std::function<void()> quit) = 0;

    // When a copy of the program already runs, asks it to show its window
    // and carry out request, and returns true; false when none runs.
    virtual bool ActivateRunningCopy(StartRequest request) = 0;
    // Publishes the scripting interface; it reports to events for as long as
    // the returned object exists. Nothing when it cannot be published: no
    // session bus, or another copy of the program holds its name.
    virtual std::unique_ptr<ScriptingService> PublishScripting(ScriptingEvents& events) = 0;
};

} // namespace tandrel
