#pragma once

#include "state/MainWindowContext.h"

#include <QtGlobal>

namespace tandrel {

// True when a task may be added to the project; otherwise tells the person
// the project is full. "All Projects" (0) is never full.
bool CheckProjectTaskLimit(MainWindowContext& context, qint64 projectId);

// Adds "New Task n" to the current project, or to the default project under
// "All Projects", and puts it into the editor.
void NewTask(MainWindowContext& context);

} // namespace tandrel
