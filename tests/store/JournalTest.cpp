/*
 * Tests the undo journal kept inside the database file. Change runs SQL as one named change
 * through Journaled, while Replay and Replayed call ReplayChange to undo or redo the latest one.
 * ReadReplayableChanges names what undo and redo would do, and KeepJournalWithinBounds and
 * DropUnusedAttachmentCopies trim the journal. Rows written through RunStatement or the insert
 * fixtures are not journaled and act as another program's edits, which make replays be refused
 * whole. DumpTasksAndProjects snapshots both tables so states can be compared exactly.
 */
#include "store/DatabaseFile.h"
#include "store/JournalBounds.h"
#include "store/JournalReplay.h"
#include "store/JournaledChange.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    // Runs sql on a connection of the program's own as one recorded change.
    void Change(const QString& name, std::string_view sql)
    {
        // Each call opens a new connection, so anything a later undo relies on must come from the
        // file, not from one connection's memory.
        TaskStore store = OpenedStore(path);
        ASSERT_TRUE(Journaled(store, name, [&] { return store.Execute(sql); })) << sql;
    }

    ReplayAnswer Replay(ReplayDirection direction)
    {
        TaskStore store = OpenedStore(path);
        // An error is flagged, and NothingToReplay is returned so callers still get an answer.
        Result<ReplayAnswer> answer = ReplayChange(store, direction);
        EXPECT_TRUE(answer) << (answer ? QString() : answer.Error().text).toStdString();
        return answer ? *answer : ReplayAnswer(NothingToReplay{});
    }

    QString Replayed(ReplayDirection direction)
    {
        const ReplayAnswer answer = Replay(direction);
        const auto* replayed = std::get_if<ReplayedChange>(&answer);
        // A recognisable name for any other answer, so a failed assert shows what happened.
        return replayed ? replayed->name : QStringLiteral("<not replayed>");
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
};

// Values that differ only in what a careless comparison would miss: letter
// case under a NOCASE column, a number stored as text, bytes that are not
// UTF-8, an attachment stored twice, NULL against empty text.
TEST_F(JournalTest, UndoingEveryChangeGivesBackTheTablesByteForByteAndRedoingGivesTheEnd)
{
    InsertProject(path, "Home");
    InsertTask(path, {.task = QStringLiteral("Milk")});
    InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan")}, "x'00ff10'");
    const QStringList start = DumpTasksAndProjects(path);

    // Nine changes, each recorded as "Change". Undoing all nine leaves nothing to undo and
    // restores the start exactly; redoing all nine gives the end.
    const std::string_view changes[] = {
        "UPDATE tasks SET task='MILK' WHERE task='Milk'",
        "UPDATE tasks SET details=x'c0af', notes=NULL, pinned='1' WHERE id=1",
        "UPDATE tasks SET attachment_blob=printf('%.*c', 5000, 'a') WHERE id=2",
        "INSERT INTO tasks (project_id, task, attachment_blob) SELECT 2, 'Copy', attachment_blob FROM tasks WHERE id=2",
        "UPDATE projects SET name='home' WHERE name='Home'",
        "DELETE FROM tasks WHERE id=1",
        "DELETE FROM tasks WHERE project_id=2",
        "DELETE FROM projects WHERE id=2",
        "INSERT INTO tasks (project_id, task) VALUES (1, 'Milk')",
    };
    for (const std::string_view sql : changes)
        Change(QStringLiteral("Change"), sql);
    const QStringList end = DumpTasksAndProjects(path);
    ASSERT_NE(start, end);

    for (std::size_t undone = 0; undone < std::size(changes); ++undone)
        ASSERT_EQ(Replayed(ReplayDirection::Undo), "Change") << "undo " << undone;
    EXPECT_TRUE(std::holds_alternative<NothingToReplay>(Replay(ReplayDirection::Undo)));
    EXPECT_EQ(DumpTasksAndProjects(path), start);

    for (std::size_t redone = 0; redone < std::size(changes); ++redone)
        ASSERT_EQ(Replayed(ReplayDirection::Redo), "Change") << "redo " << redone;
    EXPECT_TRUE(std::holds_alternative<NothingToReplay>(Replay(ReplayDirection::Redo)));
    EXPECT_EQ(DumpTasksAndProjects(path), end);
}

