#pragma once

#include "state/MainWindowContext.h"

#include <QString>

namespace tandrel {

void FillFilterValues(MainWindowContext& context, FilterKind kind);
void FilterSegmentChosen(MainWindowContext& context, int segment);
void FilterValueChosen(MainWindowContext& context);
void AttachmentsOnlyToggled(MainWindowContext& context);
// The list of the trimmed search text, read as every fill of the list is:
// in the background, so the field takes every typed character at once.
void SearchTextChanged(MainWindowContext& context, const QString& text);

} // namespace tandrel
