#include "tests/store/StoreFixtures.h"

#include "store/TaskStore.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tandrel::test {

void MakeDatabase(const QString& path, const std::vector<std::string_view>& statements)
{
    WriteFileBytes(path, {});
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store.has_value());
    for (const auto statement : statements)
        ASSERT_TRUE(store->Execute(statement)) << statement << ": " << store->ErrorText().toStdString();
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
    Statement query = store->Prepare("PRAGMA table_info(tasks)");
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
    Statement query = store->Prepare(sql);
    while (query.NextRow())
        values.append(query.Text(0));
    return values;
}

} // namespace tandrel::test
