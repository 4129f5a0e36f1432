/*
 * Undoes and redoes journaled changes and keeps the Edit menu naming them. Replay first lets the
 * editor settle its unsaved edits, then asks the journal for the name of the change to replay,
 * then replays it on a new store connection under a progress window. The answer becomes an error
 * message, a refusal notice, or a list refreshed around the task the change touched.
 * ShowReplayableChanges reads the same journal names to build the menu captions.
 */
#include "editor/UndoRedo.h"

#include "editor/TaskEditor.h"
#include "editor/UnsavedEdits.h"
#include "list/ProjectSelector.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/background/BackgroundWork.h"
#include "platform/interfaces/MainWindowView.h"
#include "platform/interfaces/Platform.h"
#include "store/JournalReplay.h"
#include "store/TaskStore.h"

#include <optional>
#include <variant>

namespace tandrel {

namespace {

// The wording for one direction, so Replay builds every message without branching on direction.
struct ReplayWords {
    ReplayDirection direction;
    // "Undo", the menu's verb.
    QString verb;
    // "Undoing", for the progress window.
    QString doing;
    // "undone", for the messages.
    QString done;
};

ReplayWords WordsFor(ReplayDirection direction)
{
    if (direction == ReplayDirection::Undo)
        return {direction, QStringLiteral("Undo"), QStringLiteral("Undoing"), QStringLiteral("undone")};
    return {direction, QStringLiteral("Redo"), QStringLiteral("Redoing"), QStringLiteral("redone")};
}

// Nothing comes back when the store cannot be opened or read, or when the journal has nothing to
// replay in that direction. Either way Replay does nothing and shows no message.
std::optional<QString> ChangeToReplay(MainWindowContext& context, ReplayDirection direction)
{
    return context.store.Open()
        .AndThen(ReadReplayableChanges)
        .Map([direction](const ReplayableChanges& changes) {
            return direction == ReplayDirection::Undo ? changes.undo : changes.redo;
        })
        .ValueOr(std::nullopt);
}

// The list after a replay: its projects anew (the replay may have added,
// renamed or removed one), showing the task it touched, selected.
void ShowReplayedTask(MainWindowContext& context, qint64 taskId)
{
    ApplicationState& state = context.state;
    qint64 project = state.CurrentProjectId;
    // Only a real task with a nonzero current project switches the selector to the task's project.
    // A failed lookup keeps the current project.
    if (taskId > 0 && project != 0) {
        const qint64 taskProject = context.store.Open()
                                       .AndThen([taskId](TaskStore& store) {
                                           return store.QueryInteger("SELECT project_id FROM tasks WHERE id=?", taskId);
                                       })
                                       .ValueOr(project);
        project = taskProject;
    }
    FillProjectSelector(context, project);
    // A task touched by the change may not be in today's view, so that view is left before the
    // list is refreshed.
    if (taskId > 0)
        LeaveTodaysTasks(context);
    RefreshTaskList(context, {}, [taskId](MainWindowContext& shown) {
        const qsizetype row = taskId > 0 ? shown.state.TaskRowIds.indexOf(taskId) : -1;
        // A task missing from the refreshed list, or one that fails to load, leaves nothing
        // selected and the editor cleared.
        if (row < 0 || !LoadTaskIntoEditor(shown, taskId)) {
            ClearSelection(shown);
            return;
        }
        shown.taskList.RestoreSelectedRow(int(row));
        ShowEditor(shown, true);
        shown.taskList.SetDeleteTaskEnabled(true);
    });
}

void Replay(MainWindowContext& context, ReplayDirection direction)
{
    // A Cancel, or a save the database refused, stops here before anything is replayed.
    if (!MayLeaveTask(context))
        return;
    const ReplayWords words = WordsFor(direction);
    const std::optional<QString> change = ChangeToReplay(context, direction);
    if (!change)
        return;
    std::optional<Result<ReplayAnswer>> answer;
    // Copied out so the work opens its own connection by path instead of using the context's
    // store.
    const QString databasePath = context.state.DatabasePath;
    // The undo of every task deleted at once writes them all back: the window keeps drawing meanwhile.
    RunWithProgress(
        context.platform, QStringLiteral("%1 “%2”...").arg(words.doing, *change), [&](WorkProgress& progress) {
            answer = OpenTaskStore(databasePath).AndThen([&](TaskStore& store) {
                return ReplayChange(store, direction, [&progress](double share) { progress.Report(share); });
            });
        });
    // Covers both a failure to open the database and a failed replay. Neither touches the list.
    if (!answer->Ok()) {
        ShowError(
            context.platform,
            RefusedChangeText(QStringLiteral("“%1” could not be %2.\n").arg(*change, words.done), answer->Error()));
        return;
    }
    // The replay was refused, so the list is shown afresh with nothing selected, since -1 names no
    // task.
    if (const auto* refused = std::get_if<RefusedReplay>(&**answer)) {
        MessageBoxInFront(context.platform, QStringLiteral("%1 Not Possible").arg(words.verb),
                          QStringLiteral("“%1” cannot be %2: %3 was changed by another program since.\n")
                              .arg(refused->name, words.done, refused->changedRow),
                          MessageKind::Notice);
        ShowReplayedTask(context, -1);
        return;
    }
    // A success that is not a ReplayedChange also passes -1, which leaves nothing selected.
    const auto* replayed = std::get_if<ReplayedChange>(&**answer);
    ShowReplayedTask(context, replayed ? replayed->taskId : -1);
}

} // namespace

QString ReplayCaption(const QString& verb, const std::optional<QString>& change)
{
    // Prefixes the verb with & as its mnemonic and doubles every & in the change name so it shows
    // as written: Undo with Save & Close gives &Undo Save && Close.
    QString caption = QLatin1Char('&') + verb;
    if (change)
        caption += QLatin1Char(' ') + QString(*change).replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

void UndoLastChange(MainWindowContext& context)
{
    Replay(context, ReplayDirection::Undo);
}

void RedoUndoneChange(MainWindowContext& context)
{
    Replay(context, ReplayDirection::Redo);
}

void ShowReplayableChanges(MainWindowContext& context)
{
    // A store that cannot be read counts as nothing to replay, which disables both items.
    const ReplayableChanges changes = context.store.Open().AndThen(ReadReplayableChanges).ValueOr({});
    context.window.SetMenuItem(Command::Undo, ReplayCaption(QStringLiteral("Undo"), changes.undo),
                               changes.undo.has_value());
    context.window.SetMenuItem(Command::Redo, ReplayCaption(QStringLiteral("Redo"), changes.redo),
                               changes.redo.has_value());
}

} // namespace tandrel
