#pragma once

#include "state/MainWindowContext.h"
#include "list/BackgroundTaskList.h"

#include <QString>

namespace tandrel {

void FillFilterValues(MainWindowContext& context, FilterKind kind);
void FilterSegmentChosen(MainWindowContext& context, int segment);
void FilterValueChosen(MainWindowContext& context);
void AttachmentsOnlyToggled(MainWindowContext& context);
// The list of the trimmed search text is read in the background, so the
// field takes every typed character at once; show gets what was read, unless
// another fill of the list came after it was asked for.
void SearchTextChanged(ApplicationState& state, BackgroundTaskList& reader, const QString& text,
                       std::function<void(const std::optional<TaskListContent>&)> show);

} // namespace tandrel
