/*
 * Builds the reminder text from due summary rows. Only overdue and due-today rows are counted, and
 * their titles are kept in row order. The summary line counts each kind, and the body lists at
 * most three titles plus a count of the rest.
 */
#include "reports/ReminderText.h"

#include <QStringList>

namespace tandrel {

namespace {

// As many titles as a notification shows without being cut off.
constexpr qsizetype TitlesShown = 3;

QString Tasks(qsizetype count)
{
    // Only a count of exactly 1 takes the singular.
    return QString::number(count) + (count == 1 ? QStringLiteral(" task") : QStringLiteral(" tasks"));
}

QString Summary(qsizetype dueToday, qsizetype overdue)
{
    // Here the overdue count is above 0, since at least one title was kept.
    if (dueToday == 0)
        return Tasks(overdue) + QStringLiteral(" overdue");
    const QString today = Tasks(dueToday) + QStringLiteral(" due today");
    // For example, "2 tasks due today, 1 overdue".
    return overdue == 0 ? today : today + QStringLiteral(", ") + QString::number(overdue) + QStringLiteral(" overdue");
}

} // namespace

std::optional<ReminderText> ReminderTextOf(const QList<DueSummaryRow>& rows)
{
    qsizetype dueToday = 0;
    qsizetype overdue = 0;
    QStringList titles;
    // Upcoming and Unknown rows are skipped, so they add neither a count nor a title.
    for (const DueSummaryRow& row : rows) {
        if (row.due.dueClass == DueClass::Overdue)
            ++overdue;
        else if (row.due.dueClass == DueClass::DueToday)
            ++dueToday;
        else
            continue;
        titles.append(row.task);
    }
    if (titles.isEmpty())
        return std::nullopt;
    // With 5 titles, 3 are listed followed by "and 2 more".
    const qsizetype more = titles.size() - TitlesShown;
    QStringList lines = titles.mid(0, TitlesShown);
    if (more > 0)
        lines.append(QStringLiteral("and %1 more").arg(more));
    return ReminderText{Summary(dueToday, overdue), lines.join(QLatin1Char('\n'))};
}

Result<std::optional<ReminderText>> ReadReminderText(TaskStore& store, const QDate& today)
{
    return ReadDueSummaryRows(store, today).Map([](const QList<DueSummaryRow>& rows) { return ReminderTextOf(rows); });
}

} // namespace tandrel
