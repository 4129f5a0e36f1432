#include "store/DatabaseFile.h"

#include "store/Schema.h"
#include "store/TaskStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <string_view>
#include <tuple>

#include <sqlite3.h>

namespace tandrel {

namespace {

// -1 when there is no file; a folder of that name counts as no file.
qint64 FileSize(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}

void CreateEmptyFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
}

// Reading the schema is the cheapest way to learn whether SQLite understands
// the file at all; a foreign or truncated file fails here before anything is
// written to it.
Outcome ReadsAsDatabase(TaskStore& store)
{
    return store.Execute("SELECT COUNT(*) FROM sqlite_master");
}

// A file SQLite cannot read as a database must not pass as an empty list: its
// error is the problem found. Any other error says nothing about the file.
Result<std::optional<QString>> ProblemOrError(const StoreError& error)
{
    const int primaryCode = error.code & 0xff;
    if (primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT)
        return std::optional<QString>(error.text);
    return error;
}

// Start-up goes on whatever a statement of its own answers: a refused one
// (an ALTER racing another writer, a read-only file) leaves the file as it
// was, and the next statement runs.
void RunRegardless(TaskStore& store, std::string_view sql)
{
    std::ignore = store.Execute(sql);
}

void CreateProjectsTable(TaskStore& store)
{
    RunRegardless(store, schema::CreateProjectsTable);
    RunRegardless(store, schema::InsertDefaultProject);
}

void AddMissingProjectsTable(TaskStore& store)
{
    Result<Statement> query = store.Query("SELECT name FROM sqlite_master WHERE type='table' AND name='projects'");
    if (!query)
        return;
    const Result<bool> found = query->NextRow();
    if (found && !*found)
        CreateProjectsTable(store);
}

void MigrateTasksTable(TaskStore& store)
{
    QSet<QString> columns;
    {
        Result<Statement> query = store.Query("PRAGMA table_info(tasks)");
        if (!query || !query->EachRow([&](const Statement& row) { columns.insert(row.Text(1).toLower()); }))
            return;
    }
    if (columns.isEmpty()) {
        // A file with other tables but no task table would otherwise run
        // without one; it gets the table a new file gets.
        RunRegardless(store, schema::CreateTasksTable);
        return;
    }
    for (const auto& migration : schema::ColumnMigrations) {
        if (!columns.contains(QString::fromLatin1(migration.column.data(), qsizetype(migration.column.size()))))
            RunRegardless(store, migration.statement);
    }
}

} // namespace

QString DatabasePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/td_tasks_multi.db");
}

void PrepareDatabase(const QString& databasePath)
{
    const bool newFile = FileSize(databasePath) < 1;
    if (newFile)
        CreateEmptyFile(databasePath);

    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return;
    if (!newFile && !ReadsAsDatabase(*store).Ok())
        return;

    for (const auto statement : schema::ConnectionSettings)
        RunRegardless(*store, statement);

    if (newFile) {
        CreateProjectsTable(*store);
        RunRegardless(*store, schema::CreateTasksTable);
    } else {
        AddMissingProjectsTable(*store);
        MigrateTasksTable(*store);
    }

    for (const auto statement : schema::Indexes)
        RunRegardless(*store, statement);
    for (const auto statement : schema::Maintenance)
        RunRegardless(*store, statement);
}

Result<std::optional<QString>> CheckDatabaseIntegrity(const QString& databasePath)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    return CheckDatabaseIntegrity(*store);
}

Result<std::optional<QString>> CheckDatabaseIntegrity(TaskStore& store)
{
    Result<Statement> check = store.Query("PRAGMA integrity_check;");
    const Result<bool> row = check ? check->NextRow() : Result<bool>(check.Error());
    if (!row)
        return ProblemOrError(row.Error());
    if (!*row)
        return std::optional<QString>();
    const QString firstRow = check->Text(0);
    if (firstRow.toLower() != QLatin1String("ok"))
        return std::optional<QString>(firstRow);
    return std::optional<QString>();
}

Result<std::optional<QString>> CheckDatabaseReadable(const QString& databasePath)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    const Outcome read = ReadsAsDatabase(*store);
    if (!read)
        return ProblemOrError(read.Error());
    return std::optional<QString>();
}

QString IntegrityAlertText(const QString& problem)
{
    return QStringLiteral("Integrity check failed: ") + problem
        + QStringLiteral("\n\rYou should restore from a backup.\n");
}

QString UnopenedDatabaseText(const StoreError& error)
{
    return RefusedChangeText(QStringLiteral("Unable to open database.\n"), error);
}

} // namespace tandrel
