/*
 * Toggles a task's pin in the store and reflects the outcome in the editor. StorePinToggle reads
 * the current pin, checks the pin limit only when pinning, and writes the flip as one journaled
 * change. TogglePin opens the store, runs the toggle, and turns each PinChange into a button
 * state, a notice or nothing.
 */
#include "editor/TogglePin.h"

#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"
#include "store/TaskStore.h"
#include "store/JournaledChange.h"

namespace tandrel {

Result<PinChange> StorePinToggle(TaskStore& store, qint64 taskId)
{
    // A task without a row reads as not pinned, as a task never pinned does.
    const Result<qint64> stored = store.QueryInteger("SELECT pinned FROM tasks WHERE id=?", taskId);
    if (!stored)
        return stored.Error();
    // A nonzero stored value flips to 0 and 0 flips to 1, so the limit check below runs only when
    // pinning, and an unpin is never refused.
    const qint64 pinned = *stored != 0 ? 0 : 1;
    if (pinned == 1) {
        const Result<qint64> count = store.QueryInteger("SELECT COUNT(*) FROM tasks WHERE pinned=1");
        if (!count)
            return count.Error();
        // The count covers every task in the table. With MaxPinnedTasks at 10, ten pinned tasks
        // refuse an eleventh.
        if (*count >= MaxPinnedTasks)
            return PinChange::OutOfPins;
    }
    return Journaled(store, pinned == 1 ? QStringLiteral("Pin Task") : QStringLiteral("Unpin Task"),
                     [&] { return store.ChangeRow("UPDATE tasks SET pinned=? WHERE id=?", pinned, taskId); })
        .Map([pinned](bool changed) {
            // A false from ChangeRow means no row was updated, which is reported as TaskGone
            // rather than as an error.
            if (!changed)
                return PinChange::TaskGone;
            return pinned == 1 ? PinChange::Pinned : PinChange::Unpinned;
        });
}

void TogglePin(MainWindowContext& context, qint64 taskId)
{
    const Result<PinChange> change
        = context.store.Open().AndThen([taskId](TaskStore& store) { return StorePinToggle(store, taskId); });
    // A failure to open the store and a failure of the toggle share one message built on
    // PinNotChangedText.
    if (!change) {
        ShowError(context.platform, RefusedChangeText(PinNotChangedText, change.Error()));
        return;
    }
    // The button shows only a change that was stored, not one for a task deleted elsewhere.
    switch (*change) {
    case PinChange::Pinned:
    case PinChange::Unpinned:
        context.editor.SetPinButtonPinned(*change == PinChange::Pinned);
        break;
    case PinChange::OutOfPins:
        MessageBoxInFront(context.platform, OutOfPinsTitle, OutOfPinsText, MessageKind::Notice);
        break;
    case PinChange::TaskGone:
        break;
    }
}

} // namespace tandrel
