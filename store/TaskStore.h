#pragma once

#include "store/Result.h"
#include "store/Statement.h"
#include "store/StoredValueSize.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

struct sqlite3;

namespace tandrel {

// One connection to the task database. Every command opens its own, once,
// through its CommandStore, hands it down to whatever it reads and writes,
// and lets it close when the command is done; none is kept between commands.
// Work beside the window (the list read in the background, exports, backups,
// scripting requests) opens its own in the same way.
class TaskStore {
public:
    explicit TaskStore(sqlite3* connection);
    ~TaskStore();
    TaskStore(TaskStore&& other) noexcept;
    TaskStore& operator=(TaskStore&&) = delete;
    TaskStore(const TaskStore&) = delete;
    TaskStore& operator=(const TaskStore&) = delete;

    // The statement with the values bound to its placeholders, in order.
    template <typename... Values> Result<Statement> Query(std::string_view sql, const Values&... values)
    {
        return Statement::Prepare(connection_, sql).AndThen([&](Statement&& statement) {
            return statement.BindAll(values...).Map([&] { return std::move(statement); });
        });
    }

    // The statement standing on its first row; nothing when there is no row.
    template <typename... Values>
    Result<std::optional<Statement>> QueryFirstRow(std::string_view sql, const Values&... values)
    {
        return Query(sql, values...).AndThen([](Statement&& statement) {
            return statement.NextRow().Map([&](bool onRow) {
                return onRow ? std::optional<Statement>(std::move(statement)) : std::optional<Statement>();
            });
        });
    }

    // The first column of the first row; 0 when there is no row.
    template <typename... Values> Result<qint64> QueryInteger(std::string_view sql, const Values&... values)
    {
        return QueryFirstRow(sql, values...).Map([](const std::optional<Statement>& row) {
            return row ? row->Integer(0) : qint64(0);
        });
    }

    // Runs one statement through all its rows.
    template <typename... Values> Outcome Execute(std::string_view sql, const Values&... values)
    {
        return Query(sql, values...).AndThen([](Statement&& statement) { return statement.Run(); });
    }

    // Runs one statement that changes one row: false when it changed none, as
    // for a row deleted meanwhile, which is no success to report.
    template <typename... Values> Result<bool> ChangeRow(std::string_view sql, const Values&... values)
    {
        return Execute(sql, values...).Map([this] { return ChangedRows() > 0; });
    }

    // Sizes of the values of one column, told without loading them; used while this connection is open.
    StoredValueSize ValueSizes(QByteArray table, QByteArray column)
    {
        return StoredValueSize(connection_, std::move(table), std::move(column));
    }

    // Makes any statement that would load a value of more than bytes fail
    // with SQLITE_TOOBIG instead, so that a value another program made huge is
    // found before it takes memory; answers the limit it replaces.
    int LimitValueBytes(int bytes);

    // The id of the row the last INSERT on this connection created; 0 before any.
    qint64 LastInsertedId() const;

    // How many rows the last INSERT, UPDATE or DELETE on this connection changed.
    qint64 ChangedRows() const;

    // Lets this connection's statements ask name(id) of a task, answered by
    // test on the thread that runs them, for as long as the connection lives.
    // Only statements may call it, never the file's own triggers or views.
    Outcome DefineTaskTest(const char* name, std::function<bool(qint64)> test);

    // Whether the file this connection reads was renamed or removed (or
    // another file put in its place) since it was opened.
    bool FileMoved() const;

    // Ends the running statement as failed as soon as stop answers true; it is
    // asked every few thousand steps, on the thread that runs the statement.
    // An empty stop never ends one.
    void AbandonWhen(std::function<bool()> stop);

    // Ends the statement running now as failed (SQLITE_INTERRUPT), even one
    // SQLite runs as a single step. The one call that may come from another
    // thread, as long as this connection stays open meanwhile.
    void Interrupt();

    // Waits for another connection's lock as long as the busy timeout does,
    // but gives up as soon as stop answers true; it is asked between pauses,
    // on the thread that waits.
    void StopWaitingWhen(std::function<bool()> stop);

    // Spends the time another connection holds a lock this one needs in
    // pause, in place of sleeping: pause is called again and again while the
    // lock stays taken, with the number of calls before it in the same wait
    // (0 when a wait begins), on the thread that waits. It spends a short
    // while and answers whether to go on waiting; once it answers false, the
    // statement fails as busy.
    void WaitForLocksWith(std::function<bool(int pausesSoFar)> pause);

    // The size of the database file as it stands, told by the connection's
    // own handle.
    Result<qint64> FileSize() const;

    // Reads amount bytes of the database file from offset into bytes, through
    // the connection's own handle. Under a read transaction that began while
    // the write-ahead log was empty, SQLite lets no writer and no checkpoint
    // change the file, so what it reads then is one committed state.
    Outcome ReadFileBytes(qint64 offset, char* bytes, int amount) const;

    // Moves every committed change from the write-ahead log into the database
    // file, where no other connection stands in the way; a checkpoint that
    // would have to wait for another connection is left out. Afterwards the
    // connection waits for locks as it did before.
    void CheckpointWithoutWaiting();

private:
    friend class OnlineBackup;

    sqlite3* connection_;
    // On the heap, so that SQLite keeps their addresses when the store moves.
    std::unique_ptr<std::function<bool()>> stop_;
    std::unique_ptr<std::function<bool(int)>> pause_;
};

// How long a connection waits for another connection's lock before its
// statement fails as busy.
inline constexpr std::chrono::milliseconds BusyTimeout{20000};

// Opens the database for reading and writing, never creating it, with a busy
// timeout of BusyTimeout. Fails when the file does not exist or cannot be opened.
Result<TaskStore> OpenTaskStore(const QString& databasePath);

// Opens a database file only to read it, as OpenTaskStore otherwise does: no
// statement on it can change the file. A file in write-ahead-log mode gets
// SQLite's "-wal" and "-shm" files beside it all the same (ReadOnlyDatabase
// takes them away again).
Result<TaskStore> OpenTaskStoreToRead(const QString& databasePath);

} // namespace tandrel
