/*
 * Helpers the store tests use to build and inspect database files. Each helper opens its own
 * connection through OpenTaskStore and lets it close on return, so only committed state remains in
 * the file between calls. Failures are reported through gtest assertions, which return early from
 * a void function. OpenedStore throws instead, since it must return a connection. Readers such as
 * FirstColumn and DumpTasksAndProjects return an empty list when the file cannot be opened.
 */
#include "tests/store/StoreFixtures.h"

#include "store/JournaledChange.h"
#include "store/TaskStore.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <stdexcept>

namespace tandrel::test {

namespace {

// An ASSERT in a void helper returns only from the helper, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void Run(TaskStore& store, std::string_view sql)
{
    const Outcome ran = store.Execute(sql);
    ASSERT_TRUE(ran) << sql << ": " << ran.Error().text.toStdString();
}

} // namespace

TaskStore OpenedStore(const QString& databasePath)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    // Thrown, as there is no connection to return: the test ends failed with the reason.
    if (!store)
        throw std::runtime_error("cannot open " + databasePath.toStdString() + ": " + store.Error().text.toStdString());
    return std::move(*store);
}

void MakeDatabase(const QString& path, const std::vector<std::string_view>& statements)
{
    // Creates the file, or truncates it, as empty, so the statements start on a fresh database.
    WriteFileBytes(path, {});
    // One connection for all: a pragma such as the encoding holds only until it closes.
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    for (const auto statement : statements)
        ASSERT_NO_FATAL_FAILURE(Run(*store, statement));
}

void RunStatement(const QString& databasePath, std::string_view sql)
{
    auto store = OpenTaskStore(databasePath);
    ASSERT_TRUE(store) << databasePath.toStdString();
    // A failing statement ends only this helper; the caller goes on unless it checks for fatal
    // failures.
    Run(*store, sql);
}

void RunInAnotherProgram(const QString& databasePath, const QString& sql)
{
    QProcess shell;
    // The sqlite3 shell receives the path and the SQL as two arguments; on a nonzero exit, its
    // standard error is shown.
    shell.start(QStringLiteral("sqlite3"), {databasePath, sql});
    ASSERT_TRUE(shell.waitForFinished(20000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

void RunRecordedChange(const QString& databasePath, const QString& name,
                       std::initializer_list<std::string_view> statements)
{
    auto store = OpenTaskStore(databasePath);
    ASSERT_TRUE(store) << databasePath.toStdString();
    const Outcome recorded = Journaled(*store, name, [&] {
        Outcome done;
        // Each statement runs only if every one before it succeeded, as AndThen skips its step
        // after a failure; Journaled receives the first failure.
        for (const std::string_view sql : statements)
            done = done.AndThen([&] { return store->Execute(sql); });
        return done;
    });
    ASSERT_TRUE(recorded) << recorded.Error().text.toStdString();
}

void DamageIndexes(const QString& databasePath)
{
    auto store = OpenTaskStore(databasePath);
    ASSERT_TRUE(store) << databasePath.toStdString();
    // The index keeps its entries, made from the statuses, but is said to hold the priorities.
    ASSERT_NO_FATAL_FAILURE(Run(*store, "PRAGMA writable_schema = ON"));
    Run(*store,
        "UPDATE sqlite_master SET sql = 'CREATE INDEX idx_task_status ON tasks(priority COLLATE NOCASE)' "
        "WHERE name = 'idx_task_status'");
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}

QStringList TaskColumns(const QString& databasePath)
{
    auto store = OpenTaskStore(databasePath);
    QStringList columns;
    if (!store)
        return columns;
    Result<Statement> query = store->Query("PRAGMA table_info(tasks)");
    // Column 1 of table_info is the column's name; column 0 is its position.
    EXPECT_TRUE(query && query->EachRow([&](const Statement& row) { columns.append(row.Text(1)); }));
    return columns;
}

QStringList SchemaNames(const QString& databasePath, const QString& type)
{
    auto store = OpenTaskStore(databasePath);
    QStringList names;
    if (!store)
        return names;
    Result<Statement> query
        = store->Query("SELECT name FROM sqlite_master WHERE type=? AND name NOT LIKE 'sqlite_%' ORDER BY name", type);
    EXPECT_TRUE(query && query->EachRow([&](const Statement& row) { names.append(row.Text(0)); }));
    return names;
}

QStringList DumpTasksAndProjects(const QString& databasePath)
{
    // Projects come first, then tasks, each ordered by id, so equal states give equal lists.
    QStringList dump = FirstColumn(databasePath,
                                   "SELECT 'project ' || quote(id) || ' ' || quote(name) "
                                   "FROM projects ORDER BY id");
    QString taskRow = QStringLiteral("'task'");
    // Builds 'task' || ' ' || quote(col1) || ' ' || quote(col2) and so on, one term per current
    // column, so any added column shows in the dump.
    for (const QString& column : TaskColumns(databasePath))
        taskRow += QStringLiteral(" || ' ' || quote(%1)").arg(column);
    const QByteArray query = ("SELECT " + taskRow + " FROM tasks ORDER BY id").toUtf8();
    dump += FirstColumn(databasePath, std::string_view(query.constData(), std::size_t(query.size())));
    return dump;
}

QStringList FirstColumn(const QString& databasePath, std::string_view sql)
{
    auto store = OpenTaskStore(databasePath);
    QStringList values;
    if (!store)
        return values;
    Result<Statement> query = store->Query(sql);
    EXPECT_TRUE(query && query->EachRow([&](const Statement& row) { values.append(row.Text(0)); }));
    return values;
}

} // namespace tandrel::test
