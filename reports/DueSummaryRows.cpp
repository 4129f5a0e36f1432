#include "reports/DueSummaryRows.h"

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

qint64 CountDueTasks(const QString& databasePath)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    return store ? store->QueryInteger(CountStatement) : 0;
}

std::optional<QList<DueSummaryRow>> ReadDueSummaryRows(const QString& databasePath, const QDate& today)
{
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return std::nullopt;
    Statement statement = store->Query(RowsStatement);
    QList<DueSummaryRow> rows;
    while (statement.NextRow()) {
        DueSummaryRow row;
        row.task = statement.Text(1).trimmed();
        row.status = OrWhenEmpty(statement.Text(2).trimmed(), QStringLiteral("Active"));
        row.dueDate = statement.Text(3).trimmed();
        row.project = OrWhenEmpty(statement.Text(4).trimmed(), QStringLiteral("Default Project"));
        row.due = DueStatusOf(row.dueDate, today);
        rows.append(std::move(row));
    }
    if (statement.Failed())
        return std::nullopt;
    return rows;
}

} // namespace tandrel
