#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tandrel {

// Why a chosen file was not read, or Read.
enum class FileReadOutcome {
    Read,
    Missing,
    Folder,
    // A device, a FIFO or a socket: reading one could block or never end.
    NotARegularFile,
    Empty,
    TooLarge,
    Unreadable,
    // Its size or time stamp moved while it was read, so the bytes may be half old, half new.
    ChangedWhileRead,
};

struct FileRead {
    FileReadOutcome outcome = FileReadOutcome::Unreadable;
    // The whole file when outcome is Read, else empty.
    QByteArray bytes;
    // The file system's words when a call on the file failed (Missing,
    // Unreadable); empty when the file's type, size or change said no.
    QString reason;
};

// Reads a regular file of 1 to maxSize bytes whole. The type and size are
// checked before the file is opened, and it is opened without blocking, so a
// FIFO or a device slipped in meanwhile is refused rather than waited on; no
// more than maxSize + 1 bytes are ever read.
[[nodiscard]] FileRead ReadWholeRegularFile(const QString& path, qint64 maxSize);

} // namespace tandrel
