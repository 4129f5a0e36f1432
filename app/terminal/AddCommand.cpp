/*
 * Adds one task from the terminal. The title, due date, priority and tags are read and checked
 * before the database is opened. Then the project is resolved, the project is checked for room for
 * another task, and the row is inserted. Any wrong argument returns before the database is opened.
 */
#include "app/terminal/TaskFieldArguments.h"
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/NewTask.h"
#include "state/Settings.h"
#include "store/DateTexts.h"
#include "store/TaskWords.h"

#include <QDateTime>
#include <QFileInfo>

namespace tandrel {

namespace {

// The preferences as the window reads them; those of a first run before it
// has ever run.
Settings CurrentSettings(const QString& preferencesPath)
{
    return QFileInfo::exists(preferencesPath) ? LoadSettings(preferencesPath) : FirstRunSettings();
}

// The values of the new task, each checked before the database is opened, so
// that wrong usage changes nothing; the problem with the first one that is wrong.
std::optional<FieldProblem> ReadNewTaskValues(const CommandArguments& arguments, const TerminalSession& session,
                                              NewTaskValues& values)
{
    // The day comes from the session and the time from the clock. Both the creation time and the
    // default due date therefore follow the session's day.
    const QDateTime now(session.today, QTime::currentTime());
    values.creationDate = DateTimeText(now);
    // Medium priority and the default due date built from the DueDates preference stay unless an
    // option replaces them.
    values.priority = PriorityMedium;
    values.dueDate = NewTaskDueDate(now, CurrentSettings(session.preferencesPath).DueDates);
    std::optional<FieldProblem> problem;
    // The first word is the title. With no word, no title is taken here and values.title keeps its
    // initial value.
    if (!arguments.words.isEmpty())
        problem = TakeField(TitleArgument(arguments.words.first()), values.title);
    if (!problem && arguments.Has("due"))
        problem = TakeField(DueArgument(arguments.Value("due"), session.today), values.dueDate);
    if (!problem && arguments.Has("priority"))
        problem = TakeField(PriorityArgument(arguments.Value("priority")), values.priority);
    // Tags come from the options entry itself, not through Value as the other options do.
    if (!problem && arguments.Has("tag"))
        problem = TakeField(TagsArgument(arguments.options.value(QStringLiteral("tag"))), values.tags);
    return problem;
}

} // namespace

ExitStatus AddTaskCommand(const CommandArguments& arguments, TerminalSession& session)
{
    const QString command = QStringLiteral("add");
    // Several words are refused rather than joined into one title.
    if (arguments.words.size() > 1)
        return WrongUsage(session, command, QStringLiteral("one title only; put it in quotes"));
    NewTaskValues values;
    if (const std::optional<FieldProblem> problem = ReadNewTaskValues(arguments, session, values))
        return ReportFieldProblem(session, command, *problem);

    std::optional<TaskStore> store = OpenTerminalDatabase(session);
    if (!store)
        return ExitStatus::Refused;
    // A named project must exist. When it does not, only the status is returned and no message is
    // written here.
    if (arguments.Has("project")) {
        const std::optional<qint64> projectId = ProjectNamed(session, *store, arguments.Value("project"));
        if (!projectId)
            return ExitStatus::Refused;
        values.projectId = *projectId;
    } else {
        // Without --project, the default project is used. An error and an id of 0 or less both
        // count as missing.
        const Result<qint64> defaultProject = DefaultProjectId(*store);
        if (!defaultProject || *defaultProject <= 0)
            return Refuse(session, DefaultProjectMissingText);
        values.projectId = *defaultProject;
    }
    // The room check can fail apart from saying no. An error reports why the task was not added;
    // false reports the task limit.
    const Result<bool> room = ProjectHasRoomForTask(*store, values.projectId);
    if (!room)
        return Refuse(session, RefusedChangeText(TaskNotAddedText, room.Error()));
    if (!*room)
        return Refuse(session, TaskLimitTitle + QLatin1Char('\n') + TaskLimitText());

    const Result<qint64> added = AddNewTask(*store, values);
    if (!added)
        return Refuse(session, RefusedChangeText(TaskNotAddedText, added.Error()));
    // The new task's id is printed so that later commands can name it.
    session.out << "Added task " << *added << ".\n";
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
