#pragma once

#include "store/TaskStore.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tandrel {

// A database file opened only to be read, for as long as this lives. Even to
// be read, a file in write-ahead-log mode needs SQLite's "-wal" and "-shm"
// files beside it; those that this connection made are removed once it has
// closed, so that looking into a copy leaves nothing behind in its folder. A
// reader never writes to the log, so a log it made holds nothing.
class ReadOnlyDatabase {
public:
    static Result<ReadOnlyDatabase> Open(const QString& path);
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(ReadOnlyDatabase&& other) noexcept;
    ReadOnlyDatabase& operator=(ReadOnlyDatabase&&) = delete;
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    TaskStore& Store() { return *store_; }

private:
    ReadOnlyDatabase(QString path, QStringList sideFilesBefore, TaskStore store);

    QString path_;
    // The side files that were there before it opened, and stay.
    QStringList sideFilesBefore_;
    std::optional<TaskStore> store_;
};

} // namespace tandrel
