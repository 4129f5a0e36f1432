#pragma once

#include <QString>
#include <QtGlobal>

namespace tandrel {

// n with the grouping separators of the user's locale, no fraction digits:
// 4096 is "4,096" in English and "4.096" in German.
QString GroupedNumber(qint64 n);

} // namespace tandrel
