#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Edit → Undo (Ctrl+Z): the newest change made from the window or the
// scripting interface goes back, in one piece, after the editor's unsaved
// edits are saved or discarded; the task it touched is then listed and
// selected. A change whose rows another program changed since is refused
// with a message that names the row.
void UndoLastChange(MainWindowContext& context);

// Edit → Redo (Ctrl+Shift+Z): the change undone last is made again.
void RedoUndoneChange(MainWindowContext& context);

// Names the Edit menu's items after the changes they would replay ("Undo
// Delete Task"), and disables an item with nothing to replay.
void ShowReplayableChanges(MainWindowContext& context);

// A menu caption with its mnemonic, naming the change: "&Undo Delete Task".
QString ReplayCaption(const QString& verb, const std::optional<QString>& change);

} // namespace tandrel
