#include "export/TaskExportFile.h"

#include "export/ExportText.h"
#include "store/ReadSnapshot.h"
#include "store/FileFailure.h"
#include "store/TaskStore.h"

#include <QSaveFile>

#include <sqlite3.h>

#include <array>
#include <optional>

namespace tandrel {

namespace {

using Status = TaskExportResult::Status;

// Rows are written in pieces of about this size, so memory stays small
// whatever the number of tasks.
constexpr qsizetype WriteChunkBytes = 1 << 20;

// A value up to this size is read whole with its row. A longer one, which
// only another program can store, is read from the file and written in
// pieces of this size, so that no value of any size is ever held whole.
constexpr int ValueBytesReadWhole = 1 << 20;

// The columns after the id and the project's name all come from the task's own row.
constexpr int FirstTaskColumn = 2;

// What the selection's statements share after their columns: the tasks, of
// one project or all, with their projects, in the file's order.
std::string SelectionFrom(bool oneProject)
{
    std::string sql = " FROM tasks t LEFT JOIN projects p ON t.project_id = p.id";
    if (oneProject)
        sql += " WHERE t.project_id = ?";
    return sql + " ORDER BY p.name COLLATE NOCASE ASC, t.id ASC";
}

// The selection's rows in order, each row's id and project name: sorting
// them holds nothing of the tasks' texts, however long.
std::string ExportOrderStatement(bool oneProject)
{
    return "SELECT t.id, IFNULL(p.name, 'Unassigned')" + SelectionFrom(oneProject);
}

// The columns firstColumn to lastColumn of one task; its id is the one parameter.
std::string TaskColumnsStatement(int firstColumn, int lastColumn)
{
    std::string sql = "SELECT ";
    for (int column = firstColumn; column <= lastColumn; ++column) {
        if (column > firstColumn)
            sql += ", ";
        sql += ExportedColumns[column];
    }
    return sql + " FROM tasks WHERE id = ?";
}

// The file's text, handed to the file whenever a piece of it is ready.
class ExportFileText {
public:
    explicit ExportFileText(QSaveFile& file)
        : file_(file)
    {
    }

    QByteArray& Text() { return text_; }

    // Hands the text over once it has grown to a piece worth a write.
    void WriteWhenFull()
    {
        if (text_.size() >= WriteChunkBytes)
            Write();
    }

    // Whether every write so far went through.
    bool Written() const { return written_; }

    // Hands the rest over; false when any write failed.
    bool Finish()
    {
        Write();
        return written_;
    }

private:
    void Write()
    {
        written_ = written_ && file_.write(text_) == text_.size();
        text_.resize(0);
    }

    QSaveFile& file_;
    QByteArray text_;
    bool written_ = true;
};

// Reads the tasks' columns for the file, each row whole unless one of its
// values is longer than a value read whole; such a row is read column by
// column and such a value streamed from the file in pieces.
class TaskColumnsReader {
public:
    explicit TaskColumnsReader(TaskStore& store)
        : store_(store)
    {
    }

    // Writes the record of the task whose id and project name row holds,
    // the file's first or not, handing the text to the file on the way.
    // Fails with the reason when the task cannot be read.
    Outcome AppendRecord(ExportFileText& file, ExportFormat format, ExportRow& row, bool first)
    {
        const qint64 id = row.id;
        Result<Statement>& whole = Prepared(wholeRow_, FirstTaskColumn, ExportedColumnCount - 1);
        Result<bool> found = StepLimited(whole, id);
        if (found && *found) {
            for (int column = FirstTaskColumn; column < ExportedColumnCount; ++column)
                row.values[column] = whole->Utf8(column - FirstTaskColumn);
            if (format == ExportFormat::Csv)
                AppendCsvRecord(file.Text(), row);
            else
                AppendJsonObject(file.Text(), row, first);
            return {};
        }
        if (found)
            return TaskGone(id);
        if (found.Error().code != SQLITE_TOOBIG)
            return found.Error();
        AppendRecordStart(file.Text(), format, id, row.values[0], first);
        AppendValueOpening(file.Text(), format, 1);
        AppendEscapedValue(file.Text(), format, row.values[1]);
        AppendValueClosing(file.Text(), format, 1);
        for (int column = FirstTaskColumn; column < ExportedColumnCount; ++column) {
            AppendValueOpening(file.Text(), format, column);
            if (Outcome value = AppendValue(file, format, id, column); !value)
                return value;
            AppendValueClosing(file.Text(), format, column);
        }
        AppendRecordEnd(file.Text(), format);
        return {};
    }

private:
    // The statement reading those columns, prepared the first time it is needed.
    Result<Statement>& Prepared(std::optional<Result<Statement>>& statement, int firstColumn, int lastColumn)
    {
        if (!statement)
            statement.emplace(store_.Query(TaskColumnsStatement(firstColumn, lastColumn)));
        return *statement;
    }

