#pragma once

#include "store/Statement.h"
#include "store/StoredValueSize.h"

#include <QString>

#include <optional>
#include <string_view>
#include <utility>

struct sqlite3;

namespace tandrel {

// One short-lived connection to the task database. Every command opens its
// own and lets it close when the command is done; none is kept between commands.
class TaskStore {
public:
    explicit TaskStore(sqlite3* connection);
    ~TaskStore();
    TaskStore(TaskStore&& other) noexcept;
    TaskStore& operator=(TaskStore&&) = delete;
    TaskStore(const TaskStore&) = delete;
    TaskStore& operator=(const TaskStore&) = delete;

    template <typename... Values>
    Statement Query(std::string_view sql, const Values&... values)
    {
        Statement statement(connection_, sql);
        statement.BindAll(values...);
        return statement;
    }

    // The first column of the first row; 0 when there is no row or the query fails.
    template <typename... Values>
    qint64 QueryInteger(std::string_view sql, const Values&... values)
    {
        Statement statement = Query(sql, values...);
        return statement.NextRow() ? statement.Integer(0) : 0;
    }

    // Runs one statement through all its rows; true when it completed.
    template <typename... Values>
    bool Execute(std::string_view sql, const Values&... values)
    {
        return Query(sql, values...).Run();
    }

    // Sizes of the values of one column, told without loading them; used while this connection is open.
    StoredValueSize ValueSizes(QByteArray table, QByteArray column)
    {
        return StoredValueSize(connection_, std::move(table), std::move(column));
    }

    // The id of the row the last INSERT on this connection created.
    qint64 LastInsertedId();

    // How many rows the last INSERT, UPDATE or DELETE on this connection changed.
    qint64 ChangedRows() const;

    // SQLite's own words for the last failure on this connection.
    QString ErrorText() const;

private:
    sqlite3* connection_;
};

// How many rows the program's connections inserted, changed or deleted since
// it started, counted as each connection closes. A change in this number
// means the program changed its data.
quint64 RowsWrittenSoFar();

// Opens the database for reading and writing, never creating it, with a busy
// timeout of 20000 ms. Nothing when the file does not exist or cannot be opened.
std::optional<TaskStore> OpenTaskStore(const QString& databasePath);

} // namespace tandrel
