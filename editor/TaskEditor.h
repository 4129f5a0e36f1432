#pragma once

#include "state/MainWindowContext.h"

#include <QtGlobal>

namespace tandrel {

void ShowEditor(MainWindowContext& context, bool visible);

// No task is selected: the editor is hidden and nothing can be deleted.
void ClearSelection(MainWindowContext& context);

// Fills the editor from the stored task and makes it the selected one. A
// task that cannot be read is reported and leaves nothing selected and the
// editor hidden, so no later save, status or attachment can write what the
// editor still shows into it; false then. A task deleted meanwhile leaves
// the editor's contents as they are.
bool LoadTaskIntoEditor(MainWindowContext& context, qint64 taskId);

// Writes the editor back over the selected task, then refreshes the list.
// False when there was nothing to save or the database refused it.
bool SaveTask(MainWindowContext& context);

// Keeps the details within their limit and the counter beside them current.
void DetailsChanged(MainWindowContext& context);

// Alt+D: puts today into the picker; a later save stores it.
void SetDueToday(MainWindowContext& context);

} // namespace tandrel
