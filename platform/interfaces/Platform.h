#pragma once

#include "platform/interfaces/Alerts.h"
#include "platform/interfaces/DesktopAppearance.h"
#include "platform/interfaces/DesktopServices.h"
#include "platform/interfaces/DesktopSession.h"
#include "platform/interfaces/FileChooser.h"
#include "platform/interfaces/Notifications.h"
#include "platform/interfaces/WebRequests.h"
#include "platform/interfaces/WindowFactory.h"

#include <QString>

namespace tandrel {

// Everything that shows a person something or reaches outside the process,
// service by service; a function that needs only one takes only that one.
// The desktop implementation talks to Qt Widgets and the session; tests put a
// scripted one in its place that answers alerts and records what was shown.
class Platform : public Alerts,
                 public FileChooser,
                 public DesktopServices,
                 public DesktopAppearance,
                 public DesktopSession,
                 public Notifications,
                 public WebRequests,
                 public WindowFactory { };

// Opens url, or tells the person that no program on this desktop could.
inline void OpenUrlOrSay(Platform& platform, const QString& url)
{
    if (!platform.OpenUrl(url))
        ShowError(platform, QStringLiteral("No program could be found to open:\n") + url + QStringLiteral("\n"));
}

} // namespace tandrel
