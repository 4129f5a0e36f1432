#pragma once

#include "reports/AnalyticsFigures.h"

#include <QString>

namespace tandrel {

class Platform;

// The CSV text of a tab: the header's comma-separated titles quoted, then the
// first columnCount cells of every row, each quoted with its double quotes
// doubled; every line ends in a line feed.
QString AnalyticsCsvText(const AnalyticsRows& rows, const QString& header, int columnCount);

// Asks where to save the tab's rows, writes them there as CSV in UTF-8 and
// says where they went. A cancelled dialog ends it silently.
void ExportAnalyticsCsv(Platform& platform, const AnalyticsRows& rows, const QString& header, int columnCount);

} // namespace tandrel
