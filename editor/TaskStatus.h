#pragma once

#include "state/MainWindowContext.h"
#include "store/Result.h"

#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

inline const QString StatusNotChangedText = QStringLiteral("The status could not be changed.\n");

// Stores newStatus for the task as the change "Set Status “newStatus”": a
// finished word sets the completion time, even anew, and leaving one clears it.
Outcome StoreStatus(TaskStore& store, qint64 taskId, const QString& newStatus);

// Stores the status selector's word for the task in the editor at once,
// setting, renewing or clearing its completion time.
void ApplyStatus(MainWindowContext& context);

// Ctrl+K on the selected task, which its guard makes sure of: a completed or
// done task becomes Active, any other Completed.
void ToggleStatus(MainWindowContext& context);

} // namespace tandrel
