#include "editor/TaskPriority.h"

#include "list/RefreshTaskList.h"
#include "platform/EditorView.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"

namespace tandrel {

void ApplyPriority(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId < 0)
        return;
    const QString priority = context.editor.Priority().trimmed();
    if (auto store = OpenTaskStore(context.state.DatabasePath))
        store->Execute("UPDATE tasks SET priority=? WHERE id=?", priority, taskId);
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
