#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The main window filled from the database as start-up fills it: the details
// counter at nought, the filter values of the current kind, "All Projects"
// chosen and the whole list, with no row selected yet, and the Edit menu
// named after the changes the database's journal can replay, those of an
// earlier run of the program included.
void FillMainWindow(MainWindowContext& context);

// The first row selected and its task in the editor, or the editor hidden
// when the list is empty: how the window stands once it has started.
void SelectFirstTask(MainWindowContext& context);

} // namespace tandrel
