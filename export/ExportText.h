#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The text of the task export files. Other programs read these files, so
// their form stays exactly as it is: header, quoting, member order, indents.
namespace tandrel {

enum class ExportFormat { Csv, Json };

inline constexpr int ExportedColumnCount = 15;

// The columns of the export statement as the database names them, in order;
// the CSV header and the JSON member names.
inline constexpr std::array<const char*, ExportedColumnCount> ExportedColumns
    = {"id",       "project_name",  "task",     "category",        "status",          "details", "notes", "link",
       "priority", "creation_date", "due_date", "completion_date", "add_to_calendar", "tags",    "pinned"};

// One exported task: every column's text (NULL as empty text) in UTF-8, and the id as a number.
struct ExportRow {
    qint64 id = 0;
    std::array<QByteArrayView, ExportedColumnCount> values;
};

// "id,project_name,...,pinned" and a line feed.
QByteArray CsvHeaderLine();
// Each value in double quotes, doubled quotes inside, every line break inside
// a value as CR LF; the values joined by "," and the record ended by a line feed.
void AppendCsvRecord(QByteArray& out, const ExportRow& row);

// The JSON file is "[", the objects, then "\n]"; with no rows "[\n]".
inline constexpr QByteArrayView JsonOpening = "[";
inline constexpr QByteArrayView JsonClosing = "\n]";
// One object, with the comma before it when it is not the first.
void AppendJsonObject(QByteArray& out, const ExportRow& row, bool first);

// A record written a piece at a time, for a value too large to hold whole:
// the start with the id (idText in the CSV, the number in the JSON), then for
// each later column its opening, its value escaped in one or more pieces and
// its closing, then the end. The same text as the whole record gives.
void AppendRecordStart(QByteArray& out, ExportFormat format, qint64 id, QByteArrayView idText, bool first);
void AppendValueOpening(QByteArray& out, ExportFormat format, int column);
void AppendEscapedValue(QByteArray& out, ExportFormat format, QByteArrayView bytes);
void AppendValueClosing(QByteArray& out, ExportFormat format, int column);
void AppendRecordEnd(QByteArray& out, ExportFormat format);
// How much of the start of piece, a part of a longer value, is escaped
// exactly as within the whole value whatever bytes follow; the rest waits
// for them. It leaves back at most a CR (the CSV) or three bytes of a
// character (the JSON).
qsizetype EscapableLength(ExportFormat format, QByteArrayView piece);

// Backslashes doubled, double quotes as \u0022, line feed, carriage return
// and tab as \n, \r, \t, the other control characters as \u00XX; everything
// else as it is, but for bytes that are not UTF-8, each written as U+FFFD.
QString EscapeJsonText(const QString& text);
void AppendJsonEscaped(QByteArray& out, QByteArrayView utf8);

} // namespace tandrel