// Deleting many tasks at once comes back in one statement rather than one a
// task; it must still come back whole, or not at all when a row is in the way.
TEST_F(JournalTest, ManyDeletedTasksComeBackWholeOrNotAtAll)
{
    // Odd numbers are titled "Task" and even ones "TASK", so titles differ in letter case; with
    // the attachment task there are 101 rows.
    for (int task = 0; task < 100; ++task)
        InsertTask(path,
                   {.task = task % 2 ? QStringLiteral("Task %1").arg(task) : QStringLiteral("TASK %1").arg(task)});
    InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan")}, "x'00ff10'");
    const QStringList start = DumpTasksAndProjects(path);
    Change(QStringLiteral("Delete all Tasks"), "DELETE FROM tasks");
    const QStringList end = DumpTasksAndProjects(path);

    const ReplayAnswer undone = Replay(ReplayDirection::Undo);
    ASSERT_TRUE(std::holds_alternative<ReplayedChange>(undone));
    EXPECT_GT(std::get<ReplayedChange>(undone).taskId, 0);
    EXPECT_EQ(DumpTasksAndProjects(path), start);
    ASSERT_EQ(Replayed(ReplayDirection::Redo), "Delete all Tasks");
    EXPECT_EQ(DumpTasksAndProjects(path), end);

    // Id 50 was among the deleted rows, so the undo would put a row where one now is. The undo is
    // refused, names the row in the way, and inserts nothing.
    RunStatement(path, "INSERT INTO tasks (id, task) VALUES (50, 'Taken')");
    const QStringList taken = DumpTasksAndProjects(path);
    const ReplayAnswer refused = Replay(ReplayDirection::Undo);
    ASSERT_TRUE(std::holds_alternative<RefusedReplay>(refused));
    EXPECT_EQ(std::get<RefusedReplay>(refused).changedRow, "the task “Taken”");
    EXPECT_EQ(DumpTasksAndProjects(path), taken);
}

TEST_F(JournalTest, ManyTasksUndeletedAreDeletedAgainOnlyWhileNoneChanged)
{
    for (int task = 0; task < 80; ++task)
        InsertTask(path, {.task = QStringLiteral("Task %1").arg(task)});
    Change(QStringLiteral("Delete all Tasks"), "DELETE FROM tasks");
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Delete all Tasks");
    // Only the letter case changes, yet the redo is refused, so the change is caught even where a
    // case-blind comparison would see equal text. The table stays as the outside edit left it.
    RunStatement(path, "UPDATE tasks SET task='task 7' WHERE task='Task 7'");
    const QStringList changed = DumpTasksAndProjects(path);
    const ReplayAnswer refused = Replay(ReplayDirection::Redo);
    ASSERT_TRUE(std::holds_alternative<RefusedReplay>(refused));
    EXPECT_EQ(std::get<RefusedReplay>(refused).changedRow, "the task “task 7”");
    EXPECT_EQ(DumpTasksAndProjects(path), changed);
}

TEST_F(JournalTest, UndoAndRedoAnswerWithTheChangeAndATaskToShow)
{
    const qint64 id = InsertTask(path, {.task = QStringLiteral("Milk")});
    // After the change only undo is offered. The undo restores the earlier status "Active",
    // answers with the changed task's id, and turns the change into the redo.
    Change(QStringLiteral("Set Status “Done”"), "UPDATE tasks SET status='Done'");
    {
        TaskStore store = OpenedStore(path);
        const Result<ReplayableChanges> replayable = ReadReplayableChanges(store);
        ASSERT_TRUE(replayable);
        EXPECT_EQ(replayable->undo, QString("Set Status “Done”"));
        EXPECT_FALSE(replayable->redo);
    }
    const ReplayAnswer undone = Replay(ReplayDirection::Undo);
    ASSERT_TRUE(std::holds_alternative<ReplayedChange>(undone));
    EXPECT_EQ(std::get<ReplayedChange>(undone).taskId, id);
    EXPECT_EQ(TaskColumn(path, id, "status"), "Active");

    TaskStore store = OpenedStore(path);
    const Result<ReplayableChanges> replayable = ReadReplayableChanges(store);
    ASSERT_TRUE(replayable);
    EXPECT_FALSE(replayable->undo);
    EXPECT_EQ(replayable->redo, QString("Set Status “Done”"));
}

