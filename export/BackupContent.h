#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

class TaskStore;

// What a restore finds of a file that has no tables of ours: another
// program's database, or no database at all.
inline const QString NotATandrelDatabase = QStringLiteral("Not a Tandrel database");

// What a restore finds of the task database offered in place of a copy: it
// cannot be restored over itself, and a look into it could disturb the
// program's own connections to it.
inline const QString TheDatabaseItself = QStringLiteral("The task database itself");

// What a file offered for a restore holds, and whether it may be restored.
struct BackupContent {
    qint64 tasks = 0;
    qint64 projects = 0;
    // Nothing when the file is a Tandrel database that passes SQLite's quick
    // check; otherwise what is wrong with it: NotATandrelDatabase, or what
    // the check or SQLite found.
    std::optional<QString> problem;
};

// Looks into the database store reads: whether SQLite can read it, whether
// its quick check passes, whether it has the tables a restore brings back
// (projects, and tasks with their id, project_id, task and status), and how
// many rows they hold. Reads the whole file: run it beside the window.
BackupContent ReadBackupContent(TaskStore& store);

// The same of the file at path, opened only to be read.
BackupContent ReadBackupContent(const QString& path);

} // namespace tandrel
