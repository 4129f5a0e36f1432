#include "tests/store/StoreFixtures.h"

#include "store/TaskStore.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tandrel::test {

namespace {

void Run(TaskStore& store, std::string_view sql)
{
    ASSERT_TRUE(store.Execute(sql)) << sql << ": " << store.ErrorText().toStdString();
}

} // namespace

void MakeDatabase(const QString& path, const std::vector<std::string_view>& statements)
{
    WriteFileBytes(path, {});
    // One connection for all: a pragma such as the encoding holds only until it closes.
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store.has_value());
    for (const auto statement : statements)
        ASSERT_NO_FATAL_FAILURE(Run(*store, statement));
}

void RunStatement(const QString& databasePath, std::string_view sql)
{
    auto store = OpenTaskStore(databasePath);
    ASSERT_TRUE(store.has_value()) << databasePath.toStdString();
    Run(*store, sql);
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
    file.write(bytes);
}

QStringList TaskColumns(const QString& databasePath)
{
    auto store = OpenTaskStore(databasePath);
    QStringList columns;
    if (!store)
        return columns;
    Statement query = store->Query("PRAGMA table_info(tasks)");
    while (query.NextRow())
        columns.append(query.Text(1));
    return columns;
}

QStringList SchemaNames(const QString& databasePath, const QString& type)
{
    auto store = OpenTaskStore(databasePath);
    QStringList names;
    if (!store)
        return names;
    Statement query = store->Query("SELECT name FROM sqlite_master WHERE type=? AND name NOT LIKE 'sqlite_%' ORDER BY name", type);
    while (query.NextRow())
        names.append(query.Text(0));
    return names;
}

QStringList FirstColumn(const QString& databasePath, std::string_view sql)
{
    auto store = OpenTaskStore(databasePath);
    QStringList values;
    if (!store)
        return values;
    Statement query = store->Query(sql);
    while (query.NextRow())
        values.append(query.Text(0));
    return values;
}

} // namespace tandrel::test
