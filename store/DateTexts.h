#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The textual forms in which dates are stored. Both are local time.
namespace tandrel {

// "yyyy-MM-dd", the form of due_date.
QString DateText(const QDate& day);
// "yyyy-MM-dd HH:mm:ss", the form of creation_date and completion_date.
QString DateTimeText(const QDateTime& moment);

// Written into due_date when the editor has no day to store.
inline const QString NoDueDate = QStringLiteral("2038-01-01");

// The current local date and time in a date pattern such as "MMddyyyy_HHmmss",
// used for time stamps in default file names.
QString FormatNow(const QString& pattern);

} // namespace tandrel
