#include "store/IntegrityCheckRun.h"

#include "store/DatabaseFile.h"
#include "store/Statement.h"
#include "store/TaskStore.h"

#include <QFile>

#include <sqlite3.h>

namespace tandrel {

namespace {
const StoreError Stopped{QStringLiteral("interrupted"), SQLITE_INTERRUPT};
}

Result<std::optional<QString>> IntegrityCheckRun::Run(const QString& databasePath)
{
    // Opened as OpenTaskStore opens, keeping the handle that Stop interrupts.
    sqlite3* connection = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &connection,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        StoreError error = ConnectionError(connection, code);
        sqlite3_close_v2(connection);
        return error;
    }
    constexpr int BusyTimeoutMilliseconds = 20000;
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    TaskStore store(connection);
    {
        const std::lock_guard lock(mutex_);
        if (stopped_)
            return Stopped;
        checking_ = connection;
    }
    Result<std::optional<QString>> problem = CheckDatabaseIntegrity(store);
    const std::lock_guard lock(mutex_);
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
        sqlite3_interrupt(checking_);
}

} // namespace tandrel
