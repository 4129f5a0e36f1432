#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

// A file as a task stores it.
struct EncodedAttachment {
    // Standard Base64 with "=" padding, on one line.
    QByteArray base64;
    QString filename;
    QString extension;
    // MD5 of the file's bytes as 32 lower-case hexadecimal digits.
    QString checksum;
};

EncodedAttachment EncodeAttachment(const QString& filename, const QByteArray& bytes);

enum class AttachmentWriteOutcome { Written, NoDatabase, NoSuchTask, Refused };

struct AttachmentWrite {
    AttachmentWriteOutcome outcome = AttachmentWriteOutcome::NoDatabase;
    // SQLite's words when the database refused the write.
    QString errorText;
};

// Replaces all four attachment columns of the task in one statement.
[[nodiscard]] AttachmentWrite StoreAttachment(const QString& databasePath, qint64 taskId,
                                              const EncodedAttachment& attachment);

// Sets the four attachment columns of the task to NULL.
[[nodiscard]] AttachmentWrite ClearAttachment(const QString& databasePath, qint64 taskId);

struct StoredAttachment {
    QByteArray base64;
    QString extension;
    QString filename;
};

// Nothing when the database cannot be opened or holds no such task.
std::optional<StoredAttachment> ReadStoredAttachment(const QString& databasePath, qint64 taskId);

} // namespace tandrel
