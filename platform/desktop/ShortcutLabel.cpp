/*
 * Writes the keys in the desktop's native text form.
 */
#include "platform/desktop/ShortcutLabel.h"

namespace tandrel {

QString ShortcutLabel(const QKeySequence& keys)
{
    return keys.toString(QKeySequence::NativeText);
}

} // namespace tandrel
