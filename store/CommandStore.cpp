#include "store/CommandStore.h"

namespace tandrel {

CommandStore::CommandStore(const QString& databasePath)
    : databasePath_(databasePath)
{
}

Result<TaskStore>& CommandStore::Open()
{
    if (!store_ || !*store_ || openedPath_ != databasePath_ || (*store_)->FileMoved()) {
        // The old connection closes before the new one opens.
        store_.reset();
        openedPath_ = databasePath_;
        store_.emplace(OpenTaskStore(openedPath_));
    }
    return *store_;
}

} // namespace tandrel
