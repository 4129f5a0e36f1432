/*
 * Keeps one connection for a command. It opens the connection on the first Open and reopens it
 * when the earlier open failed, the path changed, or the file moved.
 */
#include "store/CommandStore.h"

namespace tandrel {

CommandStore::CommandStore(const QString& databasePath, std::function<bool(int pausesSoFar)> waitForLock)
    : databasePath_(databasePath)
    , waitForLock_(std::move(waitForLock))
{
}

Result<TaskStore>& CommandStore::Open()
{
    if (!store_ || !*store_ || openedPath_ != databasePath_ || (*store_)->FileMoved()) {
        // The old connection closes before the new one opens.
        store_.reset();
        openedPath_ = databasePath_;
        store_.emplace(OpenTaskStore(openedPath_));
        // Only a successful open gets the lock waiter; otherwise the busy timeout applies.
        if (*store_ && waitForLock_)
            (*store_)->WaitForLocksWith(waitForLock_);
    }
    return *store_;
}

} // namespace tandrel
