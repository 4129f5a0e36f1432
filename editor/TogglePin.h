#pragma once

#include "state/MainWindowContext.h"
#include "store/Result.h"

#include <QString>
#include <QtGlobal>

namespace tandrel {

class TaskStore;

inline constexpr int MaxPinnedTasks = 10;

inline const QString OutOfPinsTitle = QStringLiteral("Out of Pins!");
inline const QString OutOfPinsText = QStringLiteral("Sorry, you can only Pin up to 10 Tasks.\n");
inline const QString PinNotChangedText = QStringLiteral("The Task's pin could not be changed.\n");

// What a toggle of a task's pin came to.
enum class PinChange { Pinned, Unpinned, OutOfPins, TaskGone };

// Unpins a pinned task and pins any other, as the change "Pin Task" or
// "Unpin Task"; a pin is refused once MaxPinnedTasks tasks are pinned.
Result<PinChange> StorePinToggle(TaskStore& store, qint64 taskId);

// Pins an unpinned task and unpins a pinned one; a pin is refused once ten
// tasks of the whole database are pinned. The list is left to the caller.
void TogglePin(MainWindowContext& context, qint64 taskId);

} // namespace tandrel
