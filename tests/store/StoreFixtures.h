#pragma once

#include "store/TaskStore.h"
#include "tests/support/QtPrinting.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string_view>
#include <vector>

// Small databases and file helpers the store tests build their cases from.
namespace tandrel::test {

// Creates a database file at path by running these statements on it.
void MakeDatabase(const QString& path, const std::vector<std::string_view>& statements);

// A connection to an existing database file, to hand to the code under test
// as a command hands its own; a file that cannot be opened fails the test.
TaskStore OpenedStore(const QString& databasePath);

// Runs one statement on an existing database file; a failure fails the test.
void RunStatement(const QString& databasePath, std::string_view sql);

// Runs one statement as another program writes, through the sqlite3 shell
// in a process of its own; a failure fails the test.
void RunInAnotherProgram(const QString& databasePath, const QString& sql);

// Runs the statements on a connection of the program's own as one change
// recorded in the journal under name, as the program's commands make them.
void RunRecordedChange(const QString& databasePath, const QString& name,
                       std::initializer_list<std::string_view> statements);

// The status index made to disagree with the tasks table, as a stale log
// replayed over a restored copy leaves a file: SQLite's quick check still
// passes, its full integrity check fails. The tasks' statuses must differ
// from their priorities.
void DamageIndexes(const QString& databasePath);

QByteArray FileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);

// The tasks table's column names in their order.
QStringList TaskColumns(const QString& databasePath);
// Names of the schema objects of a type ("table", "index"), sorted.
QStringList SchemaNames(const QString& databasePath, const QString& type);
// Every row of the tasks and projects tables, each value quoted as SQLite
// holds it (type and bytes), for telling whether two states are identical.
QStringList DumpTasksAndProjects(const QString& databasePath);
// Every row's first column of a query, as text.
QStringList FirstColumn(const QString& databasePath, std::string_view query);

} // namespace tandrel::test
