#pragma once

namespace tandrel {

// What a start of the program asks for, from its command line or the
// desktop entry's actions: the window alone, a new task in the editor, or
// the list of today's tasks. A copy that already runs is asked the same.
enum class StartRequest { ShowWindow, NewTask, ShowTodaysTasks };

} // namespace tandrel