// The journal is in the file: a program started anew undoes what the last one did.
TEST_F(JournalTest, UndoWorksOnAConnectionOpenedAfterTheChange)
{
    const qint64 id = InsertTask(path, {.task = QStringLiteral("Milk")});
    Change(QStringLiteral("Delete Task"), "DELETE FROM tasks");
    // The checkpoint moves the log into the main file and empties the log, so the undo has to work
    // from what is stored there.
    RunStatement(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    EXPECT_EQ(Replayed(ReplayDirection::Undo), "Delete Task");
    EXPECT_EQ(TaskColumn(path, id, "task"), "Milk");
}

// Another program's change is neither recorded nor overwritten: the undo is
// refused whole, names the task, and the next undo goes on with the change before.
TEST_F(JournalTest, AnUndoOverARowChangedElsewhereIsRefusedWholeAndSetAside)
{
    const qint64 milk = InsertTask(path, {.task = QStringLiteral("Milk")});
    const qint64 bread = InsertTask(path, {.task = QStringLiteral("Bread")});
    // The pin touches Bread alone, while the priority change touches both rows, so retitling Bread
    // outside the journal blocks the undo of both.
    Change(QStringLiteral("Pin Task"), "UPDATE tasks SET pinned=1 WHERE id=2");
    Change(QStringLiteral("Set Priority “High”"), "UPDATE tasks SET priority='High'");
    RunStatement(path, "UPDATE tasks SET task='Bread and butter' WHERE id=2");
    const QStringList changedElsewhere = DumpTasksAndProjects(path);

    const ReplayAnswer refused = Replay(ReplayDirection::Undo);
    ASSERT_TRUE(std::holds_alternative<RefusedReplay>(refused));
    EXPECT_EQ(std::get<RefusedReplay>(refused).name, "Set Priority “High”");
    EXPECT_EQ(std::get<RefusedReplay>(refused).changedRow, "the task “Bread and butter”");
    EXPECT_EQ(DumpTasksAndProjects(path), changedElsewhere) << "nothing of the refused undo is applied";

    // The refused undo was set aside, so the next undo reaches the pin, which is refused as well.
    // After both there is nothing left, and the recorded values stay in place.
    const ReplayAnswer next = Replay(ReplayDirection::Undo);
    ASSERT_TRUE(std::holds_alternative<RefusedReplay>(next)) << "the pin's row was changed as well";
    EXPECT_TRUE(std::holds_alternative<NothingToReplay>(Replay(ReplayDirection::Undo)));
    EXPECT_EQ(TaskColumn(path, milk, "priority"), "High");
    EXPECT_EQ(TaskColumn(path, bread, "pinned"), "1");
}

TEST_F(JournalTest, ARedoOverARowChangedElsewhereIsRefusedAndForgotten)
{
    const qint64 id = InsertTask(path, {.task = QStringLiteral("Milk")});
    Change(QStringLiteral("Delete Task"), "DELETE FROM tasks");
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Delete Task");
    RunStatement(path, "UPDATE tasks SET status='Done'");
    // After the outside status edit the redo is refused, the row keeps "Done", and the redo is
    // dropped, leaving none.
    ASSERT_TRUE(std::holds_alternative<RefusedReplay>(Replay(ReplayDirection::Redo)));
    EXPECT_EQ(TaskColumn(path, id, "status"), "Done");
    EXPECT_TRUE(std::holds_alternative<NothingToReplay>(Replay(ReplayDirection::Redo)));
}

// Undoing a new project must not take the tasks put into it since with it.
TEST_F(JournalTest, UndoingANewProjectIsRefusedWhileATaskIsInIt)
{
    Change(QStringLiteral("Add Project “Home”"), "INSERT INTO projects (name) VALUES ('Home')");
    // Project 2 is the one the change added. The task is put into it outside the journal, and
    // undoing the project would take the task's project away.
    const qint64 id = InsertTask(path, {.projectId = 2, .task = QStringLiteral("Milk")});
    ASSERT_TRUE(std::holds_alternative<RefusedReplay>(Replay(ReplayDirection::Undo)));
    EXPECT_EQ(TaskColumn(path, id, "project_id"), "2");
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM projects WHERE id=2"), QStringList{"Home"});
}

TEST_F(JournalTest, ANewChangeDropsWhatRedoWouldReplayAndASaveWithoutEditsRecordsNothing)
{
    InsertTask(path, {.task = QStringLiteral("Milk")});
    Change(QStringLiteral("Pin Task"), "UPDATE tasks SET pinned=1");
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Pin Task");
    // Saving without changing any value records nothing, yet it still drops the pending redo of
    // the pin, so neither undo nor redo is offered.
    Change(QStringLiteral("Save Task"), "UPDATE tasks SET task=task, pinned=pinned");
    TaskStore store = OpenedStore(path);
    const Result<ReplayableChanges> replayable = ReadReplayableChanges(store);
    ASSERT_TRUE(replayable);
    EXPECT_FALSE(replayable->undo);
    EXPECT_FALSE(replayable->redo);
}

// An attachment saved again and again is kept once, and its copies go with
// the last change that needs them.
TEST_F(JournalTest, TheOldestChangesGoFirstAndTheNewestStaysWhateverItsSize)
{
    // One 100000-byte attachment; the six alternating pin changes store a single copy of it.
    InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan")}, "printf('%.*c', 100000, 'a')");
    for (int pin = 0; pin < 6; ++pin)
        Change(QStringLiteral("Change %1").arg(pin),
               pin % 2 ? "UPDATE tasks SET pinned=0" : "UPDATE tasks SET pinned=1");
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tandrel_journal_attachments"), QStringList{"1"});

    TaskStore store = OpenedStore(path);
    // A limit of four entries keeps the newest four. A 1000-byte limit then removes all but the
    // newest change, which stays even though its copy alone is larger than the limit.
    ASSERT_TRUE(KeepJournalWithinBounds(store, {.entries = 4, .bytes = MaxJournalBytes}));
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM tandrel_journal ORDER BY id"),
              QStringList({"Change 2", "Change 3", "Change 4", "Change 5"}));
    ASSERT_TRUE(KeepJournalWithinBounds(store, {.entries = 4, .bytes = 1000}));
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM tandrel_journal"), QStringList{"Change 5"});
    // With the image rows cleared, no change uses the copy any more, and
    // DropUnusedAttachmentCopies deletes it.
    ASSERT_TRUE(store.Execute("DELETE FROM tandrel_journal_tasks_images"));
    ASSERT_TRUE(DropUnusedAttachmentCopies(store));
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tandrel_journal_attachments"), QStringList{"0"});
}

