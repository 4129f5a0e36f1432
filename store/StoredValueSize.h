#pragma once

#include <QByteArray>
#include <QString>
#include <QStringConverter>
#include <QtGlobal>

#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_blob;

namespace tandrel {

// Answers what a stored text or blob value is like without loading it. SQLite
// reads a value whole even to test it for emptiness, which for an attachment
// costs megabytes of time and memory; the record header already holds the
// size, and the first few bytes settle whether it is a given short text.
// Made by TaskStore::ValueSizes and used on its connection, while it is open.
class StoredValueSize {
public:
    StoredValueSize(sqlite3* connection, QByteArray table, QByteArray column);
    ~StoredValueSize();
    StoredValueSize(const StoredValueSize&) = delete;
    StoredValueSize& operator=(const StoredValueSize&) = delete;

    // The stored size in bytes of the value of that row; nothing when there is
    // no such row or its value is neither text nor a blob.
    std::optional<qint64> Bytes(qint64 rowId);

    // Whether the value of that row, read as text, is exactly text, also when
    // its bytes are not text and read as U+FFFD. Reads at most as many bytes
    // as text takes in the file.
    bool ReadsAs(qint64 rowId, const QString& text);

    // The value of that row read as text, cut to its first maxLength UTF-16
    // units, never inside a surrogate pair. A text or blob is read only as far
    // as those units can take in the file, so a value of any size costs the
    // same; a number or NULL reads as a statement reads it. Nothing when there
    // is no such row.
    std::optional<QString> Head(qint64 rowId, qsizetype maxLength);

    // The value of that row as a statement reads it as UTF-8 text, handed to
    // take in order in pieces of at most pieceBytes, so that a value of any
    // size is read with that much memory. False, with nothing or part of the
    // value handed over, when there is no such row, its value is neither text
    // nor a blob, the file stores its texts in UTF-16, or a read fails.
    bool ReadInPieces(qint64 rowId, qsizetype pieceBytes, const std::function<void(QByteArrayView)>& take);

private:
    // Points the handle at that row; false when there is no such row or its
    // value is neither text nor a blob.
    bool Seek(qint64 rowId);
    // The value of that row as a statement reads it as text; nothing when
    // there is no such row or it cannot be read.
    std::optional<QString> TextAsRead(qint64 rowId);
    // The form the file stores texts in: UTF-8 or one of the UTF-16 forms.
    QStringConverter::Encoding Encoding();

    sqlite3* connection_;
    QByteArray table_;
    QByteArray column_;
    sqlite3_blob* blob_ = nullptr;
    std::optional<QStringConverter::Encoding> encoding_;
};

} // namespace tandrel
