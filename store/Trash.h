#pragma once

#include "store/Result.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <variant>

namespace tandrel {

class TaskStore;

// The trash is what the journal keeps of deleted tasks: every task row that a
// change still made (or set aside) deleted, unless a change still made
// restored it since. Nothing else stores it, so undoing a delete takes a task
// out of the trash, and undoing its restore puts it back.

// One deleted task, as the trash lists it.
struct TrashedTask {
    // The journal step that deleted it; names it in the calls below.
    qint64 step = 0;
    QString title;
    // Its project's name now, or the name last recorded for it when the
    // project is gone too; empty when neither is known.
    QString project;
    // When it was deleted, as creation dates are stored: "yyyy-MM-dd HH:mm:ss".
    QString deletedAt;
    bool hasAttachment = false;
    friend bool operator==(const TrashedTask&, const TrashedTask&) = default;
};

// The deleted tasks, the most recently deleted first.
Result<QList<TrashedTask>> ReadTrash(TaskStore& store);

struct TrashSize {
    qint64 tasks = 0;
    // The bytes of the deleted rows' values as stored, and of the attachment
    // copies no other part of the journal uses: what emptying the trash
    // gives back, short of SQLite's own bookkeeping in each page.
    qint64 bytes = 0;
    friend bool operator==(const TrashSize&, const TrashSize&) = default;
};

Result<TrashSize> MeasureTrash(TaskStore& store);

// The task is back, under its own id when no other task took it meanwhile.
struct RestoredTask {
    qint64 taskId = 0;
    // Its own project was gone, so it went to the default project.
    bool intoDefaultProject = false;
};
// Refused: the project it would go to already holds maxTasksPerProject tasks.
struct ProjectIsFull {
    QString project;
};
// Refused: its project is gone, and there is no default project either.
struct NoProjectToRestoreInto { };
// The step is no longer in the trash: restored, deleted forever or dropped
// with the oldest changes since it was read.
struct NotInTrash { };

using RestoreAnswer = std::variant<RestoredTask, ProjectIsFull, NoProjectToRestoreInto, NotInTrash>;

// Puts the deleted task back into its project, or into the default project
// when its project is gone, as one change named "Restore Task" that Undo
// takes back into the trash.
Result<RestoreAnswer> RestoreTrashedTask(TaskStore& store, qint64 step, qint64 maxTasksPerProject);

// Forgets the deleted task for good, with the attachment copy only it used;
// no undo brings it back. A step that is no longer in the trash is left alone.
Outcome DeleteTrashedTaskForever(TaskStore& store, qint64 step);

// Forgets every deleted task for good, then hands the freed pages back to the
// file system. progress hears the share done, from 0 to 1.
Outcome EmptyTrash(TaskStore& store, const std::function<void(double)>& progress = {});

} // namespace tandrel
