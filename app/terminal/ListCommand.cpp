/*
 * Lists tasks in the terminal for one view, optionally narrowed to a project and a search text. It
 * prints them as indented JSON or as a table fitted to the session width. With no view option the
 * unfinished tasks are listed; two or more view options are wrong usage.
 */
#include "app/terminal/ListedTasks.h"
#include "app/terminal/TaskTable.h"
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "store/DateTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <utility>

namespace tandrel {

namespace {

QByteArray TasksAsJson(const QList<ListedTask>& tasks)
{
    QJsonArray array;
    for (const ListedTask& task : tasks) {
        array.append(QJsonObject{
            {QStringLiteral("id"), task.id},
            {QStringLiteral("title"), task.title},
            {QStringLiteral("status"), task.status},
            {QStringLiteral("priority"), task.priority},
            {QStringLiteral("due"), task.due.isEmpty() ? QJsonValue() : QJsonValue(task.due)},
            {QStringLiteral("project"), task.project},
            {QStringLiteral("tags"), QJsonArray::fromStringList(task.tags)},
            {QStringLiteral("pinned"), task.pinned},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QList<TaskTableRow> TableRows(const QList<ListedTask>& tasks, const QDate& today)
{
    const QString todayText = DateText(today);
    QList<TaskTableRow> rows;
    rows.reserve(tasks.size());
    for (const ListedTask& task : tasks)
        rows.append({task.id, task.due, task.priority, task.project, task.title, task.finished,
                     !task.due.isEmpty() && task.due < todayText});
    return rows;
}

} // namespace

ExitStatus ListTasksCommand(const CommandArguments& arguments, TerminalSession& session)
{
    constexpr std::array<std::pair<const char*, ListedView>, 4> Views = {{
        {"today", ListedView::Today},
        {"due", ListedView::Due},
        {"done", ListedView::Finished},
        {"all", ListedView::All},
    }};
    ListedView view = ListedView::Unfinished;
    // Counts the view options so that more than one can be refused; otherwise the last one matched
    // would win.
    int chosen = 0;
    for (const auto& [option, listed] : Views) {
        if (arguments.Has(option)) {
            view = listed;
            ++chosen;
        }
    }
    if (chosen > 1)
        return WrongUsage(session, QStringLiteral("list"),
                          QStringLiteral("choose one of --today, --due, --done, --all"));
    // The list takes no words, and the first stray word is named in the message.
    if (!arguments.words.isEmpty())
        return WrongUsage(session, QStringLiteral("list"),
                          QStringLiteral("unexpected %1").arg(arguments.words.first()));

    std::optional<TaskStore> store = OpenTerminalDatabase(session);
    if (!store)
        return ExitStatus::Refused;
    std::optional<qint64> projectId;
    if (arguments.Has("project")) {
        projectId = ProjectNamed(session, *store, arguments.Value("project"));
        if (!projectId)
            return ExitStatus::Refused;
    }
    const Result<QList<ListedTask>> tasks = ReadListedTasks(*store, view, projectId, arguments.Value("search"));
    if (!tasks)
        return Refuse(session, RefusedChangeText(QStringLiteral("The tasks could not be read.\n"), tasks.Error()));

    // JSON ignores the width and colour settings; only the table uses them.
    if (arguments.Has("json"))
        session.out << TasksAsJson(*tasks);
    else
        session.out << TaskTableText(TableRows(*tasks, session.today), session.width, session.colour);
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
