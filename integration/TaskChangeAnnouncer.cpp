#include "integration/TaskChangeAnnouncer.h"

#include "platform/interfaces/ScriptingService.h"
#include "store/TaskStore.h"

#include <QAbstractEventDispatcher>

namespace tandrel {

TaskChangeAnnouncer::TaskChangeAnnouncer(ScriptingService& service)
    : service_(service)
    , rowsWritten_(RowsWrittenSoFar())
{
    // The loop waits only between handlers, or while a command shows a modal
    // window: the writes before the wait are announced together, once.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TaskChangeAnnouncer::AnnounceWrites);
}

void TaskChangeAnnouncer::AnnounceWrites()
{
    const quint64 rowsWritten = RowsWrittenSoFar();
    if (rowsWritten == rowsWritten_)
        return;
    rowsWritten_ = rowsWritten;
    service_.AnnounceTasksChanged();
}

} // namespace tandrel
