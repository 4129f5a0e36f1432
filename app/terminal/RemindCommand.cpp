/*
 * Hands the remind command to the window program, passing along the session's error stream.
 */
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/WindowProgram.h"

namespace tandrel {

ExitStatus RemindCommand(const CommandArguments&, TerminalSession& session)
{
    return RunWindowProgram({QStringLiteral("remind")}, session.err);
}

} // namespace tandrel
