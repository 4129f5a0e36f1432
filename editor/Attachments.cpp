/*
 * Attaches a chosen file to the selected task, removes the attachment, or writes the stored
 * attachment out to a chosen path. Attaching and detaching run private helpers that open the
 * store, make the write, then update the editor's attachment line and show success. The public
 * wrappers refresh the task list even when a helper returned early. Store and file failures reach
 * the person as error boxes, and a negative selected task id skips the work.
 */
#include "editor/Attachments.h"

#include "editor/AttachmentFile.h"
#include "editor/AttachmentStore.h"
#include "editor/AttachmentTexts.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"
#include "store/WholeFile.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace tandrel {

namespace {

// Shared by the open and save dialogs so that any file can be chosen.
const QString AnyFileFilter = QStringLiteral("All Files|*.*");

void ShowSuccess(Alerts& alerts, const QString& message)
{
    MessageBoxInFront(alerts, QStringLiteral("Success!"), message, MessageKind::Notice);
}

// True when the task took the write; a database that refused it, or could not
// be opened for it, has been reported.
bool WriteTook(Alerts& alerts, const Result<bool>& written)
{
    if (!written)
        ShowError(alerts, RefusedChangeText(QStringLiteral("Database update failed: "), written.Error()));
    // A Result holding false counts as not taken but shows no error box; only a failed Result is
    // reported.
    return written.ValueOr(false);
}

void AttachChosenFile(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    // A negative id means no task is selected.
    if (taskId < 0)
        return;
    Platform& platform = context.platform;
    const QString path = platform.ChooseFileToOpen(QStringLiteral("Select File"), AnyFileFilter);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;

    // Reading is capped at MaxAttachmentSize, and any outcome but Read is reported through
    // FileReadMessage.
    const FileRead file = ReadWholeRegularFile(path, MaxAttachmentSize);
    if (file.outcome != FileReadOutcome::Read) {
        ShowError(platform, FileReadMessage(file.outcome));
        return;
    }
    // Only the name, without its folder, is stored and shown.
    const QString filename = QFileInfo(path).fileName();
    // When opening the store fails, the lambda is skipped and the open error flows into WriteTook.
    const Result<bool> stored = context.store.Open().AndThen(
        [&](TaskStore& store) { return StoreAttachment(store, taskId, EncodeAttachment(filename, file.bytes)); });
    if (!WriteTook(platform, stored))
        return;
    // The editor changes only after the write took, so it never shows an attachment the database
    // lacks.
    context.editor.SetAttachmentLine(AttachedFileLine(filename, file.bytes.size()), true);
    ShowSuccess(platform, QStringLiteral("The file was successfully attached.\n"));
}

void DetachStoredFile(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId < 0)
        return;
    // An open that fails skips ClearAttachment, and WriteTook reports why.
    const Result<bool> cleared
        = context.store.Open().AndThen([taskId](TaskStore& store) { return ClearAttachment(store, taskId); });
    if (!WriteTook(context.platform, cleared))
        return;
    context.editor.SetAttachmentLine(QStringLiteral("No file attached"), false);
    ShowSuccess(context.platform, QStringLiteral("The file attachment was removed.\n"));
}

} // namespace

void AttachFile(MainWindowContext& context)
{
    // The list is refreshed even when attaching returned early or failed.
    AttachChosenFile(context);
    RefreshTaskList(context);
}

void DetachFile(MainWindowContext& context)
{
    DetachStoredFile(context);
    RefreshTaskList(context);
}

void DownloadAttachment(MainWindowContext& context)
{
    if (context.state.SelectedTaskId < 0)
        return;
    Platform& platform = context.platform;
    Result<std::optional<StoredAttachment>> read = context.store.Open().AndThen(
        [taskId = context.state.SelectedTaskId](TaskStore& store) { return ReadStoredAttachment(store, taskId); });
    // Covers a failure either to open the store or to read the row.
    if (!read) {
        ShowError(platform, RefusedChangeText(QStringLiteral("The attachment could not be read.\n"), read.Error()));
        return;
    }
    // A reference, so that std::exchange below moves the Base64 text out of the result.
    std::optional<StoredAttachment>& stored = *read;
    // With no attachment row or an empty text, nothing is shown and nothing is written.
    if (!stored || stored->base64.isEmpty())
        return;

    // Strict decoding: a text that is not Base64 would otherwise turn into bytes the file never held.
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(std::exchange(stored->base64, QByteArray()),
                                         QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // An empty decode is also refused, so an empty file is never written.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty()) {
        ShowError(platform, QStringLiteral("Failed to decode file attachment data.\n"));
        return;
    }

    // The dialog's default name comes from the stored filename and extension.
    const QString path = platform.ChooseFileToSave(
        QStringLiteral("Save Attachment As"), DownloadDefaultName(stored->filename, stored->extension), AnyFileFilter);
    if (path.isEmpty())
        return;
    if (const Outcome saved = WriteFileWhole(path, decoded.decoded); !saved) {
        ShowError(platform, QStringLiteral("The file could not be saved to: ") + path + QStringLiteral("\n"));
        return;
    }
    ShowSuccess(platform, QStringLiteral("File was saved to: ") + path + QStringLiteral("\n"));
}

} // namespace tandrel
