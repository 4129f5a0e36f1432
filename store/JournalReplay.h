#pragma once

#include "store/Result.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace tandrel {

class TaskStore;

enum class ReplayDirection { Undo, Redo };

// The change a replay applied, and a task it left in the tables for the
// window to show, 0 when it left none (the undo of a new task).
struct ReplayedChange {
    QString name;
    qint64 taskId = 0;
};

// A replay refused because a row it would write was changed outside the
// program since: nothing of it was applied.
struct RefusedReplay {
    QString name;
    // "the task “Buy milk”" or "the project “Home”".
    QString changedRow;
};

struct NothingToReplay { };

using ReplayAnswer = std::variant<NothingToReplay, ReplayedChange, RefusedReplay>;

// Undoes the newest change still made, or redoes the change undone last, in
// one transaction: every row it wrote goes back to its image before (or
// forward to its image after), and only while each row still equals what the
// change left (or found). A refused undo sets its change aside, so the next
// undo goes on with the change before it; a refused redo is forgotten.
// progress hears the share done, from 0 to 1, as the rows are written.
Result<ReplayAnswer> ReplayChange(TaskStore& store, ReplayDirection direction,
                                  const std::function<void(double)>& progress = {});

// The names of the changes Undo and Redo would replay now.
struct ReplayableChanges {
    std::optional<QString> undo;
    std::optional<QString> redo;
};
Result<ReplayableChanges> ReadReplayableChanges(TaskStore& store);

} // namespace tandrel
