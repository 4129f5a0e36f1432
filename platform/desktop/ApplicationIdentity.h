#pragma once

namespace tandrel {

// Names the program to Qt and the desktop: its name, version, desktop entry
// and icon. It sets no display name of its own: Qt appends a display name to
// every window title it hands the window manager, and the program's titles
// are to reach it exactly as written; where Qt shows a name alone, the
// program's name stands in.
void SetApplicationIdentity();

} // namespace tandrel
