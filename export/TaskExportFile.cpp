#include "export/TaskExportFile.h"

#include "export/ExportText.h"
#include "store/FileFailure.h"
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
    std::string sql
        = "SELECT t.id, IFNULL(p.name, 'Unassigned') AS project_name, t.task, t.category, t.status, t.details, "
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
    using Status = TaskExportResult::Status;
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {Status::DatabaseNotOpened, 0, store.Error().text};
    const std::string sql = TaskExportStatement(projectId.has_value());
    Result<Statement> rows = projectId ? store->Query(sql, *projectId) : store->Query(sql);
    if (!rows)
        return {Status::QueryFailed, 0, rows.Error().text};
    Result<bool> hasRow = rows->NextRow();
    if (!hasRow)
        return {Status::QueryFailed, 0, hasRow.Error().text};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {Status::FileNotWritten, 0, FileFailure(file).text};
    QByteArray text = format == ExportFormat::Csv ? CsvHeaderLine() : JsonOpening.toByteArray();
    qint64 count = 0;
    bool written = true;
    while (*hasRow && written) {
        const ExportRow row = ReadExportRow(*rows);
        if (format == ExportFormat::Csv)
            AppendCsvRecord(text, row);
        else
            AppendJsonObject(text, row, count == 0);
        ++count;
        if (text.size() >= WriteChunkBytes) {
            written = file.write(text) == text.size();
            text.resize(0);
        }
        hasRow = rows->NextRow();
        if (!hasRow) {
            // A query that fails half-way leaves no file at all.
            file.cancelWriting();
            return {Status::QueryFailed, 0, hasRow.Error().text};
        }
    }
    if (format == ExportFormat::Json)
        text.append(JsonClosing);
    written = written && file.write(text) == text.size();
    if (!written || !file.commit())
        return {Status::FileNotWritten, 0, FileFailure(file).text};
    return {Status::Written, count, {}};
}

} // namespace tandrel
