#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Keeps the tags field within its limits after every change a person makes.
void LimitTags(MainWindowContext& context);

} // namespace tandrel
