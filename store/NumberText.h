#pragma once

#include <QString>
#include <QtGlobal>

namespace tandrel {

// n with the grouping separators of the user's locale, no fraction digits:
// 4096 is "4,096" in English and "4.096" in German.
QString GroupedNumber(qint64 n);

// part of total in percent; 0 when total is 0.
double Percent(qint64 part, qint64 total);

// value with exactly one decimal and a full stop whatever the locale, rounded
// as printf's "%.1f" rounds the exact binary value: 1.25 is "1.2", 0.35 "0.3".
QString OneDecimal(double value);

// A percent as OneDecimal writes it, and "%": 66.7% for two of three.
QString PercentText(double percent);

} // namespace tandrel
