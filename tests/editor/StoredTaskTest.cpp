/*
 * Tests loading and saving one task row. ReadStoredTask reads a row into StoredTask, turning NULL
 * into empty text or zero and capping long texts. StoreTaskEdits writes TaskEdits into that row in
 * one transaction: it keeps the columns the editor cannot change, fills a missing creation date
 * and sets or clears the completion date by status. Each test gets a fresh database from
 * MakeTaskDatabase and one lazily opened TaskStore. The fixture helpers insert and read columns
 * directly, so the checks do not depend on the code under test.
 */
#include "editor/EditorTexts.h"
#include "editor/StoredTask.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QFileInfo>

#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class StoredTaskTest : public ::testing::Test {
protected:
    // Runs before every test, so each test starts from a fresh database at path.
    void SetUp() override { MakeTaskDatabase(path); }

    // Reads the raw column through a separate query and shows NULL as "<NULL>".
    QString Column(qint64 id, const QString& column) const { return TaskColumn(path, id, column); }

    // The connection a command would hand the load and the save.
    TaskStore& Store()
    {
        // Opened on first use and then reused, like the one connection a command holds.
        if (!store_)
            store_.emplace(OpenedStore(path));
        return *store_;
    }

    // The task as a load finds it in a database that can be read.
    std::optional<StoredTask> Loaded(qint64 id)
    {
        const Result<std::optional<StoredTask>> read = ReadStoredTask(Store(), id);
        // A failed read is a test failure here; ValueOr then yields nullopt, so the caller's
        // has_value check stops the test.
        EXPECT_TRUE(read.Ok()) << (read.Ok() ? QString() : read.Error().text).toStdString();
        return read.ValueOr(std::nullopt);
    }

    // Declared before path, which is built from it, so it is initialised first.
    UserFolders folders;
    QString path = folders.DatabaseFile();

private:
    std::optional<TaskStore> store_;
};

// A task as the program makes it, with one column set otherwise.
template <typename Value>
TaskFixture TaskWith(std::optional<Value> TaskFixture::*column, std::type_identity_t<std::optional<Value>> value)
{
    // Value is deduced only from the member pointer; std::type_identity_t keeps the second
    // parameter out of deduction, so a QString or std::nullopt converts to the column's optional
    // type.
    TaskFixture task;
    task.*column = std::move(value);
    return task;
}

TaskEdits SomeEdits()
{
    // Every editor field is set, and the calendar box is ticked.
    TaskEdits edits;
    edits.title = "Call Anna";
    edits.status = "Active";
    edits.details = "About the lease";
    edits.link = "https://example.org/lease";
    edits.priority = "High";
    edits.tags = "home,urgent";
    edits.addToCalendar = true;
    edits.dueDate = "2026-04-30";
    return edits;
}

// Stored times have whole seconds.
QDateTime ThisSecond()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds; for example, 14:05:09.700 becomes 14:05:09, so a value stored in
    // that second still counts as not earlier.
    return now.addMSecs(-now.time().msec());
}

