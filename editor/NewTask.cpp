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

} // namespace

QString TaskLimitText()
{
    return QStringLiteral("This project already contains ") + QString::number(MaxTasksPerProject)
        + QStringLiteral(" tasks.\nPlease delete some existing Tasks before adding more.\n");
}

Result<qint64> DefaultProjectId(TaskStore& store)
{
    return store.QueryInteger("SELECT id FROM projects WHERE LOWER(name)='default project' LIMIT 1");
}

Result<bool> ProjectHasRoomForTask(TaskStore& store, qint64 projectId)
{
    if (projectId == 0)
        return true;
    return store.QueryInteger("SELECT COUNT(*) FROM tasks WHERE project_id=?", projectId).Map([](qint64 count) {
        return count < MaxTasksPerProject;
    });
}

QString NewTaskDueDate(const QDateTime& now, int dueDates)
{
    return DateText(now.addSecs(qint64(dueDates) * SecondsPerDay).date());
}

Result<qint64> AddNewTask(TaskStore& store, const NewTaskValues& values)
{
    const Result<JournaledChange> change = JournaledChange::Begin(store, QStringLiteral("New Task"));
    if (!change)
        return change.Error();
    const Result<QString> title = !values.title.isEmpty()
        ? Result<QString>(values.title)
        : GeneratedTitlesOfProject(store, values.projectId).Map([](const QStringList& titles) {
              return NewTaskTitle(NextNewTaskNumber(titles));
          });
    return title
        .AndThen([&](const QString& taskTitle) {
            return store.Execute(
                "INSERT INTO tasks (project_id, task, category, status, details, notes, link, priority, "
                "creation_date, due_date, add_to_calendar, tags) VALUES (?, ?, '', ?, '', '', '', ?, ?, ?, 0, ?)",
                values.projectId, taskTitle, StatusActive, values.priority, values.creationDate, values.dueDate,
                values.tags);
        })
        .Map([&] { return store.LastInsertedId(); });
}

bool CheckProjectTaskLimit(MainWindowContext& context, qint64 projectId)
{
    // A count that cannot be read allows the task: the insert that follows meets the same database and says why.
    const bool room = context.store.Open()
                          .AndThen([projectId](TaskStore& store) { return ProjectHasRoomForTask(store, projectId); })
                          .ValueOr(true);
    if (room)
        return true;
    MessageBoxInFront(context.platform, TaskLimitTitle, TaskLimitText(), MessageKind::Notice);
    return false;
}

void NewTask(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    // The due-date offset may have changed in the preferences since start-up.
    state.Settings = LoadSettings(PreferencesFilePath());
    const QDateTime now = QDateTime::currentDateTime();

    qint64 projectId = state.CurrentProjectId;
    if (projectId == 0) {
        // A database that cannot be read has the same answer, which names the problem well enough.
        projectId = context.store.Open().AndThen(DefaultProjectId).ValueOr(0);
        if (projectId <= 0) {
            ShowError(context.platform, DefaultProjectMissingText);
            return;
        }
    }

    // The editor and the list then read the new task over the same connection.
    Result<TaskStore>& store = context.store.Open();
    if (!store) {
        ShowError(context.platform, QStringLiteral("Unable to open database.\n"));
        return;
    }
    const Result<qint64> newId
        = AddNewTask(*store,
                     {projectId, QString(), PriorityMedium, NewTaskDueDate(now, state.Settings.DueDates),
                      DateTimeText(now), QString()});
    // A task that was not added must not take the place of the one in the
    // editor, or the next save would write the editor to no task at all.
    if (!newId) {
        ShowError(context.platform, RefusedChangeText(TaskNotAddedText, newId.Error()));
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
