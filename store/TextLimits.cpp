/*
 * Shortens text to a number of UTF-16 units without ever splitting a surrogate pair.
 */
#include "store/TextLimits.h"

namespace tandrel {

QString LeftWithinLength(const QString& text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    const bool splitsPair = maxLength > 0 && text.at(maxLength - 1).isHighSurrogate();
    return text.left(splitsPair ? maxLength - 1 : maxLength);
}

} // namespace tandrel
