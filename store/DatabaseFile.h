#pragma once

#include "store/Result.h"

#include <QString>

#include <optional>

namespace tandrel {

class TaskStore;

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
// database at all; nothing when the check passes. A file that cannot be opened
// or read at all (no write-ahead log possible in a read-only folder, a busy
// lock) is SQLite's reason instead: it says nothing about damage, but the
// person must hear why the list is empty.
Result<std::optional<QString>> CheckDatabaseIntegrity(const QString& databasePath);

// The same check over an open connection. It reads the whole file in one
// step of SQLite's (IntegrityCheckRun runs it where it can be ended).
Result<std::optional<QString>> CheckDatabaseIntegrity(TaskStore& store);

// What CheckDatabaseIntegrity answers for a file that cannot be opened or is
// no database at all, told by reading its first page only; nothing when the
// file reads as a database, however damaged the rest of it may be.
Result<std::optional<QString>> CheckDatabaseReadable(const QString& databasePath);

// The alert text that reports a failed integrity check.
QString IntegrityAlertText(const QString& problem);

// The alert text that reports a database start-up could not open or read.
QString UnopenedDatabaseText(const StoreError& error);

} // namespace tandrel
