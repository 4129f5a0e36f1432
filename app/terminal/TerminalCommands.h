#pragma once

#include "app/terminal/TerminalArguments.h"
#include "app/terminal/TerminalSession.h"

namespace tandrel {

// The commands of the command line, each given its arguments after its name,
// already read by the rules of its row in the command table.
ExitStatus AddTaskCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus ListTasksCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus ShowTaskCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus FinishTaskCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus EditTaskCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus DeleteTaskCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus ExportTasksCommand(const CommandArguments& arguments, TerminalSession& session);
ExitStatus BackupDatabaseCommand(const CommandArguments& arguments, TerminalSession& session);
// The reminder speaks to the desktop's notification service, which only the
// window program links, so the window program sends it, without a window.
ExitStatus RemindCommand(const CommandArguments& arguments, TerminalSession& session);

} // namespace tandrel
