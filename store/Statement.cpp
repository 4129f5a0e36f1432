#include "store/Statement.h"

#include <sqlite3.h>

#include <utility>

namespace tandrel {

Statement::Statement(sqlite3* connection, std::string_view sql)
{
    resultCode_ = sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &handle_, nullptr);
    if (resultCode_ != SQLITE_OK) {
        sqlite3_finalize(handle_);
        handle_ = nullptr;
    }
}

Statement::~Statement()
{
    sqlite3_finalize(handle_);
}

Statement::Statement(Statement&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr))
    , resultCode_(other.resultCode_)
{
}

Statement& Statement::Bind(int position, qint64 value)
{
    if (handle_)
        sqlite3_bind_int64(handle_, position, value);
    return *this;
}

Statement& Statement::Bind(int position, const QString& value)
{
    if (handle_) {
        const QByteArray utf8 = value.toUtf8();
        // constData() of an empty array is "", so SQLite stores '' rather than NULL.
        sqlite3_bind_text64(handle_, position, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return *this;
}

Statement& Statement::Bind(int position, std::nullptr_t)
{
    if (handle_)
        sqlite3_bind_null(handle_, position);
    return *this;
}

Statement& Statement::Bind(int position, Utf8Text value)
{
    if (handle_) {
        static const char empty[] = "";
        sqlite3_bind_text64(handle_, position, value.bytes.isEmpty() ? empty : value.bytes.data(),
                            static_cast<sqlite3_uint64>(value.bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    return *this;
}

bool Statement::NextRow()
{
    if (!handle_)
        return false;
    resultCode_ = sqlite3_step(handle_);
    return resultCode_ == SQLITE_ROW;
}

bool Statement::Run()
{
    if (!handle_)
        return false;
    while (NextRow()) {
    }
    return resultCode_ == SQLITE_DONE;
}

bool Statement::Failed() const
{
    return resultCode_ != SQLITE_OK && resultCode_ != SQLITE_ROW && resultCode_ != SQLITE_DONE;
}

QByteArrayView Statement::TextView(int column) const
{
    if (!handle_)
        return {};
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle_, column));
    if (!text)
        return {};
    return QByteArrayView(text, sqlite3_column_bytes(handle_, column));
}

QString Statement::Text(int column) const
{
    return QString::fromUtf8(TextView(column));
}

QByteArray Statement::TextBytes(int column) const
{
    return TextView(column).toByteArray();
}

qint64 Statement::Integer(int column) const
{
    return handle_ ? sqlite3_column_int64(handle_, column) : 0;
}

bool Statement::IsNull(int column) const
{
    return !handle_ || sqlite3_column_type(handle_, column) == SQLITE_NULL;
}

} // namespace tandrel
