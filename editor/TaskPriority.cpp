#include "editor/TaskPriority.h"

#include "editor/StoredTask.h"
#include "list/RefreshTaskList.h"
#include "platform/EditorView.h"
#include "platform/Platform.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"

namespace tandrel {

namespace {

Outcome StorePriority(const QString& databasePath, qint64 taskId, const QString& priority)
{
    return ExecuteOn(databasePath, "UPDATE tasks SET priority=? WHERE id=?", priority, taskId);
}

} // namespace

void ApplyPriority(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId < 0)
        return;
    if (const Outcome stored = StorePriority(context.state.DatabasePath, taskId, context.editor.Priority().trimmed());
        !stored) {
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The priority could not be changed.\n"), stored.Error()));
        // The selector goes back to what is stored; the rest of the editor keeps what was typed.
        if (const Result<std::optional<StoredTask>> task = ReadStoredTask(context.state.DatabasePath, taskId);
            task && *task)
            context.editor.SetPriority((*task)->priority);
        return;
    }
    RefreshTaskList(context);
}

QString NextPriority(const QString& priority)
{
    const qsizetype index = PriorityWords.indexOf(priority);
    return PriorityWords[(index + 1) % PriorityWords.size()];
}

void CyclePriority(MainWindowContext& context)
{
    context.editor.SetPriority(NextPriority(context.editor.Priority()));
    ApplyPriority(context);
}

} // namespace tandrel
