/*
 * Sets up task and project rows in a real database file for tests, then reads them back, with each
 * helper opening its own TaskStore on the given path. MakeTaskDatabase has to run first, because
 * TaskStoreTest shows that OpenTaskStore refuses a file that does not exist. Failures are reported
 * through gtest's non-fatal EXPECT macros, so the calling test keeps running. The insert helpers
 * return the id from LastInsertedId, or -1 when no store or statement could be had. TaskColumn
 * returns an empty QString in that case.
 */
#include "tests/store/TaskFixtures.h"

#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <variant>
#include <vector>

namespace tandrel::test {

namespace {

using ColumnValue = std::variant<std::nullptr_t, qint64, QString>;

// An unset optional becomes nullptr, which binds as SQL NULL. A set optional becomes its qint64 or
// QString alternative. A set but empty QString stays text, and TaskStoreTest shows that empty
// QStrings are stored as text rather than NULL.
template <typename T> ColumnValue ValueOf(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    return *value;
}

} // namespace

void MakeTaskDatabase(const QString& databasePath)
{
    // An ASSERT in a void helper only returns from the helper, so the caller must not count on the
    // file existing after a failure here.
    ASSERT_FALSE(QFileInfo::exists(databasePath)) << databasePath.toStdString();
    // Creates the file's folder before PrepareDatabase runs on the path.
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    PrepareDatabase(databasePath);
    ASSERT_TRUE(QFileInfo::exists(databasePath));
}

qint64 InsertTask(const QString& databasePath, const TaskFixture& task)
{
    // One vector gives both the column list and the bind order, so column n always binds to
    // placeholder n.
    const std::vector<std::pair<const char*, ColumnValue>> columns = {
        {"project_id", ValueOf(task.projectId)},
        {"task", ValueOf(task.task)},
        {"category", ValueOf(task.category)},
        {"status", ValueOf(task.status)},
        {"details", ValueOf(task.details)},
        {"notes", ValueOf(task.notes)},
        {"link", ValueOf(task.link)},
        {"attachment_blob", ValueOf(task.attachmentBlob)},
        {"attachment_filename", ValueOf(task.attachmentFilename)},
        {"priority", ValueOf(task.priority)},
        {"creation_date", ValueOf(task.creationDate)},
        {"due_date", ValueOf(task.dueDate)},
        {"completion_date", ValueOf(task.completionDate)},
        {"add_to_calendar", ValueOf(task.addToCalendar)},
        {"tags", ValueOf(task.tags)},
        {"pinned", ValueOf(task.pinned)},
    };
    QStringList names;
    QStringList places;
    for (const auto& column : columns) {
        names.append(QString::fromLatin1(column.first));
        places.append(QStringLiteral("?"));
    }
    // With the 16 columns above, this reads "INSERT INTO tasks (project_id,task,…,pinned) VALUES
    // (?,?,…,?)" with 16 placeholders.
    const QByteArray sql
        = QStringLiteral("INSERT INTO tasks (%1) VALUES (%2)").arg(names.join(','), places.join(',')).toUtf8();

    auto store = OpenTaskStore(databasePath);
    EXPECT_TRUE(store);
    if (!store)
        return -1;
    Result<Statement> insert = store->Query(sql.toStdString());
    EXPECT_TRUE(insert);
    if (!insert)
        return -1;
    // Bind positions are 1-based, and the pre-increment makes the first column position 1.
    int position = 0;
    for (const auto& column : columns)
        EXPECT_TRUE(insert->Bind(++position, column.second)) << column.first;
    const Outcome inserted = insert->Run();
    EXPECT_TRUE(inserted) << (inserted ? "" : inserted.Error().text.toStdString());
    // LastInsertedId is read on the same connection that ran the insert.
    return store->LastInsertedId();
}

// The expression is pasted into the SQL text rather than bound, so it can be a blob literal or a
// function call. The id is still bound. The id from InsertTask is returned whether or not the
// update succeeds.
qint64 InsertTaskWithAttachment(const QString& databasePath, const TaskFixture& task, const char* attachmentExpression)
{
    const qint64 id = InsertTask(databasePath, task);
    auto store = OpenTaskStore(databasePath);
    EXPECT_TRUE(store);
    if (!store)
        return id;
    // The expression is the test's own constant.
    const Outcome updated = store->Execute(QStringLiteral("UPDATE tasks SET attachment_blob = %1 WHERE id = ?")
                                               .arg(QString::fromUtf8(attachmentExpression))
                                               .toStdString(),
                                           id);
    EXPECT_TRUE(updated) << attachmentExpression << ": " << (updated ? "" : updated.Error().text.toStdString());
    return id;
}

qint64 InsertProject(const QString& databasePath, const QString& name)
{
    auto store = OpenTaskStore(databasePath);
    EXPECT_TRUE(store);
    if (!store)
        return -1;
    const Outcome inserted = store->Execute("INSERT INTO projects (name) VALUES (?)", name);
    EXPECT_TRUE(inserted) << (inserted ? "" : inserted.Error().text.toStdString());
    return store->LastInsertedId();
}

QString TaskColumn(const QString& databasePath, qint64 taskId, const QString& column)
{
    auto store = OpenTaskStore(databasePath);
    EXPECT_TRUE(store);
    if (!store)
        return {};
    // The column name comes from the test itself, never from data.
    Result<Statement> query
        = store->Query(QStringLiteral("SELECT %1 FROM tasks WHERE id=?").arg(column).toStdString(), taskId);
    // ValueOr(false) treats a failed step and a missing row alike as a missing task.
    if (!query || !query->NextRow().ValueOr(false)) {
        ADD_FAILURE() << "no task " << taskId;
        return {};
    }
    // IsNull is checked first because Text returns "" for NULL, as TaskStoreTest shows, so
    // "<NULL>" keeps NULL apart from empty text.
    return query->IsNull(0) ? QStringLiteral("<NULL>") : query->Text(0);
}

} // namespace tandrel::test
