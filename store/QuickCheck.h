#pragma once

#include <QString>

#include <optional>

namespace tandrel {

class TaskStore;

// Nothing when SQLite's quick check finds the database sound; otherwise what
// it found, one problem a line, or SQLite's reason when the check could not
// run at all (a file that is no database).
std::optional<QString> QuickCheckProblem(TaskStore& store);

} // namespace tandrel
