/*
 * Turns each "\n\r" into "\n\n", then drops remaining carriage returns.
 */
#include "platform/desktop/DisplayText.h"

namespace tandrel {

QString DisplayText(QString text)
{
    text.replace(QStringLiteral("\n\r"), QStringLiteral("\n\n"));
    text.remove(QLatin1Char('\r'));
    return text;
}

} // namespace tandrel
