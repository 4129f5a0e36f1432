#include "store/NumberText.h"

#include <QLocale>

namespace tandrel {

QString GroupedNumber(qint64 n)
{
    return QLocale().toString(n);
}

} // namespace tandrel
