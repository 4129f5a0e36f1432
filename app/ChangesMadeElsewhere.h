#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Another program changed the database: the projects, the list (today's
// view stays on when it is), its count and the badge are read anew, and the
// task in the editor stays selected. The editor is filled again from the
// stored task unless it holds unsaved edits, which are never overwritten; a
// task deleted elsewhere leaves the editor hidden, or, with unsaved edits,
// showing them.
void ShowChangesMadeElsewhere(MainWindowContext& context);

} // namespace tandrel
