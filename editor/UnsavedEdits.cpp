#include "editor/UnsavedEdits.h"

#include "editor/EditorTexts.h"
#include "editor/TaskEditor.h"
#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"

#include <tuple>

namespace tandrel {

namespace {

// The fields a save stores. The status and the priority are stored as they
// are chosen, and the calendar box is no value of the task.
auto SavedFields(const EditorFields& fields)
{
    return std::tie(fields.title, fields.details, fields.link, fields.tags, fields.dueDay);
}

} // namespace

void RememberFieldsAsLoaded(MainWindowContext& context)
{
    context.state.FieldsAsLoaded = context.editor.Fields();
}

bool HasUnsavedEdits(const MainWindowContext& context)
{
    return context.state.SelectedTaskId >= 0 && !context.editor.EditorReadOnly()
        && SavedFields(context.editor.Fields()) != SavedFields(context.state.FieldsAsLoaded);
}

bool MayLeaveTask(MainWindowContext& context)
{
    if (!HasUnsavedEdits(context))
        return true;
    const QString title = SavedTitle(context.editor.Fields().title);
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
