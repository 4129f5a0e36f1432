#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Whether a save would store anything other than what the selected task
// holds now: typed text, a picked day, a changed tag. A read-only
// editor, or none, has nothing to save. The calendar box is left out: it asks
// for a file at the next save and is no stored field. Nor is there anything
// to save when the task cannot be read or is gone.
bool HasUnsavedEdits(const MainWindowContext& context);

// Before the editor leaves its task (another row, a new task, another project,
// quitting): with unsaved edits, asks "Save changes to “<title>”?". Save stores
// them, Discard puts the stored task back into the editor; either lets the
// caller go on. Cancel, or a save the database refused, keeps the editor as it
// is, and the caller stays.
bool MayLeaveTask(MainWindowContext& context);

} // namespace tandrel
