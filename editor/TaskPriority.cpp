/*
 * Stores the editor's priority for the selected task as a journaled change and steps through the
 * priority words. CyclePriority first shows the next word, then ApplyPriority writes it. A refused
 * write puts the stored priority back into the selector, and a stored one refreshes the task list.
 */
#include "editor/TaskPriority.h"

#include "editor/ShowField.h"
#include "editor/StoredTask.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/EditorView.h"
#include "platform/interfaces/Platform.h"
#include "store/TaskStore.h"
#include "store/TaskWords.h"
#include "store/JournaledChange.h"

namespace tandrel {

void ApplyPriority(MainWindowContext& context)
{
    const qint64 taskId = context.state.SelectedTaskId;
    if (taskId < 0)
        return;
    // Kept as a reference so the same opened store serves the read-back after a refused write.
    Result<TaskStore>& store = context.store.Open();
    const QString priority = context.editor.Fields().priority.trimmed();
    if (const Outcome stored = store.AndThen([&](TaskStore& opened) {
            return Journaled(opened, QStringLiteral("Set Priority “%1”").arg(priority), [&] {
                return opened.Execute("UPDATE tasks SET priority=? WHERE id=?", priority, taskId);
            });
        });
        !stored) {
        ShowError(context.platform,
                  RefusedChangeText(QStringLiteral("The priority could not be changed.\n"), stored.Error()));
        // The selector goes back to what is stored; the rest of the editor keeps what was typed.
        if (const Result<std::optional<StoredTask>> task
            = store.AndThen([taskId](TaskStore& opened) { return ReadStoredTask(opened, taskId); });
            task && *task)
            ShowField(context.editor, &EditorFields::priority, (*task)->priority);
        return;
    }
    RefreshTaskList(context);
}

QString NextPriority(const QString& priority)
{
    const qsizetype index = PriorityWords.indexOf(priority);
    // An unknown word gives index -1, and (-1 + 1) % size picks the first word; the last word
    // wraps round to index 0.
    return PriorityWords[(index + 1) % PriorityWords.size()];
}

void CyclePriority(MainWindowContext& context)
{
    // Shown first because ApplyPriority takes the word from the editor's fields.
    ShowField(context.editor, &EditorFields::priority, NextPriority(context.editor.Fields().priority));
    ApplyPriority(context);
}

} // namespace tandrel
