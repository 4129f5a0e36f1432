#pragma once

#include "state/MainWindowContext.h"

#include <QtGlobal>

namespace tandrel {

// Adds an active, unpinned copy of the task with a " Copy" title, in the same
// project and with its attachment, and puts the copy into the editor.
void DuplicateTask(MainWindowContext& context, qint64 taskId);

} // namespace tandrel
