#include "store/TaskWords.h"

namespace tandrel {

bool IsCompletedOrDone(QStringView status)
{
    const QStringView word = status.trimmed();
    return word.compare(u"completed", Qt::CaseInsensitive) == 0 || word.compare(u"done", Qt::CaseInsensitive) == 0;
}

int PriorityRank(const QString& priority)
{
    const qsizetype index = PriorityWords.indexOf(priority);
    return index < 0 ? 5 : int(index) + 1;
}

} // namespace tandrel
