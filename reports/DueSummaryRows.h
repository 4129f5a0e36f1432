#pragma once

#include "reports/DueStatus.h"
#include "store/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

// One task of the overdue and upcoming summary, as its row shows it.
struct DueSummaryRow {
    QString task;
    QString project;
    QString dueDate;
    QString status;
    DueStatus due;
    friend bool operator==(const DueSummaryRow&, const DueSummaryRow&) = default;
};

// How many unfinished tasks are due within seven days (by SQLite's UTC date)
// or overdue.
Result<qint64> CountDueTasks(TaskStore& store);

// Those tasks, earliest due date first and, on one date, by project id with
// tasks of a deleted project first; each due status against today.
Result<QList<DueSummaryRow>> ReadDueSummaryRows(TaskStore& store, const QDate& today);

} // namespace tandrel
