#include "store/DateTexts.h"

#include <QLocale>

namespace tandrel {

QString DateText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QString DateTimeText(const QDateTime& moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString FormatNow(const QString& pattern)
{
    return QDateTime::currentDateTime().toString(pattern);
}

QString ExportTimeStamp(const QDateTime& moment, const QString& localeName)
{
    const bool monthFirst = localeName == QLatin1String("en_US") || localeName == QLatin1String("en_CA");
    return moment.toString(monthFirst ? QStringLiteral("MMddyyyy_HHmmss") : QStringLiteral("ddMMyyyy_HHmmss"));
}

QString ExportTimeStamp()
{
    return ExportTimeStamp(QDateTime::currentDateTime(), QLocale().name());
}

} // namespace tandrel
