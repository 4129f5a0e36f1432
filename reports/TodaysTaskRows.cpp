#include "reports/TodaysTaskRows.h"

#include "list/RowPrefix.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

namespace tandrel {

namespace {

constexpr std::string_view TodaysTasksStatement
    = "SELECT id, task, priority, status, COALESCE(pinned,0) AS pinned, COALESCE(attachment_filename,'') AS attach, "
      "COALESCE(creation_date,'') AS created FROM tasks WHERE (LOWER(task) LIKE '%new task%' OR date(created) = "
      "date('now','localtime')) AND (LOWER(status) NOT IN ('completed','done','finished') OR status IS NULL) ORDER "
      "BY CASE LOWER(priority)   WHEN 'critical' THEN 1   WHEN 'high' THEN 2   WHEN 'medium' THEN 3   WHEN 'low' "
      "THEN 4   ELSE 5 END, due_date ASC;";

} // namespace

Result<TaskRows> ReadTodaysTaskRows(TaskStore& store)
{
    return store.Query(TodaysTasksStatement).AndThen([](Statement&& statement) {
        TaskRows result;
        RowPrefixes prefixes;
        // A query that fails part-way lists nothing, as the whole list does.
        return statement
            .EachRow([&](const Statement& row) {
                const QString icon = prefixes.Next(IsCompletedOrDone(row.Text(3)), row.Integer(4) == 1,
                                                   [&] { return PriorityIcon(row.Text(2)); });
                const QString attachment = row.Text(5);
                const bool attached = !attachment.isEmpty() && attachment != QLatin1String("NULL");
                result.ids.append(row.Integer(0));
                // Today's rows are never greyed.
                result.rows.append(ListRow{RowLine(icon, row.Text(1), attached), false});
            })
            .Map([&] { return result; });
    });
}

} // namespace tandrel
