/*
 * Formats days and moments into the fixed texts the database stores, and the current local time
 * into a caller's pattern.
 */
#include "store/DateTexts.h"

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

} // namespace tandrel
