#pragma once

#include "store/Result.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace tandrel {

class TaskStore;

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

// Replaces all four attachment columns of the task in one statement. False
// when no task has the id any more.
Result<bool> StoreAttachment(TaskStore& store, qint64 taskId, const EncodedAttachment& attachment);

// Sets the four attachment columns of the task to NULL. False when no task has the id any more.
Result<bool> ClearAttachment(TaskStore& store, qint64 taskId);

struct StoredAttachment {
    QByteArray base64;
    QString extension;
    QString filename;
};

// Nothing when the database holds no such task.
Result<std::optional<StoredAttachment>> ReadStoredAttachment(TaskStore& store, qint64 taskId);

} // namespace tandrel
