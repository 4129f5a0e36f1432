#pragma once

#include "editor/AttachmentFile.h"

#include <QString>
#include <QtGlobal>

namespace tandrel {

inline constexpr qint64 MaxAttachmentSize = 5120000;

// The text after the file name's last dot; empty when there is no dot, when
// the dot is the name's first character, or when a space follows it.
QString AttachmentExtension(const QString& filename);

// "name (n KB)", n the size in whole KiB.
QString AttachedFileLine(const QString& filename, qint64 size);

// The name the save dialog offers: the stored name, or "Attachment." and the extension.
QString DownloadDefaultName(const QString& filename, const QString& extension);

// The error message for a file that was not read; empty for FileReadOutcome::Read.
QString FileReadMessage(FileReadOutcome outcome);

} // namespace tandrel
