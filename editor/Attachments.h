#pragma once

#include <QString>
#include <QtGlobal>

namespace tandrel {

class AttachmentLineView;
class Platform;

// What the attachment commands act on: the task in the editor (below 0 for
// none), the database, the editor's attachment line and the desktop.
struct AttachmentCommandContext {
    const QString& databasePath;
    qint64 taskId;
    AttachmentLineView& line;
    Platform& platform;
};

// Asks for a file and stores it in the task, replacing any attached before.
// The task list is the caller's to refresh afterwards, whatever the outcome.
void AttachFile(const AttachmentCommandContext& context);

// Removes the task's attachment; no question is asked.
void DetachFile(const AttachmentCommandContext& context);

// Writes the task's attachment where the person chooses, byte for byte.
void DownloadAttachment(const AttachmentCommandContext& context);

} // namespace tandrel
