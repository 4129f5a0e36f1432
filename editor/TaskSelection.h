#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The task list's selection changed: the selected task goes into the editor,
// or the editor is hidden when no row is selected.
void RowClicked(MainWindowContext& context);

// Ctrl+Shift+Up and Ctrl+Shift+Down.
void SelectFirstRow(MainWindowContext& context);
void SelectLastRow(MainWindowContext& context);

} // namespace tandrel
