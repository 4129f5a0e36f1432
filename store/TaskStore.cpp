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
    , stop_(std::move(other.stop_))
{
}

void TaskStore::AbandonWhen(std::function<bool()> stop)
{
    if (!stop) {
        sqlite3_progress_handler(connection_, 0, nullptr, nullptr);
        stop_.reset();
        return;
    }
    stop_ = std::make_unique<std::function<bool()>>(std::move(stop));
    constexpr int StepsBetweenQuestions = 4000;
    sqlite3_progress_handler(
        connection_, StepsBetweenQuestions,
        [](void* stop) { return (*static_cast<std::function<bool()>*>(stop))() ? 1 : 0; }, stop_.get());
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
