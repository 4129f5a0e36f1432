/*
 * Marks a named task completed from the terminal and prints its title either way. A task already
 * completed or done is reported as finished and succeeds without a write.
 */
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/EditorTexts.h"
#include "editor/TaskStatus.h"
#include "store/FinishedStatus.h"
#include "store/TaskWords.h"

namespace tandrel {

ExitStatus FinishTaskCommand(const CommandArguments& arguments, TerminalSession& session)
{
    auto opened = OpenNamedTask(session, QStringLiteral("done"), arguments);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&opened))
        return *status;
    auto& [id, store, task] = std::get<NamedTask>(opened);
    // The title is taken before any change, so both messages can show it.
    const QString title = EditorTitle(task.task).trimmed();
    // Finishing it again would only move its completion time.
    if (IsCompletedOrDone(task.status)) {
        session.out << "Task " << id << " was finished already: " << title << "\n";
        session.out.flush();
        return ExitStatus::Done;
    }
    // A failed store refuses with the store's error and leaves the status as it was read.
    if (const Outcome stored = StoreStatus(store, id, StatusCompleted); !stored)
        return Refuse(session, RefusedChangeText(StatusNotChangedText, stored.Error()));
    session.out << "Completed task " << id << ": " << title << "\n";
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
