#include "store/TaskStore.h"

#include <QFile>

#include <sqlite3.h>

#include <utility>

namespace tandrel {

namespace {
constexpr int BusyTimeoutMilliseconds = 20000;
}

TaskStore::TaskStore(sqlite3* connection)
    : connection_(connection)
{
}

TaskStore::~TaskStore()
{
    sqlite3_close_v2(connection_);
}

TaskStore::TaskStore(TaskStore&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr))
{
}

qint64 TaskStore::LastInsertedId() const
{
    return sqlite3_last_insert_rowid(connection_);
}

qint64 TaskStore::ChangedRows() const
{
    return sqlite3_changes64(connection_);
}

Result<TaskStore> OpenTaskStore(const QString& databasePath)
{
    sqlite3* connection = nullptr;
    const QByteArray path = QFile::encodeName(databasePath);
    const int code = sqlite3_open_v2(path.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (code != SQLITE_OK) {
        StoreError error = ConnectionError(connection, code);
        sqlite3_close_v2(connection);
        return error;
    }
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    return TaskStore(connection);
}

} // namespace tandrel
