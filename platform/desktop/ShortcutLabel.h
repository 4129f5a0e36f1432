#pragma once

#include <QKeySequence>
#include <QString>

namespace tandrel {

// How a menu shows a shortcut's keys: the desktop's own form, "Ctrl+I" or
// "Ctrl+Shift+D".
QString ShortcutLabel(const QKeySequence& keys);

} // namespace tandrel
