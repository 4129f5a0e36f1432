#pragma once

#include <QDate>
#include <QString>

namespace tandrel {

// How a due date stands against today, which decides a summary row's colour.
enum class DueClass { Overdue, DueToday, Upcoming, Unknown };

struct DueStatus {
    QString text;
    DueClass dueClass = DueClass::Unknown;
    friend bool operator==(const DueStatus&, const DueStatus&) = default;
};

// The due status of a stored due date, trimmed, against the local day today:
// "n day(s) overdue", "Due today", "In n day(s)", or "Unknown" when its first
// ten characters do not read as a Gregorian date "yyyy-mm-dd" of the years
// 1601 to 9999. A date-time text is read by its date.
DueStatus DueStatusOf(const QString& dueDate, const QDate& today);

} // namespace tandrel
