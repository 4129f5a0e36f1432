#pragma once

#include <QString>

// The icons of the task list's rows, spelt out by code point so that the
// invisible variation selectors are plain to see.
namespace tandrel::test {

inline const QString CheckMark = QStringLiteral(u"\u2713\uFE0F");
inline const QString Pushpin = QStringLiteral(u"\U0001F4CC");
inline const QString CriticalIcon = QStringLiteral(u"\u203C\uFE0F");
inline const QString HighIcon = QStringLiteral(u"\u2757\uFE0F");
inline const QString MediumIcon = QStringLiteral(u"\U0001F53A");
inline const QString LowIcon = QStringLiteral(u"\U0001F539");
inline const QString Paperclip = QStringLiteral(u"\U0001F4CE");

} // namespace tandrel::test
