#include "reports/DueSummaryRows.h"

#include "store/OuterSpaces.h"
#include "store/TaskStore.h"

namespace tandrel {

namespace {

constexpr std::string_view CountStatement
    = "SELECT COUNT(*) FROM tasks WHERE due_date IS NOT NULL AND due_date <> '' AND DATE(due_date) <= DATE('now', "
      "'+7 day') AND (status IS NULL OR status NOT IN ('Completed', 'Done', 'Finished'))";

constexpr std::string_view RowsStatement
    = "SELECT t.id, t.task, t.status, t.due_date, p.name FROM tasks t LEFT JOIN projects p ON t.project_id = p.id "
      "WHERE t.due_date IS NOT NULL AND t.due_date <> '' AND DATE(t.due_date) <= DATE('now', '+7 day') AND "
      "(t.status IS NULL OR t.status NOT IN ('Completed', 'Done', 'Finished')) ORDER BY DATE(t.due_date), p.id ASC";

QString OrWhenEmpty(const QString& text, const QString& substitute)
{
    return text.isEmpty() ? substitute : text;
}

} // namespace

Result<qint64> CountDueTasks(TaskStore& store)
{
    return store.QueryInteger(CountStatement);
}

Result<QList<DueSummaryRow>> ReadDueSummaryRows(TaskStore& store, const QDate& today)
{
    return store.Query(RowsStatement).AndThen([&today](Statement&& statement) {
        QList<DueSummaryRow> rows;
        // The rows come by date, so neighbours mostly share their due date
        // text: its status is worked out once for them all, and its texts shared.
        QString previousDueDate;
        DueStatus previousDue = DueStatusOf(previousDueDate, today);
        return statement
            .EachRow([&](const Statement& stored) {
                DueSummaryRow row;
                // Only spaces are trimmed: a tab or a line break at either end stays in the cell.
                row.task = WithoutOuterSpaces(stored.Text(1));
                row.status = OrWhenEmpty(WithoutOuterSpaces(stored.Text(2)), QStringLiteral("Active"));
                row.dueDate = WithoutOuterSpaces(stored.Text(3));
                row.project = OrWhenEmpty(WithoutOuterSpaces(stored.Text(4)), QStringLiteral("Default Project"));
                if (row.dueDate != previousDueDate) {
                    previousDue = DueStatusOf(row.dueDate, today);
                    previousDueDate = row.dueDate;
                }
                row.due = previousDue;
                rows.append(std::move(row));
            })
            .Map([&] { return rows; });
    });
}

} // namespace tandrel
