/*
 * Changes a named task from the terminal. Every option is checked before the task is opened.
 * RequestedEdits holds only what was asked; EditsOver fills the other fields from the stored task,
 * so StoreTaskEdits gets a full set. A reopened finished task gets its status first, a completing
 * status comes after the fields, and the pin is toggled last. Changes stored before a later
 * refusal stay stored.
 */
#include "app/terminal/TaskFieldArguments.h"
#include "app/terminal/TerminalCommands.h"
#include "app/terminal/TerminalDatabase.h"
#include "editor/EditorTexts.h"
#include "editor/TagTokens.h"
#include "editor/TaskStatus.h"
#include "editor/TogglePin.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TaskWords.h"

namespace tandrel {

namespace {

const QString Command = QStringLiteral("edit");

// What the options ask to change; a field without its option keeps what is stored.
struct RequestedEdits {
    std::optional<QString> title;
    std::optional<QString> dueDate;
    std::optional<QString> priority;
    std::optional<QString> tags;
    std::optional<QString> details;
    std::optional<QString> link;
    std::optional<QString> status;
    std::optional<bool> pinned;

    // Status and pin are left out because each is stored by a call of its own, not through
    // StoreTaskEdits.
    bool ChangesFields() const { return title || dueDate || priority || tags || details || link; }
};

// Runs TakeField into a plain string and sets the optional only on success, so a refused option
// leaves the field unset.
std::optional<FieldProblem> TakeOptional(FieldArgument<QString>&& argument, std::optional<QString>& into)
{
    QString value;
    std::optional<FieldProblem> problem = TakeField(std::move(argument), value);
    if (!problem)
        into = value;
    return problem;
}

FieldArgument<QString> DetailsArgument(const QString& typed)
{
    // The limit counts QString units as size() does. The text is kept as typed, not trimmed.
    if (typed.size() > MaxDetailsLength)
        return FieldProblem{ExitStatus::Refused,
                            QStringLiteral("Details have at most %1 characters; these have %2.\n")
                                .arg(MaxDetailsLength)
                                .arg(typed.size())};
    return typed;
}

FieldArgument<QString> StatusArgument(const QString& typed)
{
    // Matching ignores letter case and surrounding spaces, but the stored spelling of the status
    // is returned.
    for (const QString& status : {StatusActive, StatusCompleted}) {
        if (status.compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            return status;
    }
    return FieldProblem{ExitStatus::WrongUsage, QStringLiteral("“%1” is no status: active or completed").arg(typed)};
}

std::variant<RequestedEdits, FieldProblem> ReadRequestedEdits(const CommandArguments& arguments,
                                                              const TerminalSession& session)
{
    RequestedEdits edits;
    std::optional<FieldProblem> problem;
    if (arguments.Has("title"))
        problem = TakeOptional(TitleArgument(arguments.Value("title")), edits.title);
    if (!problem && arguments.Has("due"))
        problem = TakeOptional(DueArgument(arguments.Value("due"), session.today), edits.dueDate);
    if (!problem && arguments.Has("priority"))
        problem = TakeOptional(PriorityArgument(arguments.Value("priority")), edits.priority);
    if (!problem && arguments.Has("tag"))
        problem = TakeOptional(TagsArgument(arguments.options.value(QStringLiteral("tag"))), edits.tags);
    if (!problem && arguments.Has("details"))
        problem = TakeOptional(DetailsArgument(arguments.Value("details")), edits.details);
    if (!problem && arguments.Has("status"))
        problem = TakeOptional(StatusArgument(arguments.Value("status")), edits.status);
    if (problem)
        return *problem;
    // The link is not checked. Any trimmed text is accepted, and an empty one replaces the stored
    // link.
    if (arguments.Has("link"))
        edits.link = arguments.Value("link").trimmed();
    // This test comes after the field checks, so a bad field is reported before a pin conflict.
    if (arguments.Has("pin") && arguments.Has("unpin"))
        return FieldProblem{ExitStatus::WrongUsage, QStringLiteral("--pin or --unpin, not both")};
    if (arguments.Has("pin") || arguments.Has("unpin"))
        edits.pinned = arguments.Has("pin");
    // A request that changes nothing is wrong usage, caught before the database is opened.
    if (!edits.ChangesFields() && !edits.status && !edits.pinned)
        return FieldProblem{ExitStatus::WrongUsage, QStringLiteral("nothing to change")};
    return edits;
}

// The task's fields as the window's editor would save them after a load,
// with the requested changes in their place.
TaskEdits EditsOver(const StoredTask& task, const RequestedEdits& requested)
{
    TaskEdits edits;
    edits.title = requested.title.value_or(SavedTitle(EditorTitle(task.task)));
    edits.status = task.status;
    // Stored details longer than MaxDetailsLength are cut to it, even when the details were not
    // asked to change.
    edits.details = requested.details.value_or(task.details.left(MaxDetailsLength));
    edits.link = requested.link.value_or(task.link);
    edits.priority = requested.priority.value_or(task.priority);
    edits.tags = requested.tags.value_or(TagsText(TokensFromStoredTags(task.tags)));
    // Only a stored 1 counts as on.
    edits.addToCalendar = task.addToCalendar == 1;
    const QString storedDue = task.dueDate.trimmed();
    // A blank stored due date becomes NoDueDate.
    edits.dueDate = requested.dueDate.value_or(storedDue.isEmpty() ? NoDueDate : storedDue);
    return edits;
}

ExitStatus StoreRequestedStatus(TerminalSession& session, TaskStore& store, qint64 taskId, const QString& status)
{
    if (const Outcome stored = StoreStatus(store, taskId, status); !stored)
        return Refuse(session, RefusedChangeText(StatusNotChangedText, stored.Error()));
    return ExitStatus::Done;
}

} // namespace

ExitStatus EditTaskCommand(const CommandArguments& arguments, TerminalSession& session)
{
    const auto read = ReadRequestedEdits(arguments, session);
    if (const FieldProblem* problem = std::get_if<FieldProblem>(&read))
        return ReportFieldProblem(session, Command, *problem);
    const auto& requested = std::get<RequestedEdits>(read);
    auto opened = OpenNamedTask(session, Command, arguments);
    if (const ExitStatus* status = std::get_if<ExitStatus>(&opened))
        return *status;
    auto& [id, store, task] = std::get<NamedTask>(opened);

    // A task made active again takes the other changes; one being completed
    // takes them before it becomes read-only, as in the window's editor.
    const bool reopens = requested.status && !IsCompletedStatus(*requested.status);
    // Only a finished task gets its status before the fields. task.status is updated locally, so
    // the completed check below sees the new state.
    if (reopens && IsFinishedWord(task.status.trimmed())) {
        if (const ExitStatus status = StoreRequestedStatus(session, store, id, *requested.status);
            status != ExitStatus::Done)
            return status;
        task.status = *requested.status;
    }
    if (requested.ChangesFields()) {
        // A task that is still completed is refused, because its fields are read-only.
        if (IsCompletedStatus(task.status))
            return Refuse(session,
                          QStringLiteral("Task %1 is Completed, so its fields stay as they are.\n"
                                         "Make it active first: tandrel edit %1 --status active\n")
                              .arg(id));
        const Result<bool> stored = StoreTaskEdits(store, id, EditsOver(task, requested));
        if (!stored)
            return Refuse(session, RefusedChangeText(TaskNotSavedText, stored.Error()));
        if (!*stored)
            return Refuse(session, NoSuchTaskText(id));
    }
    // A completing status is stored after the fields, so the new values go in first. A task
    // already completed or done is not stored again. A reopening request on an unfinished task
    // stores nothing, because reopens excludes it here.
    if (requested.status && !reopens && !IsCompletedOrDone(task.status)) {
        if (const ExitStatus status = StoreRequestedStatus(session, store, id, *requested.status);
            status != ExitStatus::Done)
            return status;
    }
    // StorePinToggle flips the pin, so it runs only when the stored pin differs from the one
    // requested. It can still refuse when no pins are free.
    if (requested.pinned && *requested.pinned != (task.pinned == 1)) {
        const Result<PinChange> change = StorePinToggle(store, id);
        if (!change)
            return Refuse(session, RefusedChangeText(PinNotChangedText, change.Error()));
        if (*change == PinChange::OutOfPins)
            return Refuse(session, OutOfPinsTitle + QLatin1Char('\n') + OutOfPinsText);
        if (*change == PinChange::TaskGone)
            return Refuse(session, NoSuchTaskText(id));
    }
    session.out << "Changed task " << id << ".\n";
    session.out.flush();
    return ExitStatus::Done;
}

} // namespace tandrel
