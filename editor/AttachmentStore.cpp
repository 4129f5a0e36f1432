#include "editor/AttachmentStore.h"

#include "editor/AttachmentTexts.h"
#include "store/TaskStore.h"

#include <QCryptographicHash>

namespace tandrel {

EncodedAttachment EncodeAttachment(const QString& filename, const QByteArray& bytes)
{
    return {bytes.toBase64(), filename, AttachmentExtension(filename),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())};
}

Result<bool> StoreAttachment(const QString& databasePath, qint64 taskId, const EncodedAttachment& attachment)
{
    return ChangeRowOn(databasePath,
                       "UPDATE tasks SET attachment_blob=?,attachment_extension=?,attachment_checksum=?,"
                       "attachment_filename=? WHERE id=?",
                       Utf8Text{attachment.base64}, attachment.extension, attachment.checksum, attachment.filename,
                       taskId);
}

Result<bool> ClearAttachment(const QString& databasePath, qint64 taskId)
{
    return ChangeRowOn(databasePath,
                       "UPDATE tasks SET attachment_blob=NULL, attachment_extension=NULL, attachment_filename=NULL, "
                       "attachment_checksum=NULL WHERE id=?",
                       taskId);
}

Result<std::optional<StoredAttachment>> ReadStoredAttachment(const QString& databasePath, qint64 taskId)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    const Result<std::optional<Statement>> row = store->QueryFirstRow(
        "SELECT attachment_blob, attachment_extension, attachment_filename FROM tasks WHERE id=?", taskId);
    if (!row)
        return row.Error();
    if (!*row)
        return std::optional<StoredAttachment>();
    const Statement& query = **row;
    return std::optional<StoredAttachment>(StoredAttachment{query.Utf8(0).toByteArray(), query.Text(1), query.Text(2)});
}

} // namespace tandrel
