#pragma once

#include "platform/interfaces/DesktopServices.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

class TaskStore;

// Counts over the whole database, not only the listed rows.
struct TaskCounts {
    qint64 total = 0;
    qint64 completed = 0;
    qint64 dueToday = 0;
};

// A failing count reads 0.
TaskCounts ReadTaskCounts(TaskStore& store);

// "1 Task found", otherwise the count and " Tasks found".
QString TaskCountText(qsizetype rows);

// The badge for the DockTasks setting: 0 open tasks, 1 percentage completed,
// 2 tasks due today; nothing for any other value (the badge stays as it is).
std::optional<LauncherBadge> DockBadge(int dockTasks, const TaskCounts& counts);

} // namespace tandrel
