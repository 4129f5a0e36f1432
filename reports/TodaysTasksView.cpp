/*
 * Reads today's unfinished tasks into list rows and switches the main window's task list between
 * them and the whole list. TodaysTasksToggled flips the mode flag and keeps the filter bar's
 * toggle in step with it. It then either refills the whole list through RefreshTaskList or fills
 * today's rows through ShowTodaysTasks, which reads them through ReadTodaysTaskRows. Both paths
 * end by selecting the first row when any is listed. TaskRowIds in the shared state holds the id
 * of each shown row at the same index.
 */
#include "reports/TodaysTasksView.h"

#include "list/RefreshTaskList.h"
#include "list/RowPrefix.h"
#include "list/TaskCounts.h"
#include "platform/FilterBarView.h"
#include "platform/TaskListView.h"
#include "store/FinishedStatus.h"
#include "store/TaskStore.h"

namespace tandrel {

namespace {

// Its columns are what ReadTodaysTaskRows reads by index: 0 id, 1 title, 2 priority, 3 status, 4
// pinned (NULL as 0), 5 attachment name (NULL as empty). A status of "Done" in any case leaves the
// task out, while no status keeps it. Priority "High" sorts as 2, and an unknown or missing one
// sorts as 5, after "low".
constexpr std::string_view TodaysTasksStatement
    = "SELECT id, task, priority, status, COALESCE(pinned,0) AS pinned, COALESCE(attachment_filename,'') AS attach, "
      "COALESCE(creation_date,'') AS created FROM tasks WHERE (LOWER(task) LIKE '%new task%' OR date(created) = "
      "date('now','localtime')) AND (LOWER(status) NOT IN ('completed','done','finished') OR status IS NULL) ORDER "
      "BY CASE LOWER(priority)   WHEN 'critical' THEN 1   WHEN 'high' THEN 2   WHEN 'medium' THEN 3   WHEN 'low' "
      "THEN 4   ELSE 5 END, due_date ASC;";

void ShowTodaysTasks(MainWindowContext& context)
{
    // A database that cannot be read gives no rows, so the list is cleared rather than left
    // showing the rows of before.
    std::optional<TaskRows> rows = ReadTodaysTaskRows(context.state.DatabasePath);
    if (!rows)
        rows.emplace();
    // The ids go into the state before the rows are shown, so the id at index i belongs to row i
    // whenever the list is seen.
    context.state.TaskRowIds = std::move(rows->ids);
    context.taskList.SetTaskRows(rows->rows);
    context.taskList.SetTaskCountText(TaskCountText(context.state.TaskRowIds.size()));
}

} // namespace

std::optional<TaskRows> ReadTodaysTaskRows(const QString& databasePath)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return std::nullopt;
    Statement statement = store->Query(TodaysTasksStatement);
    TaskRows result;
    RowPrefixes prefixes;
    while (statement.NextRow()) {
        // Next is asked once per row in list order, with the finished status, whether pinned is
        // exactly 1, and the priority text.
        const QString icon = prefixes.Next(IsCompletedOrDone(statement.Text(3)), statement.Integer(4) == 1,
                                           statement.Text(2));
        QString title = statement.Text(1);
        const QString attachment = statement.Text(5);
        // SQL NULL has already become empty in the statement; a stored text "NULL" is treated the
        // same and gets no mark.
        if (!attachment.isEmpty() && attachment != QLatin1String("NULL"))
            title += AttachmentMark();
        // The id and its row are appended in the same step, so both lists keep the same length.
        result.ids.append(statement.Integer(0));
        // Today's rows are never greyed.
        result.rows.append(ListRow{RowLine(icon, title), false});
    }
    // A query that fails part-way lists nothing, as the whole list does.
    if (statement.Failed())
        return TaskRows{};
    return result;
}

void TodaysTasksToggled(MainWindowContext& context)
{
    if (context.state.TodaysTasksMode) {
        context.state.TodaysTasksMode = false;
        if (context.filterBar.TodaysTasksOn())
            context.filterBar.SetTodaysTasksOn(false);
        RefreshTaskList(context);
    } else {
        context.state.TodaysTasksMode = true;
        // The click has pressed the toggle; it shows the mode whatever came before.
        if (!context.filterBar.TodaysTasksOn())
            context.filterBar.SetTodaysTasksOn(true);
        ShowTodaysTasks(context);
    }
    // Runs after either branch, so leaving the mode also selects the first row of the whole list;
    // an empty list selects nothing.
    if (!context.state.TaskRowIds.isEmpty())
        context.taskList.SelectRow(0);
}

} // namespace tandrel
