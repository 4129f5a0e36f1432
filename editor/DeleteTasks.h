#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Deletes the task in the editor once the person confirms.
void DeleteTask(MainWindowContext& context);

// Deletes every task of every project once the person confirms; the projects stay.
void DeleteAllTasks(MainWindowContext& context);

} // namespace tandrel
