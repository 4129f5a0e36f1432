#pragma once

#include "state/MainWindowContext.h"

#include <QString>

namespace tandrel {

// Stores the priority selector's word for the task in the editor at once.
void ApplyPriority(MainWindowContext& context);

// The priority after this one: Critical, High, Medium, Low, then Critical
// again; Critical after any other word.
QString NextPriority(const QString& priority);

// Ctrl+L: the next priority, stored at once, also for a completed task.
void CyclePriority(MainWindowContext& context);

} // namespace tandrel
