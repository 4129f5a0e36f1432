#include "store/StoredValueSize.h"

#include "store/Statement.h"
#include "store/TextLimits.h"

#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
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
        return sqlite3_blob_open(connection_, "main", table_.constData(), column_.constData(), rowId, 0, &blob_)
            == SQLITE_OK;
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
    // A blob read as text is taken to be in the file's encoding too.
    const QByteArray written = QStringEncoder(Encoding()).encode(text);
    if (!Seek(rowId))
        return false;
    const qint64 storedBytes = sqlite3_blob_bytes(blob_);
    if (storedBytes == written.size()) {
        QByteArray stored(written.size(), Qt::Uninitialized);
        if (sqlite3_blob_read(blob_, stored.data(), int(stored.size()), 0) != SQLITE_OK)
            return false;
        if (stored == written)
            return true;
    }
    // Other bytes read as text only where they are no text and each reads as
    // a U+FFFD, which takes at least as many bytes as it stands for.
    if (storedBytes > written.size() || !text.contains(QChar::ReplacementCharacter))
        return false;
    return TextAsRead(rowId) == text;
}

std::optional<QString> StoredValueSize::Head(qint64 rowId, qsizetype maxLength)
{
    if (!Seek(rowId)) {
        // Not a text or blob, or no such row: a number or NULL is short.
        const std::optional<QString> value = TextAsRead(rowId);
        if (!value)
            return std::nullopt;
        return LeftWithinLength(*value, maxLength);
    }
    // A UTF-16 unit takes at most three bytes in UTF-8 and two in UTF-16; one
    // unit more than asked for shows where a pair would be cut.
    const QStringConverter::Encoding encoding = Encoding();
    const qint64 bytesPerUnit = encoding == QStringConverter::Utf8 ? 3 : 2;
    const qint64 storedBytes = sqlite3_blob_bytes(blob_);
    const qint64 wanted = std::min(storedBytes, (qint64(maxLength) + 1) * bytesPerUnit);
    QByteArray bytes(wanted, Qt::Uninitialized);
    if (sqlite3_blob_read(blob_, bytes.data(), int(wanted), 0) != SQLITE_OK)
        return std::nullopt;
    // Read whole, the value decodes as a statement reads it; read in part, a
    // character the part ends inside is left out rather than replaced.
    QStringDecoder decoder(encoding,
                           wanted == storedBytes ? QStringConverter::Flag::Stateless : QStringConverter::Flag::Default);
    return LeftWithinLength(decoder.decode(bytes), maxLength);
}

bool StoredValueSize::ReadInPieces(qint64 rowId, qsizetype pieceBytes, const std::function<void(QByteArrayView)>& take)
{
    // A text in UTF-16 reads as UTF-8 only once converted, which SQLite does for a whole value alone.
    if (Encoding() != QStringConverter::Utf8 || !Seek(rowId))
        return false;
    const qint64 storedBytes = sqlite3_blob_bytes(blob_);
    QByteArray piece;
    for (qint64 offset = 0; offset < storedBytes; offset += piece.size()) {
        piece.resize(qsizetype(std::min<qint64>(pieceBytes, storedBytes - offset)));
        if (sqlite3_blob_read(blob_, piece.data(), int(piece.size()), int(offset)) != SQLITE_OK)
            return false;
        take(piece);
    }
    return true;
}

std::optional<QString> StoredValueSize::TextAsRead(qint64 rowId)
{
    // A value that cannot be read is taken as no row, as a failed query reads.
    Result<Statement> value = Statement::Prepare(
        connection_, "SELECT " + column_.toStdString() + " FROM " + table_.toStdString() + " WHERE rowid=?");
    if (!value || !value->Bind(1, rowId) || !value->NextRow().ValueOr(false))
        return std::nullopt;
    return value->Text(0);
}

QStringConverter::Encoding StoredValueSize::Encoding()
{
    if (!encoding_) {
        // An encoding that cannot be read is taken to be UTF-8, the usual one.
        QString name;
        if (Result<Statement> pragma = Statement::Prepare(connection_, "PRAGMA encoding");
            pragma && pragma->NextRow().ValueOr(false))
            name = pragma->Text(0);
        encoding_ = name == QLatin1String("UTF-16le") ? QStringConverter::Utf16LE
            : name == QLatin1String("UTF-16be")       ? QStringConverter::Utf16BE
                                                      : QStringConverter::Utf8;
    }
    return *encoding_;
}

} // namespace tandrel
