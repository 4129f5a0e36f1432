#pragma once

#include "store/TaskStore.h"

#include <QFileSystemWatcher>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

namespace tandrel {

// Tells when another program (the command line, the sqlite3 shell, a second
// copy of the window) changed the database file. Costs nothing while the file
// rests: the file system reports writes to the file, its write-ahead log and
// the folder, and one small query on a kept connection then asks SQLite
// whether a commit came from elsewhere (PRAGMA data_version). This program's
// own writes, which its commands show themselves, are told apart by the count
// of rows it wrote. For the window's thread.
class DatabaseChangeWatch {
public:
    // changedElsewhere is called once for each settled burst of changes;
    // databasePath must outlive this.
    DatabaseChangeWatch(const QString& databasePath, std::function<void()> changedElsewhere);
    ~DatabaseChangeWatch();
    DatabaseChangeWatch(const DatabaseChangeWatch&) = delete;
    DatabaseChangeWatch& operator=(const DatabaseChangeWatch&) = delete;

private:
    void WatchFiles();
    void Look();

    const QString& databasePath_;
    std::function<void()> changedElsewhere_;
    QFileSystemWatcher files_;
    // Lets a burst of writes (a transaction, a journal's removal) settle first.
    QTimer settle_;
    std::optional<TaskStore> store_;
    qint64 seenVersion_ = -1;
    quint64 ownRowsSeen_ = 0;
};

} // namespace tandrel
