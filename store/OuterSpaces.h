#pragma once

#include <QString>

namespace tandrel {

// The text with the spaces (U+0020) at both ends removed; tabs and other
// white space stay, as they always have in stored names and titles.
QString WithoutOuterSpaces(const QString& text);

} // namespace tandrel
