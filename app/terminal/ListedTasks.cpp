/*
 * Gathers the tasks the command line lists for one view. ReadListedTasks reads rows through either
 * the list's statement or today's statement, then fills in what those rows lack: the due dates
 * from a separate read for every view except today's, the project names from the project list, and
 * the finished flag from the status. Shows then keeps the tasks that belong to the view, a second
 * read of the list's rows narrows today's tasks by project and search, and the due view is sorted
 * by day.
 */
#include "app/terminal/ListedTasks.h"

#include "editor/EditorTexts.h"
#include "editor/TagTokens.h"
#include "list/ProjectList.h"
#include "list/TaskListQuery.h"
#include "list/TaskRows.h"
#include "reports/TodaysTaskRows.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace tandrel {

namespace {

// Every task's attachment sits in its row before the due date, the tags and
// the priority, so reading those from the table walks the attachment's
// pages; the statements here read them from indexes, or from the table for
// a few tasks only.

// The list's statement, with the tags and the project its own index holds beside its columns.
Result<QList<ListedTask>> ReadListRows(TaskStore& store, std::optional<qint64> projectId, const QString& searchText)
{
    // Only the search text is set among the filters. The appended text names the tags and
    // project_id columns, which arrive after the statement's five columns and are read below as
    // columns 5 and 6.
    const TaskListQuery query = BuildTaskListQuery(TaskListFilters{searchText, {}, {}, {}}, projectId.value_or(0),
                                                   false, SearchBy::Like, ", tags, project_id");
    Result<Statement> statement = PrepareTaskListQuery(store, query);
    if (!statement)
        return statement.Error();
    QList<ListedTask> tasks;
    // Map turns a successful walk over the rows into the gathered list, while a failing walk keeps
    // its error, so the caller never gets a partial list.
    return statement
        ->EachRow([&tasks](const Statement& row) {
            ListedTask task;
            task.id = row.Integer(0);
            task.title = EditorTitle(row.Text(1)).trimmed();
            task.priority = row.Text(2);
            // The pinned flag is stored as an integer, and only exactly 1 counts as pinned.
            task.pinned = row.Integer(3) == 1;
            task.status = row.Text(4);
            // The tags are stored as one text and are split into separate tokens here.
            task.tags = TokensFromStoredTags(row.Text(5));
            task.projectId = row.Integer(6);
            tasks.append(std::move(task));
        })
        .Map([&tasks] { return std::move(tasks); });
}

// Today's rows, with the columns its statement does not read taken from the table for those few tasks.
Result<QList<ListedTask>> ReadTodaysRows(TaskStore& store)
{
    Result<Statement> statement = store.Query(TodaysTasksStatement);
    if (!statement)
        return statement.Error();
    QList<ListedTask> tasks;
    // The ids are collected as a JSON array, such as [4,9,12], so that a single second statement
    // can fetch the remaining columns of all of today's tasks.
    QJsonArray ids;
    // Today's statement orders its columns differently from the list's: status comes at 3 and
    // pinned at 4.
    const Outcome read = statement->EachRow([&](const Statement& row) {
        ListedTask task;
        task.id = row.Integer(0);
        task.title = EditorTitle(row.Text(1)).trimmed();
        task.priority = row.Text(2);
        task.status = row.Text(3);
        task.pinned = row.Integer(4) == 1;
        ids.append(task.id);
        tasks.append(std::move(task));
    });
    if (!read)
        return read.Error();
    // The compact JSON text, such as "[4,9,12]", is bound as the one parameter, and SQLite's
    // json_each yields each element as a value for the IN list.
    Result<Statement> columns
        = store.Query("SELECT id, due_date, tags, project_id FROM tasks WHERE id IN (SELECT value FROM json_each(?))",
                      QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
    if (!columns)
        return columns.Error();
    // Each id is mapped to its place in tasks, so the second statement's rows, which come in no
    // stated order, land on the right task.
    QHash<qint64, qsizetype> positions;
    for (qsizetype index = 0; index < tasks.size(); ++index)
        positions.insert(tasks[index].id, index);
    return columns
        ->EachRow([&](const Statement& row) {
            ListedTask& task = tasks[positions.value(row.Integer(0))];
            // This due date stays in place because ReadListedTasks skips the separate due-date
            // read for today's view.
            task.due = row.Text(1).trimmed();
            task.tags = TokensFromStoredTags(row.Text(2));
            task.projectId = row.Integer(3);
        })
        .Map([&tasks] { return std::move(tasks); });
}

// Every task's due date, read from the due date's index alone.
Result<QHash<qint64, QString>> ReadDueDates(TaskStore& store)
{
    Result<Statement> statement = store.Query("SELECT id, due_date FROM tasks");
    if (!statement)
        return statement.Error();
    // The due dates are keyed by id and trimmed. ReadListedTasks looks up each listed task here,
    // and an id that is absent yields an empty text.
    QHash<qint64, QString> dueDates;
    return statement->EachRow([&](const Statement& row) { dueDates.insert(row.Integer(0), row.Text(1).trimmed()); })
        .Map([&dueDates] { return std::move(dueDates); });
}

// Whether a task belongs to the view, judged once finished and due are set. Today and All filter
// nothing here.
bool Shows(ListedView view, const ListedTask& task)
{
    switch (view) {
    case ListedView::Unfinished:
        return !task.finished;
    case ListedView::Due:
        // By this point due is also empty for the stored no-due-date marker, so such tasks are
        // left out of the due view.
        return !task.finished && !task.due.isEmpty();
    case ListedView::Finished:
        return task.finished;
    case ListedView::Today:
    case ListedView::All:
        break;
    }
    return true;
}

} // namespace

Result<QList<ListedTask>> ReadListedTasks(TaskStore& store, ListedView view, std::optional<qint64> projectId,
                                          const QString& searchText)
{
    // A project id that is given, even 0, or any search text counts as narrowing. Only today's
    // view uses this flag.
    const bool narrowed = projectId || !searchText.isEmpty();
    Result<QList<ListedTask>> tasks
        = view == ListedView::Today ? ReadTodaysRows(store) : ReadListRows(store, projectId, searchText);
    if (!tasks)
        return tasks.Error();
    // The project names are read once and kept by id. A task whose project is gone gets an empty
    // name at the lookup below.
    const Result<QList<ProjectEntry>> projects = ReadProjects(store);
    if (!projects)
        return projects.Error();
    QHash<qint64, QString> projectNames;
    for (const ProjectEntry& project : *projects)
        projectNames.insert(project.id, project.name);

    // Today's view knows no project and no search: the list's rows narrow it.
    QSet<qint64> found;
    // The list's rows are read a second time only when narrowing was asked for, and just their ids
    // are kept.
    if (view == ListedView::Today && narrowed) {
        const Result<QList<ListedTask>> listed = ReadListRows(store, projectId, searchText);
        if (!listed)
            return listed.Error();
        for (const ListedTask& task : *listed)
            found.insert(task.id);
    }
    QHash<qint64, QString> dueDates;
    // Today's rows already carry their due dates from their own second query.
    if (view != ListedView::Today) {
        Result<QHash<qint64, QString>> read = ReadDueDates(store);
        if (!read)
            return read.Error();
        dueDates = std::move(*read);
    }

    QList<ListedTask> listed;
    for (ListedTask& task : *tasks) {
        // This replaces the due date with the one from the separate read; an id that is missing
        // there leaves the due date empty.
        if (view != ListedView::Today)
            task.due = dueDates.value(task.id);
        // The stored no-due-date marker becomes an empty text, as ListedTask's due field expects.
        if (task.due == NoDueDate)
            task.due.clear();
        task.project = projectNames.value(task.projectId);
        // finished has to be set before Shows, which decides by it.
        task.finished = IsCompletedOrDone(task.status);
        // For example, in today's view with a project given, task 9 is dropped when the list's
        // rows for that project do not include it.
        if (Shows(view, task) && (view != ListedView::Today || !narrowed || found.contains(task.id)))
            listed.append(std::move(task));
    }
    // The due texts are compared as strings. Because the sort is stable, tasks with the same day
    // keep the order in which they were read.
    if (view == ListedView::Due)
        std::stable_sort(listed.begin(), listed.end(),
                         [](const ListedTask& a, const ListedTask& b) { return a.due < b.due; });
    return listed;
}

} // namespace tandrel
