#pragma once

#include "platform/ScriptingService.h"

#include <QDBusConnection>

#include <memory>

namespace tandrel {

// The program's name, object and interface on the session bus.
inline constexpr char ScriptingBusName[] = "com.kelvo.Tandrel";
inline constexpr char ScriptingObjectPath[] = "/com/kelvo/Tandrel";
inline constexpr char ScriptingInterfaceName[] = "com.kelvo.Tandrel.Scripting1";

// Publishes the scripting interface on bus for events. Nothing when the bus
// is not connected or another program already holds the name.
std::unique_ptr<ScriptingService> PublishScriptingOnBus(QDBusConnection bus, ScriptingEvents& events);

// When a copy of the program already runs (it holds the name), asks it to
// show its window and returns true; false otherwise.
bool ActivateRunningCopy();

} // namespace tandrel
