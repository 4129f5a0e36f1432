#include "list/TaskCounts.h"

#include "store/NumberText.h"
#include "store/TaskStore.h"

namespace tandrel {

TaskCounts ReadTaskCounts(TaskStore& store)
{
    TaskCounts counts;
    counts.total = store.QueryInteger("SELECT COUNT(*) FROM tasks").ValueOr(0);
    counts.completed
        = store.QueryInteger("SELECT COUNT(*) FROM tasks WHERE LOWER(status) IN ('completed','done','finished')")
              .ValueOr(0);
    // The due day is settled from the due-date index alone, and only the tasks
    // due today are then read from the table: due_date lies behind the
    // attachment in each row, so reading it there costs an attachment's full
    // length.
    counts.dueToday
        = store
              .QueryInteger("SELECT COUNT(*) FROM tasks WHERE id IN (SELECT id FROM tasks WHERE due_date IS "
                            "NOT NULL AND due_date <> '' AND DATE(due_date) = DATE('now')) AND (status IS "
                            "NULL OR LOWER(status) NOT IN ('completed','done','finished'))")
              .ValueOr(0);
    return counts;
}

QString TaskCountText(qsizetype rows)
{
    if (rows == 1)
        return QStringLiteral("1 Task found");
    return QString::number(rows) + QStringLiteral(" Tasks found");
}

std::optional<LauncherBadge> DockBadge(int dockTasks, const TaskCounts& counts)
{
    switch (dockTasks) {
    case 0: {
        const qint64 open = counts.total - counts.completed;
        return LauncherBadge{QString::number(open), open, std::nullopt};
    }
    case 1: {
        const double percent = Percent(counts.completed, counts.total);
        return LauncherBadge{PercentText(percent), std::nullopt, percent / 100.0};
    }
    case 2:
        return LauncherBadge{QString::number(counts.dueToday), counts.dueToday, std::nullopt};
    default:
        return std::nullopt;
    }
}

} // namespace tandrel
