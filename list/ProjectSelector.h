#pragma once

#include "state/MainWindowContext.h"

#include <QtGlobal>

namespace tandrel {

// Rebuilds the project selector with the project of projectToSelect chosen
// ("All Projects" for 0 or less, or when it is not found). The list is not refreshed.
void FillProjectSelector(MainWindowContext& context, qint64 projectToSelect);

// A person picked the project at this position of the selector.
void ProjectChosen(MainWindowContext& context, int index);

// Ctrl+O: the next project, wrapping to "All Projects".
void NextProject(MainWindowContext& context);

} // namespace tandrel
