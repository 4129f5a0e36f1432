#pragma once

#include <QString>
#include <QStringList>

namespace tandrel {

// The icons a task list row begins with, and the paperclip that ends the row
// of a task with an attachment. Titles stored by older versions may carry
// them too, so the list and the editor take them off a title.
inline const QString CheckMarkIcon = QStringLiteral(u"\u2713\uFE0F");
inline const QString PushpinIcon = QStringLiteral(u"\U0001F4CC");
inline const QString CriticalIcon = QStringLiteral(u"\u203C\uFE0F");
inline const QString HighIcon = QStringLiteral(u"\u2757\uFE0F");
inline const QString MediumIcon = QStringLiteral(u"\U0001F53A");
inline const QString LowIcon = QStringLiteral(u"\U0001F539");
// The check mark older versions wrote into titles, with three variation selectors.
inline const QString OldCheckMarkIcon = QStringLiteral(u"\u2713\uFE0F\uFE0F\uFE0F");
inline const QString PaperclipIcon = QStringLiteral(u"\U0001F4CE");

// text without every occurrence of each sequence, taken off one after the
// other, then trimmed: a sequence that only forms once an earlier one is gone
// stays, so titles come out as they always have.
QString WithoutSequences(QString text, const QStringList& sequences);

} // namespace tandrel
