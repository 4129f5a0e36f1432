/*
 * Prints every field of one task named on the command line. OpenNamedTask either yields the task
 * or gives the exit status to end with. One more query finds the project's name, then each field
 * goes to standard output on a line of its own, with the details last.
 */
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/EditorTexts.h"
#include "editor/TagTokens.h"
#include "store/DateTexts.h"

namespace tandrel {

ExitStatus ShowTaskCommand(const CommandArguments& arguments, TerminalSession& session)
{
    auto opened = OpenNamedTask(session, QStringLiteral("show"), arguments);
    // When a status comes back in place of the task, the command ends with that status.
    if (const ExitStatus* status = std::get_if<ExitStatus>(&opened))
        return *status;
    auto& [id, store, task] = std::get<NamedTask>(opened);
    const Result<std::optional<Statement>> projectRow
        = store.QueryFirstRow("SELECT name FROM projects WHERE id=?", task.projectId);
    // If the project's name cannot be read, the command refuses and the error is appended to the
    // text.
    if (!projectRow)
        return Refuse(session,
                      RefusedChangeText(QStringLiteral("The projects could not be read.\n"), projectRow.Error()));
    // A project deleted meanwhile leaves its tasks without a name to show.
    const QString project = *projectRow ? (*projectRow)->Text(0) : QString();
    // A due date that is empty, or is the stored no-due-date marker, prints as "none".
    const QString due = task.dueDate.trimmed();

    session.out << "Task " << id << ": " << EditorTitle(task.task).trimmed() << "\n"
                << "Status:    " << task.status << "\n"
                << "Priority:  " << task.priority << "\n"
                << "Due:       " << (due.isEmpty() || due == NoDueDate ? QStringLiteral("none") : due) << "\n"
                << "Project:   " << project << "\n"
                << "Tags:      " << TokensFromStoredTags(task.tags).join(QStringLiteral(", ")) << "\n"
                << "Pinned:    " << (task.pinned == 1 ? "yes" : "no") << "\n"
                << "Created:   " << task.creationDate << "\n"
                << "Link:      " << task.link << "\n"
                << "Attached:  " << task.attachmentFilename << "\n"
                << "Details:\n";
    // The details are printed only when there are any. A line feed is added when they lack one, so
    // the output ends with a line feed.
    if (!task.details.isEmpty())
        session.out << task.details << (task.details.endsWith(QLatin1Char('\n')) ? "" : "\n");
    // The output is flushed before returning.
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
