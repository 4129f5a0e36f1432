#pragma once

#include "platform/interfaces/StartRequest.h"

#include <optional>

namespace tandrel {

// Answers --help and --version on standard output, before any window or
// display is needed, and gives nothing then: the program has nothing more
// to do. Otherwise what the start asks for: --new-task and --todays-tasks,
// the desktop entry's actions, or the window alone. The program takes no
// other arguments, and ignores any it is given.
std::optional<StartRequest> ReadCommandLine(int argc, char* argv[]);

} // namespace tandrel
