#include "editor/NewTask.h"

#include "editor/GeneratedTitles.h"
#include "editor/TaskEditor.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/interfaces/Platform.h"
#include "store/DateTexts.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"
#include "store/JournaledChange.h"

#include <QDateTime>

namespace tandrel {

namespace {

constexpr qint64 SecondsPerDay = 86400;

// The default project's id, or 0 when it cannot be found; a database that
// cannot be read has the same answer, which names the problem well enough.
qint64 DefaultProjectId(CommandStore& store)
{
    return store.Open()
        .AndThen([](TaskStore& opened) {
            return opened.QueryInteger("SELECT id FROM projects WHERE LOWER(name)='default project' LIMIT 1");
        })
        .ValueOr(0);
}

Result<QStringList> GeneratedTitlesOfProject(TaskStore& store, qint64 projectId)
{
    return store
        .Query("SELECT task FROM tasks WHERE project_id=? AND task LIKE 'New Task%' ORDER BY task ASC", projectId)
        .AndThen([](Statement&& query) {
            QStringList titles;
            return query.EachRow([&](const Statement& row) { titles.append(row.Text(0).trimmed()); }).Map([&] {
                return titles;
            });
        });
}

// Adds the task under the next free generated title; the new task's id.
Result<qint64> InsertNewTask(TaskStore& store, qint64 projectId, const QString& creationDate, const QString& dueDate)
{
    const Result<JournaledChange> change = JournaledChange::Begin(store, QStringLiteral("New Task"));
    if (!change)
        return change.Error();
    return GeneratedTitlesOfProject(store, projectId)
        .AndThen([&](const QStringList& titles) {
            return store.Execute(
                "INSERT INTO tasks (project_id, task, category, status, details, notes, link, priority, "
                "creation_date, due_date, add_to_calendar, tags) VALUES (?, ?, '', ?, '', '', '', ?, ?, ?, 0, '')",
                projectId, NewTaskTitle(NextNewTaskNumber(titles)), StatusActive, PriorityMedium, creationDate,
                dueDate);
        })
        .Map([&] { return store.LastInsertedId(); });
}

} // namespace

bool CheckProjectTaskLimit(MainWindowContext& context, qint64 projectId)
{
    if (projectId == 0)
        return true;
    // A count that cannot be read is 0: the insert that follows meets the same database and says why.
    const qint64 count = context.store.Open()
                             .AndThen([projectId](TaskStore& store) {
                                 return store.QueryInteger("SELECT COUNT(*) FROM tasks WHERE project_id=?", projectId);
                             })
                             .ValueOr(0);
    if (count < MaxTasksPerProject)
        return true;
    MessageBoxInFront(context.platform, QStringLiteral("Task Limit Reached!"),
                      QStringLiteral("This project already contains ") + QString::number(MaxTasksPerProject)
                          + QStringLiteral(" tasks.\nPlease delete some existing Tasks before adding more.\n"),
                      MessageKind::Notice);
    return false;
}

void NewTask(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    // The due-date offset may have changed in the preferences since start-up.
    state.Settings = LoadSettings(PreferencesFilePath());
    const QDateTime now = QDateTime::currentDateTime();
    const QString dueDate = DateText(now.addSecs(qint64(state.Settings.DueDates) * SecondsPerDay).date());
    const QString creationDate = DateTimeText(now);

    qint64 projectId = state.CurrentProjectId;
    if (projectId == 0) {
        projectId = DefaultProjectId(context.store);
        if (projectId <= 0) {
            ShowError(context.platform, QStringLiteral("Cannot find 'Default Project' in database.\n"));
            return;
        }
    }

    // The editor and the list then read the new task over the same connection.
    Result<TaskStore>& store = context.store.Open();
    if (!store) {
        ShowError(context.platform, QStringLiteral("Unable to open database.\n"));
        return;
    }
    const Result<qint64> newId = InsertNewTask(*store, projectId, creationDate, dueDate);
    // A task that was not added must not take the place of the one in the
    // editor, or the next save would write the editor to no task at all.
    if (!newId) {
        ShowError(context.platform, RefusedChangeText(QStringLiteral("The Task could not be added.\n"), newId.Error()));
        return;
    }
    const bool loaded = LoadTaskIntoEditor(context, *newId);
    LeaveTodaysTasks(context);
    // The first task of an empty list would otherwise wait in a hidden editor
    // behind the hint that asks for a task to be added.
    RefreshTaskList(context, {}, [loaded](MainWindowContext& shown) {
        if (loaded)
            ShowEditor(shown, true);
    });
}

} // namespace tandrel
