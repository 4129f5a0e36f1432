#pragma once

#include <QByteArray>
#include <QString>

namespace tandrel {

// The XDG autostart entry that starts the program at login:
// $XDG_CONFIG_HOME/autostart/com.kelvo.Tandrel.desktop.
QString LoginItemPath();

// The entry's text, whose Exec runs executablePath with no arguments. The
// path is quoted and escaped, so no character of it can add a key or an
// argument to the entry.
QByteArray LoginItemText(const QString& executablePath);

// Writes the entry, replacing one of the same name, and creates the autostart
// folder when it is missing. False, with nothing written, when executablePath
// is empty or the folder or the file cannot be made.
bool InstallLoginItem(const QString& executablePath);

// Deletes the entry when it exists.
void RemoveLoginItem();

} // namespace tandrel
