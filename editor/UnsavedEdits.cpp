#include "editor/UnsavedEdits.h"

#include "editor/EditorTexts.h"
#include "editor/StoredTask.h"
#include "editor/TagTokens.h"
#include "editor/TaskEditor.h"
#include "platform/EditorView.h"
#include "platform/Platform.h"
#include "store/TextLimits.h"

namespace tandrel {

namespace {

// Whether a save would store anything other than what is stored. Both sides
// go through the save's own forms, so a title's marker or tags past their
// limit, which a load shows and a save drops, are no edit.
bool SaveWouldChange(const EditorView& editor, const StoredTask& task)
{
    if (const std::optional<QDate> day = DueDayShownFor(task.dueDate); day && *day != editor.DueDay())
        return true;
    return SavedTitle(editor.Title()) != SavedTitle(EditorTitle(task.task)) || editor.Status() != task.status
        || editor.Priority() != task.priority || editor.Details() != LeftWithinLength(task.details, MaxDetailsLength)
        || editor.WebLink() != task.link || TagsText(editor.TagTokens()) != TagsText(TokensFromStoredTags(task.tags));
}

} // namespace

bool HasUnsavedEdits(const MainWindowContext& context)
{
    if (context.state.SelectedTaskId < 0 || context.editor.EditorReadOnly())
        return false;
    const Result<std::optional<StoredTask>> stored = ReadStoredTask(context.state.DatabasePath, context.state.SelectedTaskId);
    // A database that cannot be read could not take the edits either, and a
    // task deleted meanwhile has nothing left to save them into.
    return stored && *stored && SaveWouldChange(context.editor, **stored);
}

bool MayLeaveTask(MainWindowContext& context)
{
    if (!HasUnsavedEdits(context))
        return true;
    const QString title = context.editor.Title().trimmed();
    switch (context.platform.AskToSaveChanges(QStringLiteral("Save changes to “%1”?").arg(title))) {
    case SaveChangesAnswer::Save:
        return SaveTask(context);
    case SaveChangesAnswer::Discard:
        LoadTaskIntoEditor(context, context.state.SelectedTaskId);
        return true;
    case SaveChangesAnswer::Cancel:
        break;
    }
    return false;
}

} // namespace tandrel
