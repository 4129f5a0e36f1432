/*
 * Registers the name, version, desktop entry and icon with Qt. It needs an existing QApplication,
 * because the icon is drawn into pixmaps.
 */
#include "platform/desktop/ApplicationIdentity.h"

#include "platform/desktop/ApplicationIcon.h"

#include <ProgramVersion.h>

#include <QApplication>

namespace tandrel {

void SetApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Tandrel"));
    QApplication::setApplicationVersion(QLatin1String(ProgramVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kelvo.Tandrel"));
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace tandrel
