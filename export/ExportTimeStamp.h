#pragma once

#include <QDateTime>
#include <QString>

namespace tandrel {

// The date pattern of the stamps in default export file names: month first
// for the United States and Canada, day first everywhere else.
QString ExportTimeStampPattern(const QString& localeName);

// The stamp for a moment, by a locale identifier such as "en_US".
QString ExportTimeStamp(const QString& localeName, const QDateTime& moment);

// The stamp for now, by the user's current locale.
QString ExportTimeStamp();

} // namespace tandrel
