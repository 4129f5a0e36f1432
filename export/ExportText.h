#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The text of the task export files. Other programs read these files, so
// their form stays exactly as it is: header, quoting, member order, indents.
namespace tandrel {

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

// Backslashes doubled, double quotes as \u0022, line feed, carriage return
// and tab as \n, \r, \t, the other control characters as \u00XX; everything
// else as it is, but for bytes that are not UTF-8, each written as U+FFFD.
QString EscapeJsonText(const QString& text);
void AppendJsonEscaped(QByteArray& out, QByteArrayView utf8);

} // namespace tandrel
