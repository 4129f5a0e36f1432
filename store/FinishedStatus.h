#pragma once

#include <QStringView>

// The ways the program tells whether a stored status means the task is
// finished. Statuses are free text (other programs write the file too), and
// each command has always read them its own way; these names keep the ways
// apart and in one place.
namespace tandrel {

// "completed" in any letter case, exactly as stored (blanks count).
// The editor's read-only state and the completion date a save sets.
// Copying a task refuses a completed one after trimming the stored status.
bool IsCompletedStatus(QStringView status);

// "active" in any letter case, exactly as stored: a save clears the completion date.
bool IsActiveStatus(QStringView status);

// "completed" or "done" in any letter case, around blanks.
// The list's check mark, the editor's pin button and the status toggle.
bool IsCompletedOrDone(QStringView status);

// "completed", "done" or "finished" in any letter case, around blanks.
// Choosing a status: such a word sets the completion time, and leaving one clears it.
bool IsFinishedWord(QStringView status);

// Any status containing "done" or "complete" in any letter case: the list greys its row.
bool LooksFinished(QStringView status);

} // namespace tandrel
