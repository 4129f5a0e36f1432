#pragma once

#include "state/MainWindowContext.h"
#include "store/Trash.h"

#include <QString>

namespace tandrel {

// The line under the trash's table: how many deleted tasks it holds and the
// space they take, in the units of the person's language.
QString TrashSummaryText(const TrashSize& size);

// The "Trash" window: lists the deleted tasks, restores them, deletes them
// forever or empties the trash, as often as asked, and returns once it is
// closed, with the main window active again. A restored task is selected in
// the main window's list when the list shows it.
void ShowTrash(MainWindowContext& context);

} // namespace tandrel