    // Steps statement on the task, failing with SQLITE_TOOBIG rather than
    // loading a value longer than a value read whole.
    Result<bool> StepLimited(Result<Statement>& statement, qint64 id)
    {
        if (!statement)
            return statement.Error();
        statement->Reset();
        if (const Outcome bound = statement->Bind(1, id); !bound)
            return bound.Error();
        const int limit = store_.LimitValueBytes(ValueBytesReadWhole);
        Result<bool> found = statement->NextRow();
        store_.LimitValueBytes(limit);
        return found;
    }

    // One value of the task: whole when it is short, otherwise in pieces
    // from the file, or whole after all when the file cannot give pieces.
    Outcome AppendValue(ExportFileText& file, ExportFormat format, qint64 id, int column)
    {
        Result<Statement>& single = Prepared(columns_[std::size_t(column)], column, column);
        Result<bool> found = StepLimited(single, id);
        if (!found && found.Error().code == SQLITE_TOOBIG) {
            const PiecesRead pieces = AppendInPieces(file, format, id, column);
            if (pieces == PiecesRead::All)
                return {};
            if (pieces == PiecesRead::Part)
                return StoreError{QStringLiteral("The stored %1 of task %2 could not be read.")
                                      .arg(QLatin1String(ExportedColumns[column]))
                                      .arg(id),
                                  SQLITE_IOERR};
            single->Reset();
            found = single->NextRow();
        }
        if (!found)
            return found.Error();
        if (!*found)
            return TaskGone(id);
        AppendEscapedValue(file.Text(), format, single->Utf8(0));
        return {};
    }

    enum class PiecesRead { All, Part, None };

    PiecesRead AppendInPieces(ExportFileText& file, ExportFormat format, qint64 id, int column)
    {
        StoredValueSize values = store_.ValueSizes("tasks", ExportedColumns[column]);
        // What a piece ends with that depends on the bytes after it waits for them.
        QByteArray waiting;
        bool begun = false;
        const bool read = values.ReadInPieces(id, ValueBytesReadWhole, [&](QByteArrayView piece) {
            begun = true;
            waiting.append(piece);
            const qsizetype ready = EscapableLength(format, waiting);
            AppendEscapedValue(file.Text(), format, QByteArrayView(waiting).first(ready));
            waiting.remove(0, ready);
            file.WriteWhenFull();
        });
        if (!read)
            return begun ? PiecesRead::Part : PiecesRead::None;
        AppendEscapedValue(file.Text(), format, waiting);
        return PiecesRead::All;
    }

    static StoreError TaskGone(qint64 id)
    {
        return StoreError{QStringLiteral("Task %1 is no longer in the database.").arg(id), SQLITE_NOTFOUND};
    }

    TaskStore& store_;
    std::optional<Result<Statement>> wholeRow_;
    std::array<std::optional<Result<Statement>>, ExportedColumnCount> columns_;
};

} // namespace

std::string TaskExportStatement(bool oneProject)
{
    return "SELECT t.id, IFNULL(p.name, 'Unassigned') AS project_name, t.task, t.category, t.status, t.details, "
           "t.notes, t.link, t.priority, t.creation_date, t.due_date, t.completion_date, t.add_to_calendar, t.tags, "
           "t.pinned"
        + SelectionFrom(oneProject);
}

TaskExportResult WriteTaskExport(const QString& databasePath, std::optional<qint64> projectId, ExportFormat format,
                                 const QString& path)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {Status::DatabaseNotOpened, 0, store.Error().text};
    // The order and each task's columns are read in one transaction, so
    // they come from one state of the file whatever another program writes.
    const ReadSnapshot snapshot(*store);
    const std::string sql = ExportOrderStatement(projectId.has_value());
    Result<Statement> rows = projectId ? store->Query(sql, *projectId) : store->Query(sql);
    if (!rows)
        return {Status::QueryFailed, 0, rows.Error().text};
    Result<bool> hasRow = rows->NextRow();
    if (!hasRow)
        return {Status::QueryFailed, 0, hasRow.Error().text};

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {Status::FileNotWritten, 0, FileFailure(file).text};
    ExportFileText text(file);
    text.Text() = format == ExportFormat::Csv ? CsvHeaderLine() : JsonOpening.toByteArray();
    TaskColumnsReader columns(*store);
    qint64 count = 0;
    while (*hasRow && text.Written()) {
        ExportRow row;
        row.id = rows->Integer(0);
        row.values[0] = rows->Utf8(0);
        row.values[1] = rows->Utf8(1);
        if (const Outcome read = columns.AppendRecord(text, format, row, count == 0); !read) {
            // A query that fails half-way leaves no file at all.
            file.cancelWriting();
            return {Status::QueryFailed, 0, read.Error().text};
        }
        ++count;
        text.WriteWhenFull();
        hasRow = rows->NextRow();
        if (!hasRow) {
            file.cancelWriting();
            return {Status::QueryFailed, 0, hasRow.Error().text};
        }
    }
    if (format == ExportFormat::Json)
        text.Text().append(JsonClosing);
    if (!text.Finish() || !file.commit())
        return {Status::FileNotWritten, 0, FileFailure(file).text};
    return {Status::Written, count, {}};
}

} // namespace tandrel
