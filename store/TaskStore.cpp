/*
 * Owns one SQLite connection and the hooks a caller sets on it. Opening sets a busy timeout.
 * WaitForLocksWith and StopWaitingWhen replace that timeout with a busy handler that pauses, and
 * AbandonWhen adds a progress handler that can end a long statement. SQLite holds raw pointers to
 * the functions behind those handlers; they live on the heap in stop_ and pause_, so they stay put
 * when a store is moved. Other methods read the main file through SQLite's own handle, checkpoint
 * the log, register a test as an SQL function and report row ids and changes.
 */
#include "store/TaskStore.h"

#include <QFile>

#include <sqlite3.h>

#include <tuple>
#include <utility>

namespace tandrel {

namespace {
constexpr int BusyTimeoutMilliseconds = int(BusyTimeout.count());
// A wait that may be stopped pauses this long between two looks at the lock.
constexpr int BusyPauseMilliseconds = 50;
// Integer division drops any remainder, so the pauses asked for add up to no more than the
// timeout; a timeout of 5000 would give 100 pauses.
constexpr int BusyPauses = BusyTimeoutMilliseconds / BusyPauseMilliseconds;
} // namespace

TaskStore::TaskStore(sqlite3* connection)
    : connection_(connection)
{
}

TaskStore::~TaskStore()
{
    // For a moved-from store the handle is null, and closing it does nothing. Statements still
    // alive keep the connection open until they are finalized.
    sqlite3_close_v2(connection_);
}

// Moving the unique_ptrs leaves the functions where they are, so the pointers SQLite holds as
// handler data stay valid.
TaskStore::TaskStore(TaskStore&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr))
    , stop_(std::move(other.stop_))
    , pause_(std::move(other.pause_))
{
}

void TaskStore::AbandonWhen(std::function<bool()> stop)
{
    // The handler is removed before the function it points to is freed.
    if (!stop) {
        sqlite3_progress_handler(connection_, 0, nullptr, nullptr);
        stop_.reset();
        return;
    }
    stop_ = std::make_unique<std::function<bool()>>(std::move(stop));
    // SQLite calls the handler about once per this many virtual-machine steps. A nonzero answer
    // ends the running statement with SQLITE_INTERRUPT.
    constexpr int StepsBetweenQuestions = 4000;
    sqlite3_progress_handler(
        connection_, StepsBetweenQuestions,
        [](void* stop) { return (*static_cast<std::function<bool()>*>(stop))() ? 1 : 0; }, stop_.get());
}

void TaskStore::Interrupt()
{
    sqlite3_interrupt(connection_);
}

void TaskStore::StopWaitingWhen(std::function<bool()> stop)
{
    WaitForLocksWith([stop = std::move(stop)](int pausesSoFar) {
        // The stop is checked before each pause, so it is seen within about 50 ms. Returning false
        // makes the step fail with SQLITE_BUSY; with 100 pauses, that happens on the call that has
        // pausesSoFar at 100.
        if (stop() || pausesSoFar >= BusyPauses)
            return false;
        sqlite3_sleep(BusyPauseMilliseconds);
        return true;
    });
}

void TaskStore::WaitForLocksWith(std::function<bool(int pausesSoFar)> pause)
{
    pause_ = std::make_unique<std::function<bool(int)>>(std::move(pause));
    // A busy handler replaces any busy timeout, including the one set at opening.
    sqlite3_busy_handler(
        connection_,
        [](void* pause, int pausesSoFar) {
            return (*static_cast<std::function<bool(int)>*>(pause))(pausesSoFar) ? 1 : 0;
        },
        pause_.get());
}

