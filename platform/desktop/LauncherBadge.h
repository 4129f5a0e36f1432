#pragma once

#include "platform/interfaces/DesktopServices.h"

namespace tandrel {

// Shows the badge on the program's launcher icon through the Unity launcher
// API that docks and panels of the Linux desktop listen to on the session
// bus. Without a session bus nothing happens.
void SendLauncherUpdate(const LauncherBadge& badge);

} // namespace tandrel
