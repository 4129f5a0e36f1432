#include "store/OuterSpaces.h"

namespace tandrel {

QString WithoutOuterSpaces(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    // Most texts have no outer spaces: they are shared, not copied.
    if (start == 0 && end == text.size())
        return text;
    return text.sliced(start, end - start);
}

} // namespace tandrel
