#include "editor/AttachmentStore.h"

#include "editor/AttachmentTexts.h"
#include "store/TaskStore.h"

#include <QCryptographicHash>

namespace tandrel {

namespace {

template <typename... Values>
AttachmentWrite WriteToTask(const QString& databasePath, std::string_view sql, const Values&... values)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {AttachmentWriteOutcome::NoDatabase, {}};
    if (!store->Execute(sql, values...))
        return {AttachmentWriteOutcome::Refused, store->ErrorText()};
    // A task deleted meanwhile took nothing, which is no success to report.
    if (store->ChangedRows() == 0)
        return {AttachmentWriteOutcome::NoSuchTask, {}};
    return {AttachmentWriteOutcome::Written, {}};
}

} // namespace

EncodedAttachment EncodeAttachment(const QString& filename, const QByteArray& bytes)
{
    return {bytes.toBase64(), filename, AttachmentExtension(filename),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())};
}

AttachmentWrite StoreAttachment(const QString& databasePath, qint64 taskId, const EncodedAttachment& attachment)
{
    return WriteToTask(databasePath,
                       "UPDATE tasks SET attachment_blob=?,attachment_extension=?,attachment_checksum=?,"
                       "attachment_filename=? WHERE id=?",
                       Utf8Text{attachment.base64}, attachment.extension, attachment.checksum, attachment.filename,
                       taskId);
}

AttachmentWrite ClearAttachment(const QString& databasePath, qint64 taskId)
{
    return WriteToTask(databasePath,
                       "UPDATE tasks SET attachment_blob=NULL, attachment_extension=NULL, attachment_filename=NULL, "
                       "attachment_checksum=NULL WHERE id=?",
                       taskId);
}

std::optional<StoredAttachment> ReadStoredAttachment(const QString& databasePath, qint64 taskId)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return std::nullopt;
    Statement query =
        store->Query("SELECT attachment_blob, attachment_extension, attachment_filename FROM tasks WHERE id=?", taskId);
    if (!query.NextRow())
        return std::nullopt;
    return StoredAttachment{query.TextBytes(0), query.Text(1), query.Text(2)};
}

} // namespace tandrel
