#include "store/NumberText.h"

#include <QLocale>

namespace tandrel {

QString GroupedNumber(qint64 n)
{
    return QLocale().toString(n);
}

double Percent(qint64 part, qint64 total)
{
    return total > 0 ? double(part) / double(total) * 100.0 : 0.0;
}

QString PercentText(double percent)
{
    // QString::number never uses the locale, and rounds from the exact binary value.
    return QString::number(percent, 'f', 1) + QLatin1Char('%');
}

} // namespace tandrel
