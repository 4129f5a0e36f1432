#pragma once

#include <QString>

namespace tandrel::bench {

// Writes a configuration of Qt's offscreen platform with one 1920x1080 screen
// into folder and returns the QT_QPA_PLATFORM value that uses it: the windows
// are real, no display is needed, and the start-up's screen test passes.
QString OffscreenPlatformWithScreen(const QString& folder);

} // namespace tandrel::bench
