#pragma once

#include <QDateTime>
#include <QString>

namespace tandrel {

// The stamp of default export file names for a moment, by a locale identifier
// such as "en_US": month first for the United States and Canada, day first
// everywhere else.
QString ExportTimeStamp(const QString& localeName, const QDateTime& moment);

// The stamp for now, by the user's current locale.
QString ExportTimeStamp();

} // namespace tandrel
