#include "editor/TaskEditor.h"

#include "editor/CalendarFile.h"
#include "editor/EditorTexts.h"
#include "editor/StoredTask.h"
#include "editor/TagTokens.h"
#include "editor/UnsavedEdits.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/EditorView.h"
#include "platform/Platform.h"
#include "platform/ProjectSelectorView.h"
#include "platform/TaskListView.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TextLimits.h"

namespace tandrel {

namespace {

void ShowDetailsWithinLimit(EditorView& editor)
{
    const QString details = editor.Details();
    const QString limited = LeftWithinLength(details, MaxDetailsLength);
    if (limited.size() != details.size())
        editor.SetDetails(limited);
    editor.SetDetailsLabel(DetailsCounter(limited.size()));
}

} // namespace

void ShowEditor(MainWindowContext& context, bool visible)
{
    context.editor.CloseShortcutHelp();
    context.editor.SetEditorVisible(visible);
    const bool taskShown = context.state.SelectedTaskId >= 0 && context.taskList.RowCount() > 0;
    context.editor.SetEmptyListHintVisible(!taskShown);
}

void ClearSelection(MainWindowContext& context)
{
    context.state.SelectedTaskId = -1;
    ShowEditor(context, false);
    context.taskList.SetDeleteTaskEnabled(false);
}

bool LoadTaskIntoEditor(MainWindowContext& context, qint64 taskId)
{
    const Result<std::optional<StoredTask>> read =
        context.store.Open().AndThen([taskId](TaskStore& store) { return ReadStoredTask(store, taskId); });
    if (!read) {
        // Cleared before the alert: events that arrive while it is open must find nothing selected.
        context.taskList.SelectRow(-1);
        ClearSelection(context);
        ShowError(context.platform, RefusedChangeText(QStringLiteral("The Task could not be read.\n"), read.Error()));
        return false;
    }
    context.state.SelectedTaskId = taskId;
    const std::optional<StoredTask>& task = *read;
    if (!task) {
        // Gone meanwhile: what the editor still shows has nowhere to be saved.
        RememberFieldsAsLoaded(context);
        return true;
    }
    EditorView& editor = context.editor;

    editor.SetTitle(EditorTitle(task->task));
    editor.SetStatus(task->status);
    editor.SetDetails(task->details);
    editor.SetWebLink(task->link);
    editor.SetPriority(task->priority);
    // The box asks for a calendar file at the next save; a file once written is not asked for again.
    if (task->addToCalendar == 1)
        editor.SetAddToCalendar(false);
    editor.SetTagTokens(TokensFromStoredTags(task->tags));
    ShowDetailsWithinLimit(editor);
    editor.SetAttachmentLine(AttachmentLine(task->attachmentFilename), !task->attachmentFilename.isEmpty());
    editor.SetEditorReadOnly(IsCompletedStatus(editor.Status()));
    editor.SetOpenLinkEnabled(!editor.WebLink().isEmpty());

    ApplicationState& state = context.state;
    if (context.projectSelector.ProjectIndex() != 0)
        state.CurrentProjectId = task->projectId;
    if (!state.ProjectSelectorIds.contains(task->projectId)) {
        context.projectSelector.SelectProject(0);
        state.CurrentProjectId = 0;
    }

    if (const std::optional<QDate> day = DueDayShownFor(task->dueDate))
        editor.SetDueDay(*day);

    if (IsCompletedOrDone(task->status)) {
        editor.SetPinButtonEnabled(false);
    } else {
        editor.SetPinButtonEnabled(true);
        editor.SetPinButtonPinned(task->pinned == 1);
    }
    RememberFieldsAsLoaded(context);
    return true;
}

bool SaveTask(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    EditorView& editor = context.editor;
    if (state.SelectedTaskId < 0 || editor.EditorReadOnly())
        return false;

    TaskEdits edits;
    const QDate day = DueDatePickerDay(context);
    edits.dueDate = day.isValid() ? DateText(day) : NoDueDate;
    edits.tags = TagsText(editor.TagTokens());
    edits.title = SavedTitle(editor.Title());
    edits.status = editor.Status();
    edits.details = editor.Details();
    edits.link = editor.WebLink();
    edits.priority = editor.Priority();
    edits.addToCalendar = editor.AddToCalendar();
    const Result<bool> stored = context.store.Open().AndThen(
        [&](TaskStore& store) { return StoreTaskEdits(store, state.SelectedTaskId, edits); });
    // The calendar is offered the event whether or not the database took the edits.
    WriteCalendarFile(context.platform, {editor.Title(), day, !editor.EditorReadOnly(), editor.AddToCalendar()});
    if (!stored) {
        // Nothing is read back over the editor, so what was typed stays there to be saved again.
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The Task could not be saved.\n"), stored.Error()));
        return false;
    }
    RememberFieldsAsLoaded(context);
    // The sound tells the person the task was saved, so a save that stored nothing stays silent.
    if (*stored)
        context.platform.PlaySound(SystemSound::Saved);
    LeaveTodaysTasks(context);
    RefreshTaskList(context);
    return true;
}

void DetailsChanged(MainWindowContext& context)
{
    ShowDetailsWithinLimit(context.editor);
}

QDate DueDatePickerDay(const MainWindowContext& context)
{
    return context.editor.DueDay();
}

void SetDueToday(MainWindowContext& context)
{
    context.editor.SetDueDay(QDate::currentDate());
}

} // namespace tandrel