namespace {

// The connection's handle of its main database file; nothing when SQLite has none to give.
sqlite3_file* MainFile(sqlite3* connection)
{
    sqlite3_file* file = nullptr;
    // A file without methods is not open and cannot be read through.
    if (sqlite3_file_control(connection, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file
        || !file->pMethods)
        return nullptr;
    return file;
}

StoreError NoFileHandle()
{
    return StoreError{QStringLiteral("the database file has no handle to read through"), SQLITE_NOTFOUND};
}

} // namespace

Result<qint64> TaskStore::FileSize() const
{
    sqlite3_file* file = MainFile(connection_);
    if (!file)
        return NoFileHandle();
    sqlite3_int64 size = 0;
    // This is the size of the main file alone; pages still in the log are not counted.
    if (const int code = file->pMethods->xFileSize(file, &size); code != SQLITE_OK)
        return StoreError{QString::fromUtf8(sqlite3_errstr(code)), code};
    return qint64(size);
}

Outcome TaskStore::ReadFileBytes(qint64 offset, char* bytes, int amount) const
{
    sqlite3_file* file = MainFile(connection_);
    if (!file)
        return NoFileHandle();
    // This reads beneath the page cache and takes no lock. A read past the end reports a
    // short-read code.
    if (const int code = file->pMethods->xRead(file, bytes, amount, offset); code != SQLITE_OK)
        return StoreError{QString::fromUtf8(sqlite3_errstr(code)), code};
    return {};
}

void TaskStore::CheckpointWithoutWaiting()
{
    // A timeout of 0 also drops the busy handler, so a checkpoint that meets another connection
    // gives up at once instead of waiting.
    sqlite3_busy_timeout(connection_, 0);
    // A checkpoint left out leaves the changes in the log, where readers find them all the same.
    std::ignore = Execute("PRAGMA wal_checkpoint(TRUNCATE);");
    // The stored pause is moved out before WaitForLocksWith replaces pause_, so the handler comes
    // back as it was. Without a pause, the timeout from opening is restored.
    if (pause_)
        WaitForLocksWith(std::move(*pause_));
    else
        sqlite3_busy_timeout(connection_, BusyTimeoutMilliseconds);
}

Outcome TaskStore::DefineTaskTest(const char* name, std::function<bool(qint64)> test)
{
    using Test = std::function<bool(qint64)>;
    // DIRECTONLY keeps the function out of triggers, views and the schema. SQLite owns the new
    // Test, and the last lambda deletes it when the function is dropped, when the connection
    // closes, or when registering it fails.
    const int code = sqlite3_create_function_v2(
        connection_, name, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, new Test(std::move(test)),
        [](sqlite3_context* context, int, sqlite3_value** arguments) {
            const Test& test = *static_cast<Test*>(sqlite3_user_data(context));
            // A NULL argument reaches the test as 0.
            sqlite3_result_int(context, test(sqlite3_value_int64(arguments[0])) ? 1 : 0);
        },
        nullptr, nullptr, [](void* test) { delete static_cast<Test*>(test); });
    return code == SQLITE_OK ? Outcome() : Outcome(ConnectionError(connection_, code));
}

bool TaskStore::FileMoved() const
{
    int moved = 0;
    // A file whose state cannot be told is taken as moved: opening it again settles it.
    return sqlite3_file_control(connection_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved != 0;
}

int TaskStore::LimitValueBytes(int bytes)
{
    // SQLite returns the limit that held before, so a negative bytes only reads the limit. A value
    // above the build's maximum is cut down to that maximum.
    return sqlite3_limit(connection_, SQLITE_LIMIT_LENGTH, bytes);
}

qint64 TaskStore::LastInsertedId() const
{
    // This is 0 until the connection inserts a row; a failed insert leaves it as it was.
    return sqlite3_last_insert_rowid(connection_);
}

qint64 TaskStore::ChangedRows() const
{
    return sqlite3_changes64(connection_);
}

namespace {

Result<TaskStore> OpenWithFlags(const QString& databasePath, int flags)
{
    sqlite3* connection = nullptr;
    const QByteArray path = QFile::encodeName(databasePath);
    // A connection is used by one thread at a time (a long copy hands its own
    // to another thread whole), so SQLite need not lock it on every call.
    const int code = sqlite3_open_v2(path.constData(), &connection, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        // Even a failed open can return a handle that holds the message. The error is read before
        // that handle is closed.
        StoreError error = ConnectionError(connection, code);
        sqlite3_close_v2(connection);
        return error;
    }
    // A lock is waited for up to the timeout before a step reports SQLITE_BUSY.
    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    return TaskStore(connection);
}

} // namespace

Result<TaskStore> OpenTaskStore(const QString& databasePath)
{
    // Without SQLITE_OPEN_CREATE, a missing file is refused instead of created.
    return OpenWithFlags(databasePath, SQLITE_OPEN_READWRITE);
}

Result<TaskStore> OpenTaskStoreToRead(const QString& databasePath)
{
    return OpenWithFlags(databasePath, SQLITE_OPEN_READONLY);
}

} // namespace tandrel