void ExpectWrittenBetween(const QString& stored, const QDateTime& from)
{
    // A stored time in any other format fails to parse and fails the test.
    const QDateTime moment = QDateTime::fromString(stored, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(moment.isValid()) << stored.toStdString();
    EXPECT_GE(moment, from) << stored.toStdString();
    EXPECT_LE(moment, QDateTime::currentDateTime()) << stored.toStdString();
}

TEST_F(StoredTaskTest, ReadsEveryColumnAsStored)
{
    const qint64 projectId = InsertProject(path, "Moving house");
    TaskFixture fixture;
    fixture.projectId = projectId;
    fixture.task = QString::fromUtf8("🔺 Pack the books");
    fixture.category = "Errands";
    fixture.status = "Completed";
    fixture.details = "Boxes in the cellar";
    fixture.notes = "From an older version";
    fixture.link = "https://example.org/boxes";
    fixture.priority = "Medium";
    fixture.creationDate = "2025-12-24 18:30:00";
    // A due date is read verbatim, even when it is not a date.
    fixture.dueDate = "next Friday";
    fixture.addToCalendar = 1;
    fixture.tags = "home, ,boxes";
    fixture.attachmentFilename = "list.pdf";
    fixture.pinned = 1;
    const qint64 id = InsertTask(path, fixture);
    // The project row is gone, yet projectId is read as stored, with no check against the projects
    // table.
    RunStatement(path, "DELETE FROM projects WHERE name='Moving house'");

    const std::optional<StoredTask> task = Loaded(id);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->projectId, projectId);
    EXPECT_EQ(task->task, *fixture.task);
    EXPECT_EQ(task->category, "Errands");
    EXPECT_EQ(task->status, "Completed");
    EXPECT_EQ(task->details, "Boxes in the cellar");
    EXPECT_EQ(task->notes, "From an older version");
    EXPECT_EQ(task->link, "https://example.org/boxes");
    EXPECT_EQ(task->priority, "Medium");
    EXPECT_EQ(task->creationDate, "2025-12-24 18:30:00");
    EXPECT_EQ(task->dueDate, "next Friday");
    EXPECT_EQ(task->addToCalendar, 1);
    EXPECT_EQ(task->tags, "home, ,boxes");
    EXPECT_EQ(task->attachmentFilename, "list.pdf");
    EXPECT_EQ(task->pinned, 1);
}

TEST_F(StoredTaskTest, ReadsNullAsEmptyTextAndZero)
{
    TaskFixture fixture;
    // The member-pointer loop sets every text column to NULL.
    for (std::optional<QString> TaskFixture::*text :
         {&TaskFixture::task, &TaskFixture::category, &TaskFixture::status, &TaskFixture::details, &TaskFixture::notes,
          &TaskFixture::link, &TaskFixture::attachmentFilename, &TaskFixture::priority, &TaskFixture::creationDate,
          &TaskFixture::dueDate, &TaskFixture::tags})
        fixture.*text = std::nullopt;
    for (std::optional<qint64> TaskFixture::*number :
         {&TaskFixture::projectId, &TaskFixture::addToCalendar, &TaskFixture::pinned})
        fixture.*number = std::nullopt;
    const qint64 id = InsertTask(path, fixture);
    // Confirms that the insert really stored NULL rather than empty text.
    ASSERT_EQ(Column(id, "task"), "<NULL>");

    const std::optional<StoredTask> task = Loaded(id);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->projectId, 0);
    for (const QString& text :
         {task->task, task->category, task->status, task->details, task->notes, task->link, task->priority,
          task->creationDate, task->dueDate, task->tags, task->attachmentFilename})
        EXPECT_EQ(text, "");
    EXPECT_EQ(task->addToCalendar, 0);
    EXPECT_EQ(task->pinned, 0);
}

