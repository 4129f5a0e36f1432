#include "bench/OffscreenScreen.h"

#include <QFile>
#include <QTemporaryDir>

namespace tandrel::bench {

void UseOffscreenScreen(const QTemporaryDir& folder)
{
    const QString configuration = folder.filePath(QStringLiteral("screen.json"));
    QFile file(configuration);
    if (file.open(QIODevice::WriteOnly))
        file.write(R"({"screens":[{"name":"bench","x":0,"y":0,"width":1920,"height":1080,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.toUtf8());
}

} // namespace tandrel::bench
