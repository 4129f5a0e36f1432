#pragma once

#include "state/MainWindowContext.h"

#include <QtGlobal>

#include <optional>

namespace tandrel {

// Rebuilds the project selector with the project of projectToSelect chosen
// ("All Projects" for 0 or less, or when it is not found). The list is not refreshed.
void FillProjectSelector(MainWindowContext& context, qint64 projectToSelect);

// A person picked the project at this position of the selector.
void ProjectChosen(MainWindowContext& context, int index);

// The project the selector shows; nothing on its first item, "All Projects",
// even where a project's id is 0.
std::optional<qint64> ShownProject(const MainWindowContext& context);

// Ctrl+O: the next project, wrapping to "All Projects".
void NextProject(MainWindowContext& context);

} // namespace tandrel
