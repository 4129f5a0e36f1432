#pragma once

#include "store/Result.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace tandrel {

class TaskStore;

// Which tasks the command line lists.
enum class ListedView { Unfinished, Today, Due, Finished, All };

struct ListedTask {
    qint64 id = 0;
    // The title as the editor shows it.
    QString title;
    QString status;
    QString priority;
    // Empty for no due date.
    QString due;
    qint64 projectId = 0;
    // Empty for a project deleted since.
    QString project;
    QStringList tags;
    bool pinned = false;
    bool finished = false;
};

// The tasks of the view in the window's order: the list's, or the today's
// view's; the due tasks by their day. Only those of the project when one is
// given, and those the search text finds when it is not empty.
Result<QList<ListedTask>> ReadListedTasks(TaskStore& store, ListedView view, std::optional<qint64> projectId,
                                          const QString& searchText);

} // namespace tandrel
