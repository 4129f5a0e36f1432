#include "editor/TaskEditor.h"

#include "editor/EditorTexts.h"
#include "editor/StoredTask.h"
#include "editor/TagTokens.h"
#include "list/RefreshTaskList.h"
#include "list/TodaysTasks.h"
#include "platform/MainWindowView.h"
#include "platform/Platform.h"
#include "store/DateTexts.h"
#include "store/TaskWords.h"
#include "store/TextLimits.h"

namespace tandrel {

namespace {

void ShowDetailsWithinLimit(MainWindowView& view)
{
    const QString details = view.Details();
    const QString limited = LeftWithinLength(details, MaxDetailsLength);
    if (limited.size() != details.size())
        view.SetDetails(limited);
    view.SetDetailsLabel(DetailsCounter(limited.size()));
}

} // namespace

void ShowEditor(MainWindowContext& context, bool visible)
{
    context.view.SetEditorVisible(visible);
    const bool taskShown = context.state.SelectedTaskId >= 0 && context.view.RowCount() > 0;
    context.view.SetEmptyListHintVisible(!taskShown);
}

void LoadTaskIntoEditor(MainWindowContext& context, qint64 taskId)
{
    const std::optional<StoredTask> task = ReadStoredTask(context.state.DatabasePath, taskId);
    if (!task)
        return;
    MainWindowView& view = context.view;

    view.SetTitle(EditorTitle(task->task));
    view.SetStatus(task->status);
    view.SetDetails(task->details);
    view.SetWebLink(task->link);
    view.SetPriority(task->priority);
    // The box asks for a calendar file at the next save; a file once written is not asked for again.
    if (task->addToCalendar == 1)
        view.SetAddToCalendar(false);
    view.SetTagTokens(TokensFromStoredTags(task->tags));
    ShowDetailsWithinLimit(view);
    view.SetAttachmentLine(AttachmentLine(task->attachmentFilename), !task->attachmentFilename.isEmpty());
    view.SetEditorReadOnly(view.Status().toLower() == QLatin1String("completed"));
    view.SetOpenLinkEnabled(!view.WebLink().isEmpty());

    ApplicationState& state = context.state;
    if (view.ProjectIndex() != 0)
        state.CurrentProjectId = task->projectId;
    if (!state.ProjectSelectorIds.contains(task->projectId)) {
        view.SelectProject(0);
        state.CurrentProjectId = 0;
    }

    const QString dueDate = task->dueDate.trimmed();
    if (dueDate.isEmpty() || dueDate == NoDueDate) {
        view.SetDueDay(QDate::fromString(NoDueDate, QStringLiteral("yyyy-MM-dd")));
    } else if (const QDate day = QDate::fromString(dueDate, QStringLiteral("yyyy-MM-dd")); day.isValid()) {
        view.SetDueDay(day);
    }

    if (IsCompletedOrDone(task->status)) {
        view.SetPinButtonEnabled(false);
    } else {
        view.SetPinButtonEnabled(true);
        view.SetPinButtonPinned(task->pinned == 1);
    }
}

void SaveTask(MainWindowContext& context)
{
    ApplicationState& state = context.state;
    MainWindowView& view = context.view;
    if (state.SelectedTaskId < 0 || view.EditorReadOnly())
        return;

    TaskEdits edits;
    const QDate day = DueDatePickerDay(context);
    edits.dueDate = day.isValid() ? DateText(day) : NoDueDate;
    edits.tags = TagsText(view.TagTokens());
    edits.title = SavedTitle(view.Title());
    edits.status = view.Status();
    edits.details = view.Details();
    edits.link = view.WebLink();
    edits.priority = view.Priority();
    edits.addToCalendar = view.AddToCalendar();
    const Result<bool> stored = StoreTaskEdits(state.DatabasePath, state.SelectedTaskId, edits);
    if (!stored) {
        // Nothing is read back over the editor, so what was typed stays there to be saved again.
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The Task could not be saved.\n"), stored.Error()));
        return;
    }
    // The sound tells the person the task was saved, so a save that stored nothing stays silent.
    if (*stored)
        context.platform.PlaySound(SystemSound::Saved);
    LeaveTodaysTasks(context);
    RefreshTaskList(context);
}

void DetailsChanged(MainWindowContext& context)
{
    ShowDetailsWithinLimit(context.view);
}

QDate DueDatePickerDay(const MainWindowContext& context)
{
    return context.view.DueDay();
}

void SetDueToday(MainWindowContext& context)
{
    context.view.SetDueDay(QDate::currentDate());
}

} // namespace tandrel
