/*
 * Turns a typed due date into the stored date text. It tries the fixed words first, then weekday
 * names, then a strict YYYY-MM-DD date.
 */
#include "app/terminal/DueDateArgument.h"

#include "store/DateTexts.h"

#include <QRegularExpression>

#include <array>

namespace tandrel {

namespace {

// Monday first, as QDate counts them from 1.
constexpr std::array<const char*, 7> WeekdayNames
    = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};

std::optional<int> WeekdayNamed(const QString& word)
{
    for (int day = 0; day < int(WeekdayNames.size()); ++day) {
        const QLatin1String name(WeekdayNames[day]);
        // A three-letter prefix matches too, so "fri" gives 5, but "fr" and "frid" match nothing.
        if (word == name || (word.size() == 3 && name.startsWith(word)))
            return day + 1;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> DueDateFromArgument(const QString& text, const QDate& today)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty() || word == QLatin1String("none"))
        return NoDueDate;
    if (word == QLatin1String("today"))
        return DateText(today);
    if (word == QLatin1String("tomorrow"))
        return DateText(today.addDays(1));
    if (const std::optional<int> weekday = WeekdayNamed(word)) {
        // The result is always 1 to 7 days ahead, never today. On a Wednesday (3), "monday" (1)
        // gives (1-3+6)%7+1 = 5, and "wednesday" gives 7.
        const int ahead = (*weekday - today.dayOfWeek() + 6) % 7 + 1;
        return DateText(today.addDays(ahead));
    }
    // Only the stored form: QDate alone would also take "2026-2-3".
    static const QRegularExpression storedForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate day = QDate::fromString(word, Qt::ISODate);
    // Both tests must hold: the pattern fixes the digit counts, and isValid rejects a day such as
    // the thirtieth of February.
    if (!storedForm.match(word).hasMatch() || !day.isValid())
        return std::nullopt;
    return DateText(day);
}

} // namespace tandrel
