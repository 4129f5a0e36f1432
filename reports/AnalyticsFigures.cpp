/*
 * Builds the rows of the three analytics tabs from SQL queries. Each query goes through TabRows,
 * which turns every result row into cells and falls back to a single placeholder row when nothing
 * is read. The project and priority tabs also read the total task count, so that each row's share
 * is taken over all tasks. FormatDuration turns average minutes into the largest unit below its
 * threshold.
 */
#include "reports/AnalyticsFigures.h"

#include "store/NumberText.h"
#include "store/TaskStore.h"

namespace tandrel {

namespace {

// The row a tab shows when it has nothing else to show, or its query failed.
const QStringList& NoCompletedTasksRow()
{
    // Built once; its four cells cover the widest tab.
    static const QStringList row
        = {QStringLiteral("No completed tasks found"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    return row;
}

// The LEFT JOIN keeps projects that have no tasks: their single row has a NULL status, so both
// sums are 0. Projects with equal names are merged by the GROUP BY.
constexpr std::string_view StatusBreakdownStatement
    = "SELECT p.name, SUM(CASE WHEN t.status = 'Active' THEN 1 ELSE 0 END) AS active_count, SUM(CASE WHEN t.status "
      "= 'Completed' THEN 1 ELSE 0 END) AS completed_count FROM projects p LEFT JOIN tasks t ON t.project_id = p.id "
      "GROUP BY p.name ORDER BY LOWER(p.name) ASC";

// Tasks whose project_id matches no project are grouped as "Unassigned". JULIANDAY differences are
// in days, and times 1440 they become minutes.
constexpr std::string_view ProjectBreakdownStatement
    = "SELECT IFNULL(p.name, 'Unassigned') AS project_name, COUNT(*) AS count, AVG((JULIANDAY(completion_date) - "
      "JULIANDAY(creation_date)) * 1440.0) AS avg_minutes FROM tasks t LEFT JOIN projects p ON t.project_id = p.id "
      "WHERE t.completion_date IS NOT NULL GROUP BY project_name ORDER BY project_name COLLATE NOCASE ASC";

constexpr std::string_view PriorityBreakdownStatement
    = "SELECT priority, COUNT(*) AS count, AVG((JULIANDAY(completion_date) - JULIANDAY(creation_date)) * 1440.0) AS "
      "avg_minutes FROM tasks WHERE completion_date IS NOT NULL GROUP BY priority ORDER BY priority ASC";

// The denominator of every percentage, finished tasks or not.
constexpr std::string_view AllTasksStatement = "SELECT COUNT(*) FROM tasks";

// The rows of a tab's main query, each made by makeRow; a query that fails
// shows the placeholder alone, as a tab without rows does.
template <typename MakeRow> AnalyticsRows TabRows(TaskStore& store, std::string_view sql, MakeRow makeRow)
{
    AnalyticsRows rows;
    const Outcome read = store.Query(sql).AndThen([&](Statement&& statement) {
        return statement.EachRow([&](const Statement& row) { rows.append(makeRow(row)); });
    });
    // When the read fails part-way, any rows already appended are discarded and only the
    // placeholder remains.
    if (!read || rows.isEmpty())
        return {NoCompletedTasksRow()};
    return rows;
}

AnalyticsRows ReadCompletionBreakdown(TaskStore& store, std::string_view sql)
{
    // A failed count becomes 0.
    const qint64 total = store.QueryInteger(AllTasksStatement).ValueOr(0);
    return TabRows(store, sql, [total](const Statement& row) {
        return CompletionRow(row.Text(0), row.Integer(1), row.Real(2), total);
    });
}

} // namespace

AnalyticsRows ReadStatusBreakdown(TaskStore& store)
{
    return TabRows(store, StatusBreakdownStatement, [](const Statement& row) {
        // Cells: project name, active count, completed count.
        return QStringList{row.Text(0), QString::number(row.Integer(1)), QString::number(row.Integer(2))};
    });
}

AnalyticsRows ReadProjectBreakdown(TaskStore& store)
{
    return ReadCompletionBreakdown(store, ProjectBreakdownStatement);
}

AnalyticsRows ReadPriorityBreakdown(TaskStore& store)
{
    return ReadCompletionBreakdown(store, PriorityBreakdownStatement);
}

// The average is only formatted when it is above 0.
QStringList CompletionRow(const QString& name, qint64 count, double averageMinutes, qint64 total)
{
    // The share of all tasks, finished or not, so a tab's shares add up to the part completed.
    return {name, QString::number(count), PercentText(Percent(count, total)),
            averageMinutes > 0 ? FormatDuration(averageMinutes) : QStringLiteral("-")};
}

// 60, 1440 and 10080 are the minutes in an hour, a day and a week. For example, 90 minutes gives
// 1.5 hour(s) and 2880 minutes gives 2.0 day(s).
QString FormatDuration(double minutes)
{
    if (minutes < 60)
        return OneDecimal(minutes) + QStringLiteral(" min(s)");
    if (minutes < 1440)
        return OneDecimal(minutes / 60) + QStringLiteral(" hour(s)");
    if (minutes < 10080)
        return OneDecimal(minutes / 1440) + QStringLiteral(" day(s)");
    return OneDecimal(minutes / 10080) + QStringLiteral(" week(s)");
}

} // namespace tandrel
