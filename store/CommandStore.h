#pragma once

#include "store/TaskStore.h"

#include <QString>

#include <functional>
#include <optional>

namespace tandrel {

// The one connection a command works over: opened when the command first
// needs the database, handed down to everything the command reads and
// writes, and closed when the command is done.
class CommandStore {
public:
    // databasePath is looked at on every Open, and must outlive the store.
    // Every connection it opens waits for another program's lock through
    // waitForLock when one is given (see TaskStore::WaitForLocksWith), else
    // for the busy timeout.
    explicit CommandStore(const QString& databasePath, std::function<bool(int pausesSoFar)> waitForLock = {});
    CommandStore(const CommandStore&) = delete;
    CommandStore& operator=(const CommandStore&) = delete;

    // The command's connection, or SQLite's reason why the file cannot be
    // opened. A file that could not be opened, that was renamed or removed
    // since, or that is no longer the one named, is opened anew at the next
    // call, as a connection of its own would have met it.
    Result<TaskStore>& Open();

private:
    const QString& databasePath_;
    const std::function<bool(int)> waitForLock_;
    QString openedPath_;
    std::optional<Result<TaskStore>> store_;
};

} // namespace tandrel
