#pragma once

#include "platform/interfaces/WindowView.h"

namespace tandrel {

// The task list's background for the desktop's appearance.
Rgb ListBackground(bool darkAppearance, bool reduceTransparency);

} // namespace tandrel
