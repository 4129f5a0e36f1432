#include "reports/DueStatus.h"

#include <optional>

namespace tandrel {

namespace {

constexpr int DateLength = 10;

// The decimal number of the digits text[from, from + length); nothing when a
// character there is not a digit.
std::optional<int> DecimalAt(QStringView text, qsizetype from, qsizetype length)
{
    int value = 0;
    for (const QChar c : text.mid(from, length)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QDate> StoredDay(QStringView dueDate)
{
    if (dueDate.size() < DateLength)
        return std::nullopt;
    const std::optional<int> year = DecimalAt(dueDate, 0, 4);
    const std::optional<int> month = DecimalAt(dueDate, 5, 2);
    const std::optional<int> day = DecimalAt(dueDate, 8, 2);
    if (!year || !month || !day || *year < 1601 || *year > 9999 || !QDate::isValid(*year, *month, *day))
        return std::nullopt;
    return QDate(*year, *month, *day);
}

QString DaysText(qint64 days)
{
    return QString::number(days) + (days > 1 ? QStringLiteral(" days") : QStringLiteral(" day"));
}

} // namespace

DueStatus DueStatusOf(const QString& dueDate, const QDate& today)
{
    const std::optional<QDate> day = StoredDay(QStringView(dueDate).trimmed());
    if (!day)
        return {QStringLiteral("Unknown"), DueClass::Unknown};
    // Whole calendar days, as the seconds between two local midnights count them.
    const qint64 days = today.daysTo(*day);
    if (days < 0)
        return {DaysText(-days) + QStringLiteral(" overdue"), DueClass::Overdue};
    if (days == 0)
        return {QStringLiteral("Due today"), DueClass::DueToday};
    return {QStringLiteral("In ") + DaysText(days), DueClass::Upcoming};
}

} // namespace tandrel
