#include "export/TaskExportFile.h"

#include "export/ExportText.h"
#include "store/TaskStore.h"

#include <QSaveFile>

namespace tandrel {

namespace {

// Rows are written in pieces of about this size, so memory stays small
// whatever the number of tasks.
constexpr qsizetype WriteChunkBytes = 1 << 20;

ExportRow ReadExportRow(const Statement& rows)
{
    ExportRow row;
    row.id = rows.Integer(0);
    for (int column = 0; column < ExportedColumnCount; ++column)
        row.values[column] = rows.Utf8(column);
    return row;
}

} // namespace

std::string TaskExportStatement(bool oneProject)
{
    std::string sql =
        "SELECT t.id, IFNULL(p.name, 'Unassigned') AS project_name, t.task, t.category, t.status, t.details, "
        "t.notes, t.link, t.priority, t.creation_date, t.due_date, t.completion_date, t.add_to_calendar, t.tags, "
        "t.pinned FROM tasks t LEFT JOIN projects p ON t.project_id = p.id";
    if (oneProject)
        sql += " WHERE t.project_id = ?";
    sql += " ORDER BY p.name COLLATE NOCASE ASC, t.id ASC";
    return sql;
}

TaskExportResult WriteTaskExport(const QString& databasePath, std::optional<qint64> projectId, ExportFormat format,
                                 const QString& path)
{
    using Outcome = TaskExportResult::Outcome;
    std::optional<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {Outcome::DatabaseNotOpened};
    const std::string sql = TaskExportStatement(projectId.has_value());
    Statement rows = projectId ? store->Query(sql, *projectId) : store->Query(sql);
    bool hasRow = rows.NextRow();
    if (rows.Failed())
        return {Outcome::QueryFailed};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {Outcome::FileNotWritten};
    QByteArray text = format == ExportFormat::Csv ? CsvHeaderLine() : JsonOpening.toByteArray();
    qint64 count = 0;
    bool written = true;
    for (; hasRow && written; hasRow = rows.NextRow()) {
        const ExportRow row = ReadExportRow(rows);
        if (format == ExportFormat::Csv)
            AppendCsvRecord(text, row);
        else
            AppendJsonObject(text, row, count == 0);
        ++count;
        if (text.size() >= WriteChunkBytes) {
            written = file.write(text) == text.size();
            text.resize(0);
        }
    }
    if (rows.Failed()) {
        file.cancelWriting();
        return {Outcome::QueryFailed};
    }
    if (format == ExportFormat::Json)
        text.append(JsonClosing);
    written = written && file.write(text) == text.size();
    if (!written || !file.commit())
        return {Outcome::FileNotWritten};
    return {Outcome::Written, count};
}

} // namespace tandrel
