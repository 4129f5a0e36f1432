#pragma once

#include "export/ExportText.h"

#include <QString>

#include <optional>
#include <string>

namespace tandrel {

// How writing an export file ended. Nothing is left under the file's name
// unless it was written whole.
struct TaskExportResult {
    enum class Status { Written, DatabaseNotOpened, QueryFailed, FileNotWritten };
    Status status = Status::Written;
    qint64 rows = 0;
    // For every status but Written, the system's reason: SQLite's words, or
    // the file system's.
    QString reason;
};

// The selection as one statement: every task with its project's name,
// "Unassigned" without one, ordered by project name and id; with a project
// id, only that project's tasks (the id is its one parameter). The file holds
// its rows, in its order.
std::string TaskExportStatement(bool oneProject);

// Reads the selection on its own connection, in one transaction: its order
// first, without the tasks' texts, then each task by its id, a value longer
// than a megabyte in pieces straight from the file, so that no value is ever
// sorted or held whole. Writes the file as it goes, through a temporary file
// beside it, renamed over path once complete. Runs on any thread.
[[nodiscard]] TaskExportResult WriteTaskExport(const QString& databasePath, std::optional<qint64> projectId,
                                               ExportFormat format, const QString& path);

} // namespace tandrel
