#include "platform/desktop/GraphicalSession.h"

#include <QByteArray>
#include <QtGlobal>

namespace tandrel {

bool GraphicalSessionAvailable()
{
    // A platform other than the desktop's own (offscreen, for one) needs no display server.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace tandrel