// Files of one kind share their size and first bytes; a copy is kept for
// every distinct text, whatever it shares with another, and once for equal
// ones, and a change that keeps an attachment names its copy in both images.
TEST_F(JournalTest, AttachmentsOfOneSizeAreKeptApartUnlessEqual)
{
    // All five are 5004 bytes and start with "%PDF". The first and third are equal text, the
    // fourth differs only in its last byte, and the fifth has the first one's bytes stored as a
    // blob, a different type. That makes four distinct values, so four copies are kept.
    const char* const attachments[] = {
        "'%PDF' || printf('%.*c', 5000, 'a')",
        "'%PDF' || printf('%.*c', 5000, 'b')",
        "'%PDF' || printf('%.*c', 5000, 'a')",
        "'%PDF' || printf('%.*c', 4999, 'a') || 'z'",
        "CAST('%PDF' || printf('%.*c', 5000, 'a') AS BLOB)",
    };
    for (const char* attachment : attachments)
        InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan")}, attachment);
    const QStringList start = DumpTasksAndProjects(path);
    // Renaming keeps the attachments, so this change's images name the copies on both sides.
    Change(QStringLiteral("Set Title"), "UPDATE tasks SET task='Scanned'");
    const QStringList renamed = DumpTasksAndProjects(path);

    Change(QStringLiteral("Delete all Tasks"), "DELETE FROM tasks");
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tandrel_journal_attachments"), QStringList{"4"});
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Delete all Tasks");
    EXPECT_EQ(DumpTasksAndProjects(path), renamed);
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Set Title");
    EXPECT_EQ(DumpTasksAndProjects(path), start);
    ASSERT_EQ(Replayed(ReplayDirection::Redo), "Set Title");
    EXPECT_EQ(DumpTasksAndProjects(path), renamed);
}

} // namespace
