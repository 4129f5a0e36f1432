#pragma once

#include <QString>

namespace tandrel {

// The program's texts separate paragraphs with "\n\r"; a label shows that best
// as a blank line.
QString DisplayText(QString text);

} // namespace tandrel
