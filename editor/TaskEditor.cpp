#include "editor/TaskEditor.h"

#include "editor/CalendarFile.h"
#include "editor/EditorTexts.h"
#include "editor/ShowField.h"
#include "editor/StoredTask.h"
#include "editor/TagTokens.h"
#include "editor/UnsavedEdits.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"
#include "platform/interfaces/ProjectSelectorView.h"
#include "platform/interfaces/TaskListView.h"
#include "store/DateTexts.h"
#include "store/FinishedStatus.h"
#include "store/TextLimits.h"

namespace tandrel {

namespace {

void ShowDetailsWithinLimit(EditorView& editor)
{
    const QString details = editor.Fields().details;
    const QString limited = LeftWithinLength(details, MaxDetailsLength);
    if (limited.size() != details.size())
        ShowField(editor, &EditorFields::details, limited);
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
    const Result<std::optional<StoredTask>> read
        = context.store.Open().AndThen([taskId](TaskStore& store) { return ReadStoredTask(store, taskId); });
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

    EditorFields fields = editor.Fields();
    fields.title = EditorTitle(task->task);
    fields.status = task->status;
    fields.details = task->details;
    fields.link = task->link;
    fields.priority = task->priority;
    // The box asks for a calendar file at the next save; a file once written is not asked for again.
    if (task->addToCalendar == 1)
        fields.addToCalendar = false;
    fields.tags = TokensFromStoredTags(task->tags);
    // A stored text that is no day leaves the picker as it was.
    if (const std::optional<QDate> day = DueDayShownFor(task->dueDate))
        fields.dueDay = *day;
    editor.ShowFields(fields);
    ShowDetailsWithinLimit(editor);
    editor.SetAttachmentLine(AttachmentLine(task->attachmentFilename), !task->attachmentFilename.isEmpty());
    // What the fields show: the title and the link fields keep only what fits them.
    const EditorFields shown = editor.Fields();
    editor.SetEditorReadOnly(IsCompletedStatus(shown.status));
    editor.SetOpenLinkEnabled(!shown.link.isEmpty());

    ApplicationState& state = context.state;
    if (context.projectSelector.ProjectIndex() != 0)
        state.CurrentProjectId = task->projectId;
    if (!state.ProjectSelectorIds.contains(task->projectId)) {
        context.projectSelector.SelectProject(0);
        state.CurrentProjectId = 0;
    }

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

    const EditorFields fields = editor.Fields();
    TaskEdits edits;
    edits.dueDate = fields.dueDay.isValid() ? DateText(fields.dueDay) : NoDueDate;
    edits.tags = TagsText(fields.tags);
    edits.title = SavedTitle(fields.title);
    edits.status = fields.status;
    edits.details = fields.details;
    edits.link = fields.link;
    edits.priority = fields.priority;
    edits.addToCalendar = fields.addToCalendar;
    const Result<bool> stored = context.store.Open().AndThen(
        [&](TaskStore& store) { return StoreTaskEdits(store, state.SelectedTaskId, edits); });
    // The calendar is offered the event whether or not the database took the edits.
    WriteCalendarFile(context.platform, {fields.title, fields.dueDay, !editor.EditorReadOnly(), fields.addToCalendar});
    if (!stored) {
        // Nothing is read back over the editor, so what was typed stays there to be saved again.
        ShowError(context.platform, RefusedChangeText(TaskNotSavedText, stored.Error()));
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

void SetDueToday(MainWindowContext& context)
{
    ShowField(context.editor, &EditorFields::dueDay, QDate::currentDate());
}

} // namespace tandrel
