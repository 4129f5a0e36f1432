/*
 * Builds the texts the user sees about attachments: the extension taken from a name, the line
 * shown for an attached file, the default name for saving, and the message for each outcome of
 * ReadWholeRegularFile.
 */
#include "editor/AttachmentTexts.h"

namespace tandrel {

QString AttachmentExtension(const QString& filename)
{
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    // dot <= 0 covers both a name with no dot (-1) and a leading dot, so ".bashrc" has no
    // extension while "notes.txt" gives "txt".
    if (dot <= 0)
        return {};
    const QString extension = filename.mid(dot + 1);
    return extension.contains(QLatin1Char(' ')) ? QString() : extension;
}

QString AttachedFileLine(const QString& filename, qint64 size)
{
    // Integer division rounds down: 1536 bytes shows as "1 KB", and any file under 1024 bytes
    // shows as "0 KB".
    return filename + QStringLiteral(" (") + QString::number(size / 1024) + QStringLiteral(" KB)");
}

QString DownloadDefaultName(const QString& filename, const QString& extension)
{
    return filename.isEmpty() ? QStringLiteral("Attachment.") + extension : filename;
}

QString FileReadMessage(FileReadOutcome outcome)
{
    switch (outcome) {
    case FileReadOutcome::Read:
        return {};
    case FileReadOutcome::TooLarge:
        // The limit is stated by its first digit: 5,120,000 bytes is "5 MB".
        return QStringLiteral("The attachment is too large (a max of ") + QString::number(MaxAttachmentSize).left(1)
            + QStringLiteral(" MB is allowed).\n");
    case FileReadOutcome::Missing:
        return QStringLiteral("The file could not be found.\n");
    case FileReadOutcome::Folder:
        return QStringLiteral("A folder cannot be attached. Please choose a file.\n");
    case FileReadOutcome::NotARegularFile:
        return QStringLiteral("Only a regular file can be attached, not a device, pipe or socket.\n");
    case FileReadOutcome::Empty:
        return QStringLiteral("The file is empty, so there is nothing to attach.\n");
    case FileReadOutcome::Unreadable:
        return QStringLiteral("The file could not be read.\n");
    case FileReadOutcome::ChangedWhileRead:
        return QStringLiteral("The file changed while it was being read. Please try again.\n");
    }
    // Reached only when outcome holds a value outside the listed enumerators, since every listed
    // case returns.
    return {};
}

} // namespace tandrel