// Another program may store texts of any size; a load reads the details one
// character past their limit and the other texts to a generous bound, in
// whole characters.
TEST_F(StoredTaskTest, ReadsLongTextsOnlyAsFarAsTheEditorNeeds)
{
    const QString emoji = QString::fromUtf8("😀");
    struct Case {
        const char* name;
        std::optional<QString> TaskFixture::*column;
        QString StoredTask::*read;
        QString stored;
        QString expected;
    };
    // The details are read to 4097 characters, one past their limit, and other texts to 4096. A
    // surrogate pair that would cross the cap is dropped whole: 4096 d plus the emoji would need
    // 4098 units and gives 4096, while 4095 plus the emoji fits exactly.
    const Case cases[] = {
        {"details", &TaskFixture::details, &StoredTask::details, QString(300000, 'd'), QString(4097, 'd')},
        {"details up to the pair", &TaskFixture::details, &StoredTask::details, QString(4096, 'd') + emoji,
         QString(4096, 'd')},
        {"details of the limit", &TaskFixture::details, &StoredTask::details, QString(4095, 'd') + emoji,
         QString(4095, 'd') + emoji},
        {"title", &TaskFixture::task, &StoredTask::task, QString(300000, 't'), QString(4096, 't')},
        {"link", &TaskFixture::link, &StoredTask::link, QString(300000, 'l'), QString(4096, 'l')},
        {"tags", &TaskFixture::tags, &StoredTask::tags, QString(300000, 'g'), QString(4096, 'g')},
        {"short details", &TaskFixture::details, &StoredTask::details, "a\r\nb", "a\r\nb"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const qint64 id = InsertTask(path, TaskWith(test.column, test.stored));
        const std::optional<StoredTask> task = Loaded(id);
        ASSERT_TRUE(task.has_value());
        // The member pointer picks the StoredTask field that matches the column written.
        EXPECT_EQ((*task).*test.read, test.expected);
    }
}

TEST_F(StoredTaskTest, ReadsNothingWithoutTaskAndTellsWhyWithoutDatabase)
{
    const qint64 id = InsertTask(path, TaskFixture{});
    // A missing id or -1 reads successfully as no task, not as an error.
    EXPECT_FALSE(Loaded(id + 1).has_value());
    EXPECT_FALSE(Loaded(-1).has_value());

    const QString missing = folders.DataFolder() + "/missing.db";
    const Result<std::optional<StoredTask>> unreadable
        = OpenTaskStore(missing).AndThen([id](TaskStore& store) { return ReadStoredTask(store, id); });
    ASSERT_FALSE(unreadable.Ok()) << "a database that cannot be read is no task deleted meanwhile";
    EXPECT_EQ(unreadable.Error().text, "unable to open database file");
    // Opening does not create the missing file.
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(StoredTaskTest, WritesTheEditsAndKeepsWhatTheEditorHasNoControlFor)
{
    TaskFixture fixture;
    fixture.category = "Errands";
    fixture.notes = "Kept notes";
    fixture.pinned = 1;
    fixture.creationDate = "2025-12-24 18:30:00";
    fixture.attachmentFilename = "lease.pdf";
    fixture.attachmentBlob = "QUJD";
    fixture.addToCalendar = 1;
    const qint64 id = InsertTask(path, fixture);
    // An identical second row shows that the update touches only the given id.
    const qint64 neighbour = InsertTask(path, fixture);

    TaskEdits edits = SomeEdits();
    edits.addToCalendar = false;
    EXPECT_TRUE(StoreTaskEdits(Store(), id, edits).ValueOr(false));

    const std::optional<StoredTask> task = Loaded(id);
    ASSERT_TRUE(task.has_value());
    EXPECT_EQ(task->task, "Call Anna");
    EXPECT_EQ(task->category, "");
    // The category is overwritten with empty text, not NULL.
    EXPECT_EQ(Column(id, "typeof(category)"), "text");
    EXPECT_EQ(task->status, "Active");
    EXPECT_EQ(task->details, "About the lease");
    EXPECT_EQ(task->link, "https://example.org/lease");
    EXPECT_EQ(task->priority, "High");
    EXPECT_EQ(task->tags, "home,urgent");
    EXPECT_EQ(task->addToCalendar, 0);
    EXPECT_EQ(task->dueDate, "2026-04-30");
    EXPECT_EQ(task->creationDate, "2025-12-24 18:30:00");
    EXPECT_EQ(task->pinned, 1);
    EXPECT_EQ(task->notes, "Kept notes");
    // The project, notes, pin, creation date and attachment stay as inserted.
    EXPECT_EQ(task->projectId, 1);
    EXPECT_EQ(task->attachmentFilename, "lease.pdf");
    EXPECT_EQ(Column(id, "attachment_blob"), "QUJD");

    const std::optional<StoredTask> untouched = Loaded(neighbour);
    ASSERT_TRUE(untouched.has_value());
    EXPECT_EQ(untouched->task, "Task");
    EXPECT_EQ(untouched->category, "Errands");
    EXPECT_EQ(untouched->addToCalendar, 1);
}

TEST_F(StoredTaskTest, WritesTheCalendarFlagAsOneOrZero)
{
    const qint64 id = InsertTask(path, TaskFixture{});
    for (const bool ticked : {true, false}) {
        TaskEdits edits = SomeEdits();
        edits.addToCalendar = ticked;
        ASSERT_TRUE(StoreTaskEdits(Store(), id, edits).ValueOr(false));
        // Stored as the integer 1 or 0, not as text or as a boolean word.
        EXPECT_EQ(Column(id, "add_to_calendar"), ticked ? "1" : "0");
        EXPECT_EQ(Column(id, "typeof(add_to_calendar)"), "integer");
    }
}

// Whatever the user typed is stored exactly and changes no other task.
TEST_F(StoredTaskTest, StoresAnyTextAsGiven)
{
    // Covers quotes, SQL text, LIKE wildcards, joined emoji, right-to-left text, line breaks and a
    // text longer than the read cap, each of which must be stored unchanged.
    const QString texts[] = {
        "Bob's \"quoted\" task",
        "'); DELETE FROM tasks;--",
        "100% done_now, not 100_ or %",
        QString::fromUtf8("Emoji 📌✅👩‍👩‍👧 and עברית מימין לשמאל"),
        "Line one\nLine two\r\n",
        QString(5000, QChar('d')),
    };
    const qint64 id = InsertTask(path, TaskFixture{});
    const qint64 neighbour = InsertTask(path, TaskWith(&TaskFixture::task, QStringLiteral("Other")));
    for (const QString& text : texts) {
        TaskEdits edits;
        edits.title = text;
        edits.status = "Active";
        edits.details = text;
        edits.link = text;
        edits.priority = text;
        edits.tags = text;
        edits.dueDate = text;
        ASSERT_TRUE(StoreTaskEdits(Store(), id, edits).ValueOr(false));

        // A load reads long texts only in part, so the stored ones are looked at directly.
        for (const char* column : {"task", "details", "link", "tags"})
            EXPECT_EQ(Column(id, column), text) << column;
        const std::optional<StoredTask> task = Loaded(id);
        ASSERT_TRUE(task.has_value());
        EXPECT_EQ(task->priority, text);
        EXPECT_EQ(task->dueDate, text);
        // After each save the neighbour keeps its own values.
        EXPECT_EQ(Column(neighbour, "task"), "Other");
        EXPECT_EQ(Column(neighbour, "details"), "");
    }
}

TEST_F(StoredTaskTest, KeepsACreationDateAndFillsAMissingOne)
{
    struct Case {
        std::optional<QString> stored;
        std::optional<QString> kept; // nothing: the time of the save
    };
    // A non-blank creation date is trimmed and kept, even when it is no date. NULL, empty or
    // spaces-only values are replaced by the save's time.
    const Case cases[] = {
        {QStringLiteral("2025-12-24 18:30:00"), QStringLiteral("2025-12-24 18:30:00")},
        {QStringLiteral("  2025-12-24 18:30:00 "), QStringLiteral("2025-12-24 18:30:00")},
        {QStringLiteral("yesterday"), QStringLiteral("yesterday")},
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<NULL>").toStdString());
        const qint64 id = InsertTask(path, TaskWith(&TaskFixture::creationDate, c.stored));
        // Taken before the save, so the filled-in time must fall between this and now.
        const QDateTime before = ThisSecond();
        ASSERT_TRUE(StoreTaskEdits(Store(), id, SomeEdits()).ValueOr(false));
        if (c.kept)
            EXPECT_EQ(Column(id, "creation_date"), *c.kept);
        else
            ExpectWrittenBetween(Column(id, "creation_date"), before);
    }
}

TEST_F(StoredTaskTest, SetsOrClearsTheCompletionDateByStatus)
{
    const QString earlier = "2025-01-02 03:04:05";
    struct Case {
        const char* status;
        std::optional<QString> completion; // nothing: the time of the save
    };
    // "Completed" in any letter case sets the time of the save, and "Active" in any case clears it
    // to NULL. Any other status, including one with a leading space or an empty one, keeps the
    // earlier date.
    const Case cases[] = {
        {"Completed", std::nullopt},
        {"COMPLETED", std::nullopt},
        {"Active", QStringLiteral("<NULL>")},
        {"active", QStringLiteral("<NULL>")},
        {"Done", earlier},
        {"Waiting", earlier},
        {" Completed", earlier},
        {"", earlier},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        const qint64 id = InsertTask(path, TaskWith(&TaskFixture::completionDate, earlier));
        TaskEdits edits = SomeEdits();
        edits.status = c.status;
        const QDateTime before = ThisSecond();
        ASSERT_TRUE(StoreTaskEdits(Store(), id, edits).ValueOr(false));
        EXPECT_EQ(Column(id, "status"), c.status);
        if (c.completion)
            EXPECT_EQ(Column(id, "completion_date"), *c.completion);
        else
            ExpectWrittenBetween(Column(id, "completion_date"), before);
    }
}

TEST_F(StoredTaskTest, WritesNothingWithoutTaskOrDatabase)
{
    const qint64 id = InsertTask(path, TaskFixture{});
    TaskEdits edits = SomeEdits();
    edits.status = "Completed";
    // A missing row is a successful result holding false, not an error.
    const Result<bool> gone = StoreTaskEdits(Store(), id + 1, edits);
    ASSERT_TRUE(gone);
    EXPECT_FALSE(*gone);
    EXPECT_EQ(Column(id, "task"), "Task");
    EXPECT_EQ(Column(id, "completion_date"), "<NULL>");
    // Nothing was inserted for the missing id.
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tasks"), QStringList{"1"});

    const QString missing = folders.DataFolder() + "/missing.db";
    // A missing database gives an error, and the file is not created.
    EXPECT_FALSE(OpenTaskStore(missing).AndThen([&](TaskStore& store) { return StoreTaskEdits(store, id, edits); }));
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// The completion date is written by a statement of its own; when it is
// refused, the edits written before it are taken back with it.
TEST_F(StoredTaskTest, ARefusedCompletionDateTakesTheWholeSaveBack)
{
    const qint64 id = InsertTask(path, TaskFixture{});
    // The trigger aborts only updates of completion_date, so the other edits are written first and
    // must be rolled back.
    RunStatement(path,
                 "CREATE TRIGGER refuse_completion BEFORE UPDATE OF completion_date ON tasks "
                 "BEGIN SELECT RAISE(ABORT, 'no completion'); END");
    TaskEdits edits = SomeEdits();
    edits.status = "Completed";

    const Result<bool> saved = StoreTaskEdits(Store(), id, edits);

    ASSERT_FALSE(saved);
    // The error carries the trigger's RAISE message.
    EXPECT_EQ(saved.Error().text, "no completion");
    EXPECT_EQ(Column(id, "task"), "Task");
    // The fixture's original status is back, proving the earlier statement was undone.
    EXPECT_EQ(Column(id, "status"), "Active");
    EXPECT_EQ(Column(id, "completion_date"), "<NULL>");
}

// A title stored with its marker shows the marker in the editor; the save
// takes it and the priority icon off.
TEST_F(StoredTaskTest, NewMarkerShowsOnLoadAndGoesOnSave)
{
    // The load keeps the stored title as is; only the editor texts strip it.
    const qint64 id = InsertTask(path, TaskWith(&TaskFixture::task, QString::fromUtf8("🔹 [NEW] Call Anna")));
    const std::optional<StoredTask> loaded = Loaded(id);
    ASSERT_TRUE(loaded.has_value());
    const QString shown = EditorTitle(loaded->task);
    EXPECT_EQ(shown, "[NEW] Call Anna");

    TaskEdits edits = SomeEdits();
    // Saving goes through SavedTitle, so both the icon and the marker leave the stored title.
    edits.title = SavedTitle(shown);
    ASSERT_TRUE(StoreTaskEdits(Store(), id, edits).ValueOr(false));
    EXPECT_EQ(Column(id, "task"), "Call Anna");
}

} // namespace
