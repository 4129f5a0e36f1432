#pragma once

#include <QString>

#include <optional>

namespace tandrel {

// The one database file: td_tasks_multi.db directly in the user's data folder
// ($XDG_DATA_HOME, by default ~/.local/share).
QString DatabasePath();

// Creates a missing or empty file, applies the connection settings, creates or
// migrates the schema, the indexes and runs the maintenance statements. Failures
// are silent: start-up goes on whatever happens. A file that SQLite cannot read
// as a database is never written to.
void PrepareDatabase(const QString& databasePath);

// What is wrong with the file, when anything is: the first row of SQLite's
// integrity check, or SQLite's own error when it cannot read the file as a
// database at all. Nothing when the check passes or the file cannot be opened.
std::optional<QString> CheckDatabaseIntegrity(const QString& databasePath);

// The alert text that reports a failed integrity check.
QString IntegrityAlertText(const QString& problem);

} // namespace tandrel
