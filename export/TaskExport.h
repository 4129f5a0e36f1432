#pragma once

#include "state/ApplicationState.h"

#include <QString>

namespace tandrel {

class Platform;

// "Export Tasks as a CSV..." and "Export Tasks as JSON...": the tasks of the
// project the selector shows, or all tasks, whatever the search and the
// filters show, into a file the person chooses. Nothing while the list is empty.
void ExportTasksCsv(const ApplicationState& state, Platform& platform);
void ExportTasksJson(const ApplicationState& state, Platform& platform);

// path, with extension (".csv") added unless it already ends so, in any letter case.
QString WithExtension(const QString& path, const QString& extension);

} // namespace tandrel
