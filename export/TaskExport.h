#pragma once

#include "state/ApplicationState.h"

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

class Platform;

// "Export Tasks as a CSV..." and "Export Tasks as JSON...": the tasks of
// project, the one the selector shows, or all tasks without one ("All
// Projects"), whatever the search and the filters show, into a file the person
// chooses. Nothing while the list is empty.
void ExportTasksCsv(const ApplicationState& state, std::optional<qint64> project, Platform& platform);
void ExportTasksJson(const ApplicationState& state, std::optional<qint64> project, Platform& platform);

// path, with extension (".csv", lower case) added unless the path, lower-cased, already ends so.
QString WithExtension(const QString& path, const QString& extension);

} // namespace tandrel
