#pragma once

#include "store/Result.h"

#include <QString>

#include <array>
#include <string_view>

namespace tandrel {

class TaskStore;

// The record of the program's own changes, which undo and redo replay and the
// trash reads. It lives in tables of its own beside the tasks and projects,
// and the tables it records are left exactly as they are: the recording is
// done by triggers that exist only on the program's own connections, so
// another program's writes are never recorded, only noticed.
//
// One entry per change a person made (a save, a delete, a move), in the
// order they were made; each entry holds steps, one per row it wrote, with
// the row's image before and after, every column as it was stored. An
// attachment's text is kept once however many images hold it.
namespace journal {

// Where an entry stands.
enum class EntryState : qint64 {
    // Its changes are in the tables; Undo takes the newest of these.
    Made = 0,
    // Undone; Redo takes the oldest of these. A new change drops them all.
    Undone = 1,
    // Made, but its rows changed outside the program since, so it can no
    // longer be undone. Kept for what it holds: deleted tasks stay in the trash.
    SetAside = 2,
};

// The columns of a task, without the attachment's text, which images name by
// the id of its copy in the attachment table.
inline constexpr std::array<std::string_view, 18> TaskColumns = {
    "id",
    "project_id",
    "task",
    "category",
    "status",
    "details",
    "notes",
    "link",
    "attachment_filename",
    "attachment_extension",
    "attachment_checksum",
    "priority",
    "creation_date",
    "due_date",
    "completion_date",
    "add_to_calendar",
    "tags",
    "pinned",
};
inline constexpr std::string_view AttachmentColumn = "attachment_blob";

inline constexpr std::array<std::string_view, 2> ProjectColumns = {"id", "name"};

// Which of a step's two images a statement reads.
enum class Image { Before, After };

// "b_" or "a_": the prefix of an image's columns.
std::string_view ImagePrefix(Image image);

} // namespace journal

// Makes the journal's tables where the file lacks them: all that reading or
// replaying the journal needs. Cheap once they stand.
Outcome PrepareJournalTables(TaskStore& store);

// The journal's tables, and this connection's triggers that record its
// changes: what a connection that writes needs. Cheap once done on a connection.
Outcome PrepareJournal(TaskStore& store);

} // namespace tandrel
