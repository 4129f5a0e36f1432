#include "store/DatabaseFile.h"

#include "store/Schema.h"
#include "store/TaskStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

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
bool ReadsAsDatabase(TaskStore& store)
{
    return store.Execute("SELECT COUNT(*) FROM sqlite_master");
}

void CreateProjectsTable(TaskStore& store)
{
    store.Execute(schema::CreateProjectsTable);
    store.Execute(schema::InsertDefaultProject);
}

void AddMissingProjectsTable(TaskStore& store)
{
    Statement query = store.Query("SELECT name FROM sqlite_master WHERE type='table' AND name='projects'");
    const bool found = query.NextRow();
    if (query.Failed())
        return;
    if (!found)
        CreateProjectsTable(store);
}

void MigrateTasksTable(TaskStore& store)
{
    QSet<QString> columns;
    {
        Statement query = store.Query("PRAGMA table_info(tasks)");
        while (query.NextRow())
            columns.insert(query.Text(1).toLower());
        if (query.Failed())
            return;
    }
    if (columns.isEmpty()) {
        // A file with other tables but no task table would otherwise run
        // without one; it gets the table a new file gets.
        store.Execute(schema::CreateTasksTable);
        return;
    }
    for (const auto& migration : schema::ColumnMigrations) {
        if (!columns.contains(QString::fromLatin1(migration.column.data(), qsizetype(migration.column.size()))))
            store.Execute(migration.statement);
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

    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return;
    if (!newFile && !ReadsAsDatabase(*store))
        return;

    for (const auto statement : schema::ConnectionSettings)
        store->Execute(statement);

    if (newFile) {
        CreateProjectsTable(*store);
        store->Execute(schema::CreateTasksTable);
    } else {
        AddMissingProjectsTable(*store);
        MigrateTasksTable(*store);
    }

    for (const auto statement : schema::Indexes)
        store->Execute(statement);
    for (const auto statement : schema::Maintenance)
        store->Execute(statement);
}

std::optional<QString> CheckDatabaseIntegrity(const QString& databasePath)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return std::nullopt;

    Statement check = store->Query("PRAGMA integrity_check;");
    if (check.NextRow()) {
        const QString firstRow = check.Text(0);
        if (firstRow.toLower() != QLatin1String("ok"))
            return firstRow;
        return std::nullopt;
    }
    // A file SQLite cannot read as a database must not pass as an empty list.
    // Other failures (a busy or vanished file) say nothing about damage.
    const int primaryCode = check.ResultCode() & 0xff;
    if (primaryCode == SQLITE_NOTADB || primaryCode == SQLITE_CORRUPT)
        return store->ErrorText();
    return std::nullopt;
}

QString IntegrityAlertText(const QString& problem)
{
    return QStringLiteral("Integrity check failed: ") + problem + QStringLiteral("\n\rYou should restore from a backup.\n");
}

} // namespace tandrel
