/*
 * Ranks a priority word by its place in PriorityWords; unknown words come last.
 */
#include "store/TaskWords.h"

namespace tandrel {

int PriorityRank(const QString& priority)
{
    const qsizetype index = PriorityWords.indexOf(priority);
    return index < 0 ? 5 : int(index) + 1;
}

} // namespace tandrel
