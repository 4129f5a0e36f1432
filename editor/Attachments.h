#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// The three attachment commands act on the selected task and do nothing
// without one. Attaching and detaching refresh the task list afterwards,
// whatever the outcome.

// Asks for a file and stores it in the task, replacing any attached before.
void AttachFile(MainWindowContext& context);

// Removes the task's attachment; no question is asked.
void DetachFile(MainWindowContext& context);

// Writes the task's attachment where the person chooses, byte for byte.
void DownloadAttachment(MainWindowContext& context);

} // namespace tandrel
