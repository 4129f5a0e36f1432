/*
 * Deletes one named task from the terminal. It asks for confirmation on the error stream unless
 * --yes is given. The title is read before deleting, so the final message can still show it.
 */
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/DeleteTasks.h"
#include "editor/EditorTexts.h"

namespace tandrel {

namespace {

// Only y or yes confirms, in any letter case and with surrounding spaces ignored. An empty answer
// means no, matching the [y/N] default.
bool IsYes(const QString& answer)
{
    const QString word = answer.trimmed().toLower();
    return word == QLatin1String("y") || word == QLatin1String("yes");
}

} // namespace

ExitStatus DeleteTaskCommand(const CommandArguments& arguments, TerminalSession& session)
{
    auto opened = OpenNamedTask(session, QStringLiteral("delete"), arguments);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&opened))
        return *status;
    auto& [id, store, task] = std::get<NamedTask>(opened);
    const QString title = EditorTitle(task.task).trimmed();
    if (!arguments.Has("yes")) {
        // The question goes where the person looks for it even when the output goes to a file.
        session.err << "Task " << id << ": " << title << "\n" << DeleteTaskQuestion.trimmed() << " [y/N] ";
        session.err.flush();
        if (!IsYes(session.readAnswer()))
            return Refuse(session, QStringLiteral("Nothing was deleted.\n"));
    }
    // An error and a false result differ: false means no row with that id was found to delete.
    const Result<bool> deleted = DeleteStoredTask(store, id);
    if (!deleted)
        return Refuse(session, RefusedChangeText(TaskNotDeletedText, deleted.Error()));
    if (!*deleted)
        return Refuse(session, NoSuchTaskText(id));
    session.out << "Deleted task " << id << ": " << title << "\n";
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
