#pragma once

#include <QByteArray>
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
// nothing a user types can change what a statement does. A statement that
// failed to prepare behaves as one that yields no rows, which is how every
// command treats a failing query.
class Statement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int position, qint64 value);
    // An empty text is stored as '' and never as NULL.
    Statement& Bind(int position, const QString& value);
    Statement& Bind(int position, std::nullptr_t);
    // Stored as text, '' for empty bytes, like a QString.
    Statement& Bind(int position, Utf8Text value);
    // Whichever of the values above the variant holds.
    template <typename... Alternatives>
    Statement& Bind(int position, const std::variant<Alternatives...>& value)
    {
        return std::visit([&](const auto& alternative) -> Statement& { return Bind(position, alternative); }, value);
    }

    template <typename... Values>
    Statement& BindAll(const Values&... values)
    {
        int position = 0;
        (Bind(++position, values), ...);
        return *this;
    }

    // Advances to the next row; false once the rows are done or on failure.
    bool NextRow();
    // Runs the statement through all its rows; true when it completed.
    bool Run();

    // Columns are read by position, 0 first. NULL reads as empty text or 0.
    QString Text(int column) const;
    // The text as its UTF-8 bytes, for values too large to copy twice.
    QByteArray TextBytes(int column) const;
    qint64 Integer(int column) const;
    bool IsNull(int column) const;

    // True when preparing or stepping ended in an error.
    bool Failed() const;
    int ResultCode() const { return resultCode_; }

private:
    // Valid until the statement moves on.
    QByteArrayView TextView(int column) const;

    sqlite3_stmt* handle_ = nullptr;
    int resultCode_ = 0;
};

} // namespace tandrel
