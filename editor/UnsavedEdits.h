#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// Takes what the editor shows now as its task's stored fields: after a load
// and after a save.
void RememberFieldsAsLoaded(MainWindowContext& context);

// Whether the person changed a field a save stores since the task was loaded
// or saved: typed text, a picked day, a changed tag. Compared with what the
// fields themselves showed, so a value they cannot show whole (a title past
// its length, a marker, tags past their limit) is no edit. A read-only
// editor, or none, has nothing to save; the calendar box only asks for a file
// at the next save.
bool HasUnsavedEdits(const MainWindowContext& context);

// Before the editor leaves its task (another row, a new task, another project,
// quitting): with unsaved edits, asks "Save changes to “<title>”?". Save stores
// them, Discard puts the stored task back into the editor; either lets the
// caller go on. Cancel, or a save the database refused, keeps the editor as it
// is, and the caller stays.
bool MayLeaveTask(MainWindowContext& context);

} // namespace tandrel
