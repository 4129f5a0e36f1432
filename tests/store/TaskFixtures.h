#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Tasks and projects as the tests set them up in a real database file.
namespace tandrel::test {

// One task row. A column left unset is stored as NULL; the defaults are those
// of a task made by the program.
struct TaskFixture {
    std::optional<qint64> projectId = 1;
    std::optional<QString> task = QStringLiteral("Task");
    std::optional<QString> category = QString();
    std::optional<QString> status = QStringLiteral("Active");
    std::optional<QString> details = QString();
    std::optional<QString> notes = QString();
    std::optional<QString> link = QString();
    std::optional<QString> attachmentBlob = std::nullopt;
    std::optional<QString> attachmentFilename = std::nullopt;
    std::optional<QString> priority = QStringLiteral("Medium");
    std::optional<QString> creationDate = QStringLiteral("2026-01-01 09:00:00");
    std::optional<QString> dueDate = QStringLiteral("2038-01-01");
    std::optional<QString> completionDate = std::nullopt;
    std::optional<qint64> addToCalendar = 0;
    std::optional<QString> tags = QString();
    std::optional<qint64> pinned = 0;
};

// A new database file with the program's schema and its "Default Project" (id 1).
void MakeTaskDatabase(const QString& databasePath);

// The new task's id.
qint64 InsertTask(const QString& databasePath, const TaskFixture& task);

// InsertTask, then the task's attachment set to the value of an SQL
// expression, for values a bound parameter cannot give (blobs, numbers,
// generated lengths). The new task's id.
qint64 InsertTaskWithAttachment(const QString& databasePath, const TaskFixture& task, const char* attachmentExpression);

// The new project's id.
qint64 InsertProject(const QString& databasePath, const QString& name);

// One column of one task as text (NULL reads as "<NULL>"), for checking what a command stored.
QString TaskColumn(const QString& databasePath, qint64 taskId, const QString& column);

} // namespace tandrel::test
