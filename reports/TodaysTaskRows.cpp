/*
 * Reads the rows of today's tasks into the list form: an id list and a row list filled in step, so
 * that index i of one matches index i of the other. Each row's prefix icon comes from a
 * RowPrefixes that runs through all the rows. An error at any point gives an error instead of
 * rows.
 */
#include "reports/TodaysTaskRows.h"

#include "list/RowPrefix.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

namespace tandrel {

Result<TaskRows> ReadTodaysTaskRows(TaskStore& store)
{
    return store.Query(TodaysTasksStatement).AndThen([](Statement&& statement) {
        TaskRows result;
        RowPrefixes prefixes;
        // A query that fails part-way lists nothing, as the whole list does.
        return statement
            .EachRow([&](const Statement& row) {
                // The priority icon is passed as a callable, so it is only worked out if Next asks
                // for it.
                const QString icon = prefixes.Next(IsCompletedOrDone(row.Text(3)), row.Integer(4) == 1,
                                                   [&] { return PriorityIcon(row.Text(2)); });
                const QString attachment = row.Text(5);
                // The text "NULL", like an empty one, counts as no attachment.
                const bool attached = !attachment.isEmpty() && attachment != QLatin1String("NULL");
                result.ids.append(row.Integer(0));
                // Today's rows are never greyed.
                result.rows.append(ListRow{RowLine(icon, row.Text(1), attached), false});
            })
            .Map([&] { return result; });
    });
}

} // namespace tandrel
