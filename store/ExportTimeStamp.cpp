/*
 * Builds the stamp of export file names from a locale name: month first only for en_US and en_CA,
 * day first for any other name.
 */
#include "store/ExportTimeStamp.h"

#include "store/DateTexts.h"

#include <QLocale>

namespace tandrel {

namespace {

QString ExportTimeStampPattern(const QString& localeName)
{
    if (localeName == QLatin1String("en_US") || localeName == QLatin1String("en_CA"))
        return QStringLiteral("MMddyyyy_HHmmss");
    return QStringLiteral("ddMMyyyy_HHmmss");
}

} // namespace

QString ExportTimeStamp(const QString& localeName, const QDateTime& moment)
{
    return moment.toString(ExportTimeStampPattern(localeName));
}

QString ExportTimeStamp()
{
    return FormatNow(ExportTimeStampPattern(QLocale().name()));
}

} // namespace tandrel
