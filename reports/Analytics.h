#pragma once

#include "state/MainWindowContext.h"

#include <QString>
#include <QtGlobal>

namespace tandrel {

// The analytics window: tasks per status and project, completions per project
// and per priority, and the export of the tab in front. Returns once it has
// been closed, with the main window active again.
void ShowAnalytics(MainWindowContext& context);

// "You have a total of N Tasks and M Projects": the tasks listed and the
// projects, "All Projects" not counted.
QString AnalyticsSummaryText(qsizetype listedTasks, qsizetype projectSelectorEntries);

} // namespace tandrel
