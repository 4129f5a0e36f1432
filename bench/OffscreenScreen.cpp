/*
 * Writes a JSON screen description into folder and returns a platform string that points Qt's
 * offscreen platform at it.
 */
#include "bench/OffscreenScreen.h"

#include <QDir>
#include <QFile>

namespace tandrel::bench {

QString OffscreenPlatformWithScreen(const QString& folder)
{
    const QString configuration = QDir(folder).filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1080,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    // The value is returned even when the file could not be written.
    return QStringLiteral("offscreen:configfile=") + configuration;
}

} // namespace tandrel::bench
