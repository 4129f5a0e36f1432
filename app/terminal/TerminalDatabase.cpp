/*
 * Helpers that the terminal commands share to open the session's database, read the task or
 * project a command names, and report trouble on the session's standard error. A helper that fails
 * has already written its message, through Refuse or WrongUsage, before it returns nothing. The
 * caller then only turns the empty result into an exit status, as OpenNamedTask does: the id
 * first, then the database, then the task.
 */
#include "app/terminal/TerminalDatabase.h"

#include "list/ProjectList.h"
#include "store/DatabaseFile.h"

#include <QFileInfo>

#include <algorithm>

namespace tandrel {

std::optional<TaskStore> OpenTerminalDatabase(TerminalSession& session)
{
    // A missing file is first made with PrepareDatabase; a file that is there is opened as it is.
    if (!QFileInfo::exists(session.databasePath))
        PrepareDatabase(session.databasePath);
    Result<TaskStore> store = OpenTaskStore(session.databasePath);
    if (!store) {
        Refuse(session, UnopenedDatabaseText(store.Error()));
        return std::nullopt;
    }
    return std::move(*store);
}

ExitStatus Refuse(TerminalSession& session, const QString& text)
{
    session.err << text;
    // Texts that already end in a line break, like NoSuchTaskText's, get no extra one.
    if (!text.endsWith(QLatin1Char('\n')))
        session.err << '\n';
    session.err.flush();
    return ExitStatus::Refused;
}

ExitStatus WrongUsage(TerminalSession& session, const QString& command, const QString& problem)
{
    session.err << "tandrel " << command << ": " << problem << "\n"
                << "Try 'tandrel " << command << " --help'.\n";
    session.err.flush();
    return ExitStatus::WrongUsage;
}

std::optional<qint64> TaskIdFrom(const QString& word)
{
    bool number = false;
    const qint64 id = word.toLongLong(&number);
    // toLongLong takes a leading '+', so "+5" is refused here by hand; "0", "-3" and "abc" are
    // refused too, and "12" gives 12.
    if (!number || id <= 0 || word.startsWith(QLatin1Char('+')))
        return std::nullopt;
    return id;
}

std::optional<qint64> TaskIdArgument(TerminalSession& session, const QString& command,
                                     const CommandArguments& arguments)
{
    // No word and two or more words get the same message.
    if (arguments.words.size() != 1) {
        WrongUsage(session, command, QStringLiteral("give the id of one task"));
        return std::nullopt;
    }
    const std::optional<qint64> id = TaskIdFrom(arguments.words.first());
    // The message is written here; the empty id is still returned, so the caller gets nothing
    // either way.
    if (!id)
        WrongUsage(session, command, QStringLiteral("“%1” is no task id").arg(arguments.words.first()));
    return id;
}

QString NoSuchTaskText(qint64 taskId)
{
    return QStringLiteral("There is no task %1.\n").arg(taskId);
}

std::optional<StoredTask> ReadTask(TerminalSession& session, TaskStore& store, qint64 taskId)
{
    const Result<std::optional<StoredTask>> task = ReadStoredTask(store, taskId);
    if (!task) {
        Refuse(session, RefusedChangeText(QStringLiteral("The Task could not be read.\n"), task.Error()));
        return std::nullopt;
    }
    // A read that worked but found no row names the id; a failed read gives the store's error
    // instead.
    if (!*task)
        Refuse(session, NoSuchTaskText(taskId));
    return *task;
}

std::variant<NamedTask, ExitStatus> OpenNamedTask(TerminalSession& session, const QString& command,
                                                  const CommandArguments& arguments)
{
    const std::optional<qint64> id = TaskIdArgument(session, command, arguments);
    if (!id)
        return ExitStatus::WrongUsage;
    // The id is checked before the database is opened, so a misused command never makes a new
    // database file.
    std::optional<TaskStore> store = OpenTerminalDatabase(session);
    if (!store)
        return ExitStatus::Refused;
    std::optional<StoredTask> task = ReadTask(session, *store, *id);
    if (!task)
        return ExitStatus::Refused;
    // The open store is moved into the result, so the command changes the task through the same
    // store it was read from.
    return NamedTask{*id, std::move(*store), std::move(*task)};
}

std::optional<qint64> ProjectNamed(TerminalSession& session, TaskStore& store, const QString& name)
{
    const Result<QList<ProjectEntry>> projects = ReadProjects(store);
    if (!projects) {
        Refuse(session, RefusedChangeText(QStringLiteral("The projects could not be read.\n"), projects.Error()));
        return std::nullopt;
    }
    const auto named = std::find_if(projects->begin(), projects->end(), [&name](const ProjectEntry& project) {
        // Only the given name is trimmed: "  Home " matches a stored "home" but not a stored "home
        // ". The first match in ReadProjects' order wins.
        return project.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
    });
    if (named == projects->end()) {
        Refuse(session, QStringLiteral("There is no project named “%1”.\n").arg(name));
        return std::nullopt;
    }
    return named->id;
}

} // namespace tandrel
