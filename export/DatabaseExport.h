#pragma once

#include "state/ApplicationState.h"

namespace tandrel {

class Platform;

// "Export the Tasks Database...": a checked copy of the database file at a
// path the person chooses, made while the window keeps drawing.
void ExportDatabase(const ApplicationState& state, Platform& platform);

} // namespace tandrel
