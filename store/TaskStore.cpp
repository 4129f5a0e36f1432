#include "store/TaskStore.h"

#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <utility>

namespace tandrel {

namespace {
constexpr int BusyTimeoutMilliseconds = 20000;
// Atomic, as long copies may close their connections off the user-interface thread.
std::atomic<quint64> rowsWritten = 0;
} // namespace

TaskStore::TaskStore(sqlite3* connection)
    : connection_(connection)
{
}

TaskStore::~TaskStore()
{
    if (connection_)
        rowsWritten += quint64(sqlite3_total_changes64(connection_));
    sqlite3_close_v2(connection_);
}

TaskStore::TaskStore(TaskStore&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr))
{
}

qint64 TaskStore::LastInsertedId()
{
    return QueryInteger("SELECT last_insert_rowid()");
}

qint64 TaskStore::ChangedRows() const
{
    return sqlite3_changes64(connection_);
}

QString TaskStore::ErrorText() const
{
    return QString::fromUtf8(sqlite3_errmsg(connection_));
}

quint64 RowsWrittenSoFar()
{
    return rowsWritten.load();
}

std::optional<TaskStore> OpenTaskStore(const QString& databasePath)
{
    sqlite3* connection = nullptr;
    const QByteArray path = QFile::encodeName(databasePath);
    const int result = sqlite3_open_v2(path.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    if (result != SQLITE_OK) {
        sqlite3_close_v2(connection);
        return std::nullopt;
    }
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    return std::optional<TaskStore>(std::in_place, connection);
}

} // namespace tandrel
