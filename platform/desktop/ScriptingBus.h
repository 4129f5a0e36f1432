#pragma once

#include "platform/interfaces/ScriptingService.h"
#include "platform/interfaces/StartRequest.h"

#include <QDBusConnection>

#include <chrono>
#include <memory>

namespace tandrel {

// The program's name, object and interface on the session bus.
inline constexpr char ScriptingBusName[] = "com.kelvo.Tandrel";
inline constexpr char ScriptingObjectPath[] = "/com/kelvo/Tandrel";
inline constexpr char ScriptingInterfaceName[] = "com.kelvo.Tandrel.Scripting1";

// How long a caller waits for its answer unless it chose otherwise: the
// default time-out of the D-Bus libraries. A bus call cannot tell when its
// caller gives up.
inline constexpr std::chrono::milliseconds DefaultCallerPatience{25000};

// Publishes the scripting interface on bus for events. Nothing when the bus
// is not connected or another program already holds the name. A request that
// changes the tasks and had to wait longer than callerPatience is not carried
// out.
std::unique_ptr<ScriptingService> PublishScriptingOnBus(QDBusConnection bus, ScriptingEvents& events,
                                                        std::chrono::milliseconds callerPatience
                                                        = DefaultCallerPatience);

// Whether a copy of the program runs on the session bus: it holds the name.
bool RunningCopyExists();

// When a copy of the program already runs (it holds the name), asks it to
// show its window and carry out request, and returns true; false otherwise.
bool ActivateRunningCopy(StartRequest request);

} // namespace tandrel
