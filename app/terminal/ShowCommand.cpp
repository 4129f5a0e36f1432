#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/EditorTexts.h"
#include "editor/TagTokens.h"
#include "store/DateTexts.h"

namespace tandrel {

ExitStatus ShowTaskCommand(const CommandArguments& arguments, TerminalSession& session)
{
    const std::optional<qint64> id = TaskIdArgument(session, QStringLiteral("show"), arguments);
    if (!id)
        return ExitStatus::WrongUsage;
    std::optional<TaskStore> store = OpenTerminalDatabase(session);
    if (!store)
        return ExitStatus::Refused;
    const std::optional<StoredTask> task = ReadTask(session, *store, *id);
    if (!task)
        return ExitStatus::Refused;
    // A project deleted meanwhile leaves its tasks without a name to show.
    const QString project = store->QueryFirstRow("SELECT name FROM projects WHERE id=?", task->projectId)
                                .Map([](const std::optional<Statement>& row) { return row ? row->Text(0) : QString(); })
                                .ValueOr(QString());
    const QString due = task->dueDate.trimmed();

    session.out << "Task " << *id << ": " << EditorTitle(task->task).trimmed() << "\n"
                << "Status:    " << task->status << "\n"
                << "Priority:  " << task->priority << "\n"
                << "Due:       " << (due.isEmpty() || due == NoDueDate ? QStringLiteral("none") : due) << "\n"
                << "Project:   " << project << "\n"
                << "Tags:      " << TokensFromStoredTags(task->tags).join(QStringLiteral(", ")) << "\n"
                << "Pinned:    " << (task->pinned == 1 ? "yes" : "no") << "\n"
                << "Created:   " << task->creationDate << "\n"
                << "Link:      " << task->link << "\n"
                << "Attached:  " << task->attachmentFilename << "\n"
                << "Details:\n";
    if (!task->details.isEmpty())
        session.out << task->details << (task->details.endsWith(QLatin1Char('\n')) ? "" : "\n");
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
