#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The "Move Task" dialog for the selected task: moves it to the chosen
// project as often as asked, and returns once it is closed, with the main
// window active again. Only a notice when no task is selected.
void MoveTaskToProject(MainWindowContext& context);

} // namespace tandrel
