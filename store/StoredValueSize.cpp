#include "store/StoredValueSize.h"

#include "store/Statement.h"

#include <QStringEncoder>

#include <sqlite3.h>

#include <utility>

namespace tandrel {

StoredValueSize::StoredValueSize(sqlite3* connection, QByteArray table, QByteArray column)
    : connection_(connection)
    , table_(std::move(table))
    , column_(std::move(column))
{
}

StoredValueSize::~StoredValueSize()
{
    sqlite3_blob_close(blob_);
}

bool StoredValueSize::Seek(qint64 rowId)
{
    // Opening reads only the record header; moving an open handle to another
    // row spares compiling its statement again.
    if (!blob_) {
        return sqlite3_blob_open(connection_, "main", table_.constData(), column_.constData(), rowId, 0, &blob_) ==
               SQLITE_OK;
    }
    if (sqlite3_blob_reopen(blob_, rowId) == SQLITE_OK)
        return true;
    // A handle that failed to move is spent; the next row gets a new one.
    sqlite3_blob_close(std::exchange(blob_, nullptr));
    return false;
}

std::optional<qint64> StoredValueSize::Bytes(qint64 rowId)
{
    if (!Seek(rowId))
        return std::nullopt;
    return sqlite3_blob_bytes(blob_);
}

bool StoredValueSize::ReadsAs(qint64 rowId, const QString& text)
{
    const QByteArray stored = StoredForm(text);
    if (!Seek(rowId) || sqlite3_blob_bytes(blob_) != stored.size())
        return false;
    QByteArray head(stored.size(), Qt::Uninitialized);
    return sqlite3_blob_read(blob_, head.data(), int(head.size()), 0) == SQLITE_OK && head == stored;
}

QByteArray StoredValueSize::StoredForm(const QString& text)
{
    if (encoding_.isEmpty()) {
        // An encoding that cannot be read is taken to be UTF-8, the usual one.
        if (Result<Statement> pragma = Statement::Prepare(connection_, "PRAGMA encoding"); pragma) {
            if (pragma->NextRow().ValueOr(false))
                encoding_ = pragma->Text(0).toUtf8();
        }
    }
    // A blob read as text is taken to be in the file's encoding too.
    QStringEncoder encoder(encoding_ == "UTF-16le"   ? QStringEncoder::Utf16LE
                           : encoding_ == "UTF-16be" ? QStringEncoder::Utf16BE
                                                      : QStringEncoder::Utf8);
    return encoder.encode(text);
}

} // namespace tandrel
