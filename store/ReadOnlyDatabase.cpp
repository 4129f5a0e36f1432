/*
 * Opens a database only to read it and, when the object is destroyed, removes the -wal and -shm
 * side files that the opening created. Open records which side files stood before the store
 * opened. The destructor closes the store first, then removes only the side files absent from that
 * record. A moved-from object holds no store and removes nothing.
 */
#include "store/ReadOnlyDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace tandrel {

namespace {

QStringList SideFiles(const QString& path)
{
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

QStringList ExistingSideFiles(const QString& path)
{
    QStringList existing;
    for (const QString& side : SideFiles(path)) {
        if (QFileInfo::exists(side))
            existing.append(side);
    }
    return existing;
}

} // namespace

Result<ReadOnlyDatabase> ReadOnlyDatabase::Open(const QString& path)
{
    // Taken before the store opens, so files the opening itself creates are not counted as already
    // there.
    QStringList before = ExistingSideFiles(path);
    Result<TaskStore> store = OpenTaskStoreToRead(path);
    if (!store)
        return store.Error();
    return ReadOnlyDatabase(path, std::move(before), std::move(*store));
}

ReadOnlyDatabase::ReadOnlyDatabase(QString path, QStringList sideFilesBefore, TaskStore store)
    : path_(std::move(path))
    , sideFilesBefore_(std::move(sideFilesBefore))
    , store_(std::move(store))
{
}

ReadOnlyDatabase::ReadOnlyDatabase(ReadOnlyDatabase&& other) noexcept
    : path_(std::move(other.path_))
    , sideFilesBefore_(std::move(other.sideFilesBefore_))
    , store_(std::exchange(other.store_, std::nullopt))
{
}

ReadOnlyDatabase::~ReadOnlyDatabase()
{
    if (!store_)
        return;
    // The connection is closed first, so the side files are no longer in use when they are
    // removed.
    store_.reset();
    for (const QString& side : SideFiles(path_)) {
        if (!sideFilesBefore_.contains(side))
            QFile::remove(side);
    }
}

} // namespace tandrel
