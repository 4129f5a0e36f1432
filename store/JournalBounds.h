#pragma once

#include "store/Result.h"

#include <QtGlobal>

namespace tandrel {

class TaskStore;

// How much the journal keeps: the newest changes up to either bound, the
// oldest dropped first. The newest change is always kept, however large.
inline constexpr qint64 MaxJournalEntries = 1000;
inline constexpr qint64 MaxJournalBytes = qint64(1) << 30;

struct JournalBounds {
    qint64 entries = MaxJournalEntries;
    qint64 bytes = MaxJournalBytes;
};

// Drops the oldest entries until the journal fits bounds.
Outcome KeepJournalWithinBounds(TaskStore& store, JournalBounds bounds = {});

// Drops the entries Redo would replay; a new change makes them meaningless.
Outcome DropUndoneEntries(TaskStore& store);

// Drops one entry with its steps and images, and the attachment copies no
// image names any more.
Outcome DropJournalEntry(TaskStore& store, qint64 entry);

// Removes the attachment copies no image names any more.
Outcome DropUnusedAttachmentCopies(TaskStore& store);

} // namespace tandrel
