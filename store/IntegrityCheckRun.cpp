/*
 * Runs the integrity check on its own read connection while another thread may call Stop. The
 * mutex guards stopped_ and checking_, and Run publishes its connection only after it sees no
 * stop.
 */
#include "store/IntegrityCheckRun.h"

#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <sqlite3.h>

namespace tandrel {

namespace {
const StoreError Stopped{QStringLiteral("interrupted"), SQLITE_INTERRUPT};
}

Result<std::optional<QString>> IntegrityCheckRun::Run(const QString& databasePath)
{
    Result<TaskStore> store = OpenTaskStoreToRead(databasePath);
    if (!store)
        return store.Error();
    {
        const std::lock_guard lock(mutex_);
        if (stopped_)
            return Stopped;
        checking_ = &*store;
    }
    Result<std::optional<QString>> problem = CheckDatabaseIntegrity(*store);
    const std::lock_guard lock(mutex_);
    // Cleared under the lock before the store closes, so Stop never interrupts a closed
    // connection; a Stop that arrived during the check still turns the answer into Stopped.
    checking_ = nullptr;
    if (stopped_)
        return Stopped;
    return problem;
}

void IntegrityCheckRun::Stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    // Safe while the connection is open, which the lock makes sure of.
    if (checking_)
        checking_->Interrupt();
}

} // namespace tandrel
