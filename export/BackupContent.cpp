/*
 * Inspects a database offered for a restore and reports either its row counts or the first problem
 * found. The checks run cheapest first: a schema read, SQLite's quick check, our tables and
 * columns, then the row counts. The first check to fail fills problem and stops the rest. The path
 * overload opens the file only for reading and runs the same checks.
 */
#include "export/BackupContent.h"

#include "store/QuickCheck.h"
#include "store/ReadOnlyDatabase.h"
#include "store/TaskStore.h"

#include <QSet>
#include <QStringList>

#include <sqlite3.h>

namespace tandrel {

namespace {

BackupContent Refused(QString problem)
{
    return {.tasks = 0, .projects = 0, .problem = std::move(problem)};
}

// The tables and columns the program reads of every task and project.
bool HasOurTables(TaskStore& store)
{
    QSet<QString> taskColumns;
    // Column names are lowercased, so ID and id both satisfy the check below.
    const Outcome read = store.Query("SELECT name FROM pragma_table_info('tasks')").AndThen([&](Statement& columns) {
        return columns.EachRow([&](const Statement& row) { taskColumns.insert(row.Text(0).toLower()); });
    });
    const Result<qint64> projects
        = store.QueryInteger("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='projects'");
    // A failure of either query counts as not ours. Extra columns and tables are allowed.
    return read && projects && *projects == 1
        && taskColumns.contains(QSet<QString>{QStringLiteral("id"), QStringLiteral("project_id"),
                                              QStringLiteral("task"), QStringLiteral("status")});
}

} // namespace

BackupContent ReadBackupContent(TaskStore& store)
{
    // The cheapest read that tells whether SQLite takes the file for a database at all.
    if (const Result<qint64> schema = store.QueryInteger("SELECT COUNT(*) FROM sqlite_master"); !schema)
        return Refused((schema.Error().code & 0xff) == SQLITE_NOTADB ? NotATandrelDatabase : schema.Error().text);
    if (std::optional<QString> problem = QuickCheckProblem(store))
        return Refused(std::move(*problem));
    if (!HasOurTables(store))
        return Refused(NotATandrelDatabase);
    const Result<qint64> tasks = store.QueryInteger("SELECT COUNT(*) FROM tasks");
    if (!tasks)
        return Refused(tasks.Error().text);
    const Result<qint64> projects = store.QueryInteger("SELECT COUNT(*) FROM projects");
    if (!projects)
        return Refused(projects.Error().text);
    return {.tasks = *tasks, .projects = *projects, .problem = std::nullopt};
}

BackupContent ReadBackupContent(const QString& path)
{
    Result<ReadOnlyDatabase> database = ReadOnlyDatabase::Open(path);
    if (!database)
        return Refused(database.Error().text);
    return ReadBackupContent(database->Store());
}

} // namespace tandrel
