#include "editor/TogglePin.h"

#include "platform/EditorView.h"
#include "platform/Platform.h"
#include "store/TaskStore.h"

namespace tandrel {

void TogglePin(MainWindowContext& context, qint64 taskId)
{
    auto store = OpenTaskStore(context.state.DatabasePath);
    if (!store)
        return;
    qint64 pinned = 1;
    if (Statement row = store->Query("SELECT pinned FROM tasks WHERE id=?", taskId); row.NextRow() && row.Integer(0) != 0)
        pinned = 0;
    if (pinned == 1) {
        Statement count = store->Query("SELECT COUNT(*) FROM tasks WHERE pinned=1");
        if (count.NextRow() && count.Integer(0) >= MaxPinnedTasks) {
            MessageBoxInFront(context.platform, QStringLiteral("Out of Pins!"),
                              QStringLiteral("Sorry, you can only Pin up to 10 Tasks.\n"), MessageKind::Notice);
            return;
        }
    }
    // The button shows only a change that was stored: not for a read-only
    // file, nor for a task deleted elsewhere.
    if (store->Execute("UPDATE tasks SET pinned=? WHERE id=?", pinned, taskId) && store->ChangedRows() > 0)
        context.editor.SetPinButtonPinned(pinned == 1);
}

} // namespace tandrel
