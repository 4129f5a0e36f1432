#include "editor/TogglePin.h"

#include "platform/EditorView.h"
#include "platform/Platform.h"
#include "store/TaskStore.h"

namespace tandrel {

namespace {

// What a click on the pin button came to.
enum class PinChange { Pinned, Unpinned, OutOfPins, TaskGone };

Result<PinChange> StorePinToggle(const QString& databasePath, qint64 taskId)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return store.Error();
    // A task without a row reads as not pinned, as a task never pinned does.
    const Result<qint64> stored = store->QueryInteger("SELECT pinned FROM tasks WHERE id=?", taskId);
    if (!stored)
        return stored.Error();
    const qint64 pinned = *stored != 0 ? 0 : 1;
    if (pinned == 1) {
        const Result<qint64> count = store->QueryInteger("SELECT COUNT(*) FROM tasks WHERE pinned=1");
        if (!count)
            return count.Error();
        if (*count >= MaxPinnedTasks)
            return PinChange::OutOfPins;
    }
    if (Outcome updated = store->Execute("UPDATE tasks SET pinned=? WHERE id=?", pinned, taskId); !updated)
        return updated.Error();
    if (store->ChangedRows() == 0)
        return PinChange::TaskGone;
    return pinned == 1 ? PinChange::Pinned : PinChange::Unpinned;
}

} // namespace

void TogglePin(MainWindowContext& context, qint64 taskId)
{
    const Result<PinChange> change = StorePinToggle(context.state.DatabasePath, taskId);
    if (!change) {
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The Task's pin could not be changed.\n"), change.Error()));
        return;
    }
    // The button shows only a change that was stored, not one for a task deleted elsewhere.
    switch (*change) {
    case PinChange::Pinned:
    case PinChange::Unpinned:
        context.editor.SetPinButtonPinned(*change == PinChange::Pinned);
        break;
    case PinChange::OutOfPins:
        MessageBoxInFront(context.platform, QStringLiteral("Out of Pins!"),
                          QStringLiteral("Sorry, you can only Pin up to 10 Tasks.\n"), MessageKind::Notice);
        break;
    case PinChange::TaskGone:
        break;
    }
}

} // namespace tandrel
