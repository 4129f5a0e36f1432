#include "store/Statement.h"

#include <sqlite3.h>

#include <atomic>
#include <utility>

namespace tandrel {

namespace {
// Atomic, as lists are read and long copies run off the user-interface thread.
std::atomic<quint64> rowsWritten = 0;
} // namespace

quint64 RowsWrittenSoFar()
{
    return rowsWritten.load();
}

void CountRowsWritten(quint64 rows)
{
    rowsWritten += rows;
}

StoreError ConnectionError(sqlite3* connection, int code)
{
    // Without a connection (out of memory) only the code's general words are known.
    const char* text = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(code);
    return StoreError{QString::fromUtf8(text), code};
}

Result<Statement> Statement::Prepare(sqlite3* connection, std::string_view sql)
{
    sqlite3_stmt* handle = nullptr;
    const int code = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &handle, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(handle);
        return ConnectionError(connection, code);
    }
    return Statement(handle);
}

Statement::Statement(sqlite3_stmt* handle)
    : handle_(handle)
{
}

Statement::~Statement()
{
    sqlite3_finalize(handle_);
}

Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
{
}

StoreError Statement::ErrorOf(int code) const
{
    return ConnectionError(sqlite3_db_handle(handle_), code);
}

Outcome Statement::Bind(int position, qint64 value)
{
    const int code = sqlite3_bind_int64(handle_, position, value);
    return code == SQLITE_OK ? Outcome() : Outcome(ErrorOf(code));
}

Outcome Statement::Bind(int position, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // constData() of an empty array is "", so SQLite stores '' rather than NULL.
    const int code = sqlite3_bind_text64(handle_, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
    return code == SQLITE_OK ? Outcome() : Outcome(ErrorOf(code));
}

Outcome Statement::Bind(int position, std::nullptr_t)
{
    const int code = sqlite3_bind_null(handle_, position);
    return code == SQLITE_OK ? Outcome() : Outcome(ErrorOf(code));
}

Outcome Statement::Bind(int position, Utf8Text value)
{
    static const char empty[] = "";
    const int code
        = sqlite3_bind_text64(handle_, position, value.bytes.isEmpty() ? empty : value.bytes.data(),
                              static_cast<sqlite3_uint64>(value.bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    return code == SQLITE_OK ? Outcome() : Outcome(ErrorOf(code));
}

Result<bool> Statement::NextRow()
{
    // Counted as the step makes them, so that a connection a command keeps
    // open while a modal window waits has its writes counted at once.
    sqlite3* const connection = sqlite3_db_handle(handle_);
    const sqlite3_int64 changedBefore = sqlite3_total_changes64(connection);
    const int code = sqlite3_step(handle_);
    if (const sqlite3_int64 changed = sqlite3_total_changes64(connection) - changedBefore; changed > 0)
        rowsWritten += quint64(changed);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    return ErrorOf(code);
}

Outcome Statement::Run()
{
    return EachRow([](const Statement&) {});
}

void Statement::Reset()
{
    // Its answer repeats the last step's failure, which that step reported already.
    sqlite3_reset(handle_);
}

QString Statement::Text(int column) const
{
    return QString::fromUtf8(Utf8(column));
}

QByteArrayView Statement::Utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(handle_, column)) : QByteArrayView();
}

qint64 Statement::Integer(int column) const
{
    return sqlite3_column_int64(handle_, column);
}

double Statement::Real(int column) const
{
    return handle_ ? sqlite3_column_double(handle_, column) : 0.0;
}

bool Statement::IsNull(int column) const
{
    return sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

bool Statement::IsBlob(int column) const
{
    return sqlite3_column_type(handle_, column) == SQLITE_BLOB;
}

} // namespace tandrel
