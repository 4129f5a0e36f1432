#pragma once

#include "store/Result.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace tandrel {

// Text that is already UTF-8, bound as it is: spares a value of megabytes (an
// attachment's Base64 text) the round trip through QString.
struct Utf8Text {
    QByteArrayView bytes;
};

// One prepared SQL statement. Values only ever reach SQLite through Bind, so
// nothing a user types can change what a statement does. Made by
// TaskStore::Query, which reports a statement that cannot be prepared.
class Statement {
public:
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Prepares sql on the connection.
    static Result<Statement> Prepare(sqlite3* connection, std::string_view sql);

    Outcome Bind(int position, qint64 value);
    // An empty text is stored as '' and never as NULL.
    Outcome Bind(int position, const QString& value);
    Outcome Bind(int position, std::nullptr_t);
    // Stored as text, '' for empty bytes, like a QString.
    Outcome Bind(int position, Utf8Text value);
    // Whichever of the values above the variant holds.
    template <typename... Alternatives> Outcome Bind(int position, const std::variant<Alternatives...>& value)
    {
        return std::visit([&](const auto& alternative) { return Bind(position, alternative); }, value);
    }

    // Binds the values to the placeholders in order, stopping at the first refusal.
    template <typename... Values> Outcome BindAll(const Values&... values)
    {
        int position = 0;
        Outcome outcome;
        [[maybe_unused]] const auto bindNext = [&](const auto& value) {
            if (outcome)
                outcome = Bind(++position, value);
        };
        (bindNext(values), ...);
        return outcome;
    }

    // Advances to the next row: true when one is ready, false once the rows are done.
    Result<bool> NextRow();
    // Steps through every row, handing each to readRow.
    template <typename ReadRow> Outcome EachRow(ReadRow&& readRow)
    {
        for (;;) {
            Result<bool> row = NextRow();
            if (!row)
                return row.Error();
            if (!*row)
                return {};
            readRow(static_cast<const Statement&>(*this));
        }
    }
    // Runs the statement through all its rows.
    Outcome Run();
    // Makes the statement ready to run again, with new values bound; the
    // values bound so far stay until they are replaced.
    void Reset();

    // Columns of the current row by position, 0 first. NULL reads as empty text or 0.
    QString Text(int column) const;
    // The column's text as SQLite holds it, UTF-8, valid until the next step.
    QByteArrayView Utf8(int column) const;
    qint64 Integer(int column) const;
    double Real(int column) const;
    bool IsNull(int column) const;
    // Whether the column holds a blob; asked before the column is read as text or number.
    bool IsBlob(int column) const;

private:
    explicit Statement(sqlite3_stmt* handle);
    // SQLite's words for the failure that code reports.
    StoreError ErrorOf(int code) const;

    sqlite3_stmt* handle_;
};

// SQLite's words for the last failure on the connection, with code.
StoreError ConnectionError(sqlite3* connection, int code);

// How many rows the program's statements inserted, changed or deleted since
// it started, counted as each statement runs. A change in this number means
// the program changed its data.
quint64 RowsWrittenSoFar();

// Counts rows that the program replaced other than through a statement (a
// backup copied into its database), so that they too count as written.
void CountRowsWritten(quint64 rows);

} // namespace tandrel
