#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tandrel {

class TaskStore;

// The rows of one analytics tab, each its cells in column order.
using AnalyticsRows = QList<QStringList>;

// Per project by name: its "Active" and its "Completed" tasks.
AnalyticsRows ReadStatusBreakdown(TaskStore& store);
// Per project name (deleted projects as "Unassigned") and per priority: the
// tasks with a completion date, their share of all tasks and the average time
// they took.
AnalyticsRows ReadProjectBreakdown(TaskStore& store);
AnalyticsRows ReadPriorityBreakdown(TaskStore& store);

// The cells of one completion row of the project or priority tab: name, count,
// the count's share of total with one decimal and "%", and the average
// duration, or "-" when there is none above 0 minutes.
QStringList CompletionRow(const QString& name, qint64 count, double averageMinutes, qint64 total);

// A positive number of minutes as "n.n min(s)", "hour(s)", "day(s)" or "week(s)".
QString FormatDuration(double minutes);

} // namespace tandrel
