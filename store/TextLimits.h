#pragma once

#include <QString>
#include <QtGlobal>

namespace tandrel {

// The first maxLength UTF-16 units of text, one fewer when the last would be
// the first half of a surrogate pair: a cut never leaves half a character.
QString LeftWithinLength(const QString& text, qsizetype maxLength);

} // namespace tandrel
