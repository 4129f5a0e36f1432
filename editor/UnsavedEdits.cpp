#include "editor/UnsavedEdits.h"

#include "editor/EditorTexts.h"
#include "editor/TaskEditor.h"
#include "platform/EditorView.h"
#include "platform/Platform.h"

namespace tandrel {

namespace {

EditorFields ShownFields(const EditorView& editor)
{
    return {editor.Title(), editor.Details(), editor.WebLink(), editor.TagTokens(), editor.DueDay()};
}

} // namespace

void RememberFieldsAsLoaded(MainWindowContext& context)
{
    context.state.FieldsAsLoaded = ShownFields(context.editor);
}

bool HasUnsavedEdits(const MainWindowContext& context)
{
    return context.state.SelectedTaskId >= 0 && !context.editor.EditorReadOnly()
        && ShownFields(context.editor) != context.state.FieldsAsLoaded;
}

bool MayLeaveTask(MainWindowContext& context)
{
    if (!HasUnsavedEdits(context))
        return true;
    const QString title = SavedTitle(context.editor.Title());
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
