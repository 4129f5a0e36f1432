/*
 * Turns a file's bytes into the form a task stores, and writes, clears or reads a task's four
 * attachment columns. Each write runs as one UPDATE through ChangeRow inside Journaled, under a
 * named label. A read fetches the first matching row and maps it to an optional.
 */
#include "editor/AttachmentStore.h"

#include "editor/AttachmentTexts.h"
#include "store/TaskStore.h"
#include "store/JournaledChange.h"

#include <QCryptographicHash>

namespace tandrel {

EncodedAttachment EncodeAttachment(const QString& filename, const QByteArray& bytes)
{
    // The extension comes from the name, not the bytes, and the checksum covers the raw bytes, not
    // the Base64 text.
    return {bytes.toBase64(), filename, AttachmentExtension(filename),
            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex())};
}

Result<bool> StoreAttachment(TaskStore& store, qint64 taskId, const EncodedAttachment& attachment)
{
    return Journaled(store, QStringLiteral("Attach File"), [&] {
        // The bound values follow the order of the columns in the statement, with the task id
        // last; the Base64 text is bound wrapped in Utf8Text.
        return store.ChangeRow("UPDATE tasks SET attachment_blob=?,attachment_extension=?,attachment_checksum=?,"
                               "attachment_filename=? WHERE id=?",
                               Utf8Text{attachment.base64}, attachment.extension, attachment.checksum,
                               attachment.filename, taskId);
    });
}

Result<bool> ClearAttachment(TaskStore& store, qint64 taskId)
{
    return Journaled(store, QStringLiteral("Detach File"), [&] {
        return store.ChangeRow(
            "UPDATE tasks SET attachment_blob=NULL, attachment_extension=NULL, attachment_filename=NULL, "
            "attachment_checksum=NULL WHERE id=?",
            taskId);
    });
}

Result<std::optional<StoredAttachment>> ReadStoredAttachment(TaskStore& store, qint64 taskId)
{
    return store
        .QueryFirstRow("SELECT attachment_blob, attachment_extension, attachment_filename FROM tasks WHERE id=?",
                       taskId)
        .Map([](const std::optional<Statement>& row) {
            // No row means no task has the id. A task whose attachment columns are NULL still has
            // a row, so it gives a StoredAttachment rather than nothing.
            if (!row)
                return std::optional<StoredAttachment>();
            return std::optional<StoredAttachment>(
                StoredAttachment{row->Utf8(0).toByteArray(), row->Text(1), row->Text(2)});
        });
}

} // namespace tandrel
