#pragma once

class QTemporaryDir;

namespace tandrel::bench {

// Qt's offscreen platform with one 1920x1080 screen: the windows are real, no
// display is needed, and the start-up's screen test passes. Call before the
// application object exists; the configuration lives in folder.
void UseOffscreenScreen(const QTemporaryDir& folder);

} // namespace tandrel::bench
