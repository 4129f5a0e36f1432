/*
 * Takes the listed sequences off a title one after the other, then trims it.
 */
#include "list/RowIcons.h"

namespace tandrel {

QString WithoutSequences(QString text, const QStringList& sequences)
{
    for (const QString& sequence : sequences)
        text.remove(sequence);
    return text.trimmed();
}

} // namespace tandrel
