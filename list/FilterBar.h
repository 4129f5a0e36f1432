#pragma once

#include "state/MainWindowContext.h"

#include <QString>

namespace tandrel {

void FillFilterValues(MainWindowContext& context, int filterKind);
void FilterSegmentChosen(MainWindowContext& context, int segment);
void FilterValueChosen(MainWindowContext& context);
void AttachmentsOnlyToggled(MainWindowContext& context);
void SearchTextChanged(MainWindowContext& context, const QString& text);

} // namespace tandrel
