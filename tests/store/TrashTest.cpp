/*
 * Tests the trash that is built from the change journal: listing deleted tasks, measuring the
 * trash, restoring, deleting forever, emptying, and how these interact with undo and redo through
 * ReplayChange. Each test starts from a new file made by MakeTaskDatabase. Changes made with
 * RunRecordedChange enter the journal, while changes made with RunStatement do not, as the first
 * test shows. The fixture's helpers each open a new store. They report errors with non-fatal
 * EXPECTs and return empty or fallback values, so the assertions that follow fail on content
 * instead of stopping the test.
 */
#include "store/Trash.h"

#include "store/JournalReplay.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The per-project limit passed to RestoreTrashedTask. TrashLimitTest shows that 1023 tasks already
// in the project still allow a restore, while 1024 refuse it.
constexpr qint64 TaskLimit = 1024;

class TrashTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    QList<TrashedTask> Trash()
    {
        TaskStore store = OpenedStore(path);
        Result<QList<TrashedTask>> trash = ReadTrash(store);
        EXPECT_TRUE(trash) << (trash ? QString() : trash.Error().text).toStdString();
        // On an error this gives an empty list after the EXPECT has recorded the failure.
        return trash.ValueOr({});
    }

    QStringList TrashTitles()
    {
        QStringList titles;
        for (const TrashedTask& task : Trash())
            titles.append(task.title);
        return titles;
    }

    qint64 StepOf(const QString& title)
    {
        for (const TrashedTask& task : Trash()) {
            if (task.title == title)
                return task.step;
        }
        ADD_FAILURE() << title.toStdString() << " is not in the trash";
        // Step 0 stands for a title that was not found, and the failure is recorded above.
        return 0;
    }

    RestoreAnswer Restore(qint64 step)
    {
        TaskStore store = OpenedStore(path);
        Result<RestoreAnswer> answer = RestoreTrashedTask(store, step, TaskLimit);
        EXPECT_TRUE(answer) << (answer ? QString() : answer.Error().text).toStdString();
        // On an error the answer falls back to NotInTrash.
        return answer.ValueOr(RestoreAnswer(NotInTrash{}));
    }

    QString Replayed(ReplayDirection direction)
    {
        TaskStore store = OpenedStore(path);
        const Result<ReplayAnswer> answer = ReplayChange(store, direction);
        const auto* replayed = answer ? std::get_if<ReplayedChange>(&*answer) : nullptr;
        // Gives the replayed change's name, or "<not replayed>" when the answer is an error or a
        // different alternative.
        return replayed ? replayed->name : QStringLiteral("<not replayed>");
    }

    // Every column of one task as SQLite holds it, the project left out.
    QStringList RowWithoutProject(qint64 id)
    {
        QStringList values;
        for (const QString& column : TaskColumns(path)) {
            if (column != QLatin1String("project_id")) {
                // typeof plus quote keeps the storage class and the exact literal, so text '1'
                // differs from integer 1, and blob x'c0af' differs from text.
                const QByteArray sql = QStringLiteral("SELECT typeof(%1) || ' ' || quote(%1) FROM tasks WHERE id=%2")
                                           .arg(column)
                                           .arg(id)
                                           .toUtf8();
                // sql outlives the call, so the string_view into it stays valid while FirstColumn
                // runs.
                values += FirstColumn(path, std::string_view(sql.constData(), std::size_t(sql.size())));
            }
        }
        return values;
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
};

TEST_F(TrashTest, ListsTheDeletedTasksNewestFirstWithTheirProjectAndAttachmentMark)
{
    // Home gets id 2 next to the Default Project's id 1, which is why the deletes below name
    // project_id=2.
    const qint64 home = InsertProject(path, "Home");
    InsertTask(path, {.task = QStringLiteral("Milk")});
    InsertTaskWithAttachment(path, {.projectId = home, .task = QStringLiteral("Scan")}, "'c2Nhbg=='");
    InsertTask(path, {.projectId = home, .task = QStringLiteral("Bread")});
    InsertTask(path, {.task = QStringLiteral("Kept")});
    // Milk and Scan are deleted in separate recorded changes, and Bread goes last together with
    // its project.
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks WHERE task='Milk'"});
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks WHERE task='Scan'"});
    // Another program's delete is not the program's own: nothing of it is kept.
    RunStatement(path, "DELETE FROM tasks WHERE task='Kept'");
    RunRecordedChange(path, QStringLiteral("Delete Project “Home”"),
                      {"DELETE FROM tasks WHERE project_id=2", "DELETE FROM projects WHERE id=2"});

    const QList<TrashedTask> trash = Trash();

    // Milk, Scan and Bread are listed. Kept is missing because its delete was never recorded.
    ASSERT_EQ(trash.size(), 3);
    EXPECT_EQ(trash[0].title, "Bread");
    EXPECT_EQ(trash[0].project, "Home") << "the name the journal last recorded for a project that is gone";
    EXPECT_FALSE(trash[0].hasAttachment);
    EXPECT_EQ(trash[1].title, "Scan");
    EXPECT_EQ(trash[1].project, "Home");
    EXPECT_TRUE(trash[1].hasAttachment);
    EXPECT_EQ(trash[2].title, "Milk");
    EXPECT_EQ(trash[2].project, "Default Project");
    EXPECT_FALSE(trash[2].hasAttachment);
    // Steps grow with each recorded change, so newest first means descending step. Bread's change
    // came last.
    EXPECT_GT(trash[0].step, trash[1].step);
    EXPECT_GT(trash[1].step, trash[2].step);
    // deletedAt is always the fixed "yyyy-MM-dd HH:mm:ss" form.
    for (const TrashedTask& task : trash)
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)")).match(task.deletedAt).hasMatch())
            << task.deletedAt.toStdString();
}

TEST_F(TrashTest, AFileWithoutAJournalHasAnEmptyTrash)
{
    // When nothing has been recorded, the list is empty and MeasureTrash returns a default
    // TrashSize.
    EXPECT_EQ(Trash(), QList<TrashedTask>());
    TaskStore store = OpenedStore(path);
    const Result<TrashSize> size = MeasureTrash(store);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, TrashSize{});
}

// Values a careless copy would change: bytes that are not UTF-8, a number
// stored as text, NULL against empty text, an attachment.
TEST_F(TrashTest, ARestoredTaskIsItsDeletedRowByteForByteUnderItsOwnIdInItsOwnProject)
{
    const qint64 home = InsertProject(path, "Home");
    // x'00ff10' makes the attachment a blob rather than text.
    const qint64 id = InsertTaskWithAttachment(path, {.projectId = home, .task = QStringLiteral("Scan")}, "x'00ff10'");
    // There is no WHERE clause, but the only task is Scan. Its details become bytes that are not
    // valid UTF-8, notes become NULL, and pinned becomes the text '1'.
    RunStatement(path, "UPDATE tasks SET details=x'c0af', notes=NULL, pinned='1', tags='a,b'");
    const QStringList before = DumpTasksAndProjects(path);
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks"});

    const RestoreAnswer answer = Restore(StepOf(QStringLiteral("Scan")));

    ASSERT_TRUE(std::holds_alternative<RestoredTask>(answer));
    EXPECT_EQ(std::get<RestoredTask>(answer).taskId, id);
    EXPECT_FALSE(std::get<RestoredTask>(answer).intoDefaultProject);
    // The dump of all tasks and projects matches the one taken before the delete exactly.
    EXPECT_EQ(DumpTasksAndProjects(path), before);
    EXPECT_EQ(Trash(), QList<TrashedTask>());
    // The restore is recorded as a journal change of its own, named "Restore Task".
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM tandrel_journal ORDER BY id DESC LIMIT 1"),
              QStringList{"Restore Task"});
}

TEST_F(TrashTest, ATaskWhoseProjectIsGoneGoesToTheDefaultProjectAndATakenIdIsNotReused)
{
    const qint64 home = InsertProject(path, "Home");
    const qint64 id = InsertTaskWithAttachment(path, {.projectId = home, .task = QStringLiteral("Scan")}, "'c2Nhbg=='");
    RunStatement(path, "UPDATE tasks SET details=x'c0af', pinned='1'");
    // Taken under the original id, before the delete.
    const QStringList before = RowWithoutProject(id);
    RunRecordedChange(path, QStringLiteral("Delete Project “Home”"),
                      {"DELETE FROM tasks WHERE project_id=2", "DELETE FROM projects WHERE id=2"});
    // Another task takes the deleted task's id meanwhile.
    RunStatement(path, "INSERT INTO tasks (id, project_id, task) VALUES (1, 1, 'Newcomer')");

    const RestoreAnswer answer = Restore(StepOf(QStringLiteral("Scan")));

    ASSERT_TRUE(std::holds_alternative<RestoredTask>(answer));
    const RestoredTask restored = std::get<RestoredTask>(answer);
    EXPECT_TRUE(restored.intoDefaultProject);
    // Id 1 now belongs to the Newcomer, so the restore has to use a different id.
    EXPECT_NE(restored.taskId, id);
    EXPECT_EQ(TaskColumn(path, restored.taskId, "project_id"), "1");
    QStringList after = RowWithoutProject(restored.taskId);
    ASSERT_FALSE(after.isEmpty());
    // The first column is the id, so only that value differs. Every other value must match the
    // deleted row.
    EXPECT_EQ(after.takeFirst(), "integer " + QString::number(restored.taskId));
    EXPECT_EQ(after, before.mid(1));
    EXPECT_EQ(TaskColumn(path, 1, "task"), "Newcomer");
}

// name becomes the test's suffix, tasksInProject is how many fillers join the project after the
// delete, and restored is the expected outcome.
struct LimitCase {
    const char* name;
    int tasksInProject;
    bool restored;
};

class TrashLimitTest : public TrashTest, public ::testing::WithParamInterface<LimitCase> { };

TEST_P(TrashLimitTest, ARestoreStaysWithinTheProjectsTaskLimit)
{
    InsertTask(path, {.task = QStringLiteral("Milk")});
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks"});
    // The recursive CTE counts 1 to N and adds N fillers to project 1. Milk is already deleted, so
    // the project holds exactly N tasks.
    RunStatement(path,
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO tasks (project_id, task) SELECT 1, 'Filler ' || i FROM n")
                     .arg(GetParam().tasksInProject)
                     .toStdString());
    const QStringList before = DumpTasksAndProjects(path);

    const RestoreAnswer answer = Restore(StepOf(QStringLiteral("Milk")));

    if (GetParam().restored) {
        EXPECT_TRUE(std::holds_alternative<RestoredTask>(answer));
        EXPECT_EQ(TrashTitles(), QStringList());
    } else {
        ASSERT_TRUE(std::holds_alternative<ProjectIsFull>(answer));
        EXPECT_EQ(std::get<ProjectIsFull>(answer).project, "Default Project");
        // A refused restore changes no row and leaves Milk in the trash.
        EXPECT_EQ(DumpTasksAndProjects(path), before);
        EXPECT_EQ(TrashTitles(), QStringList{"Milk"});
    }
}

// 1023 tasks plus Milk makes 1024, which fits the limit. 1024 tasks plus Milk would make 1025, so
// that restore is refused.
INSTANTIATE_TEST_SUITE_P(Counts, TrashLimitTest,
                         ::testing::Values(LimitCase{"OneBelowTheLimit", 1023, true},
                                           LimitCase{"AtTheLimit", 1024, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrashTest, UndoingARestorePutsItBackAndAnUndoneDeleteIsNotInTheTrash)
{
    const qint64 id = InsertTask(path, {.task = QStringLiteral("Milk")});
    RunRecordedChange(path, QStringLiteral("Delete Task"), {"DELETE FROM tasks"});
    const qint64 step = StepOf(QStringLiteral("Milk"));
    ASSERT_TRUE(std::holds_alternative<RestoredTask>(Restore(step)));

    // Undoing the restore is itself a replayed "Restore Task" change, and it brings the same
    // deletion step back into the trash.
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Restore Task");
    ASSERT_EQ(Trash().size(), 1);
    EXPECT_EQ(Trash()[0].step, step) << "the same deletion is back";
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tasks"), QStringList{"0"});

    // Redo, then undo once more, which returns to the state right after the delete.
    ASSERT_EQ(Replayed(ReplayDirection::Redo), "Restore Task");
    EXPECT_EQ(TrashTitles(), QStringList());
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Restore Task");

    // The next undo reverts the delete itself. Milk is back under its id, the trash is empty, and
    // that step now reads as NotInTrash.
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Delete Task");
    EXPECT_EQ(TrashTitles(), QStringList());
    EXPECT_EQ(TaskColumn(path, id, "task"), "Milk");
    TaskStore store = OpenedStore(path);
    const Result<RestoreAnswer> again = RestoreTrashedTask(store, step, TaskLimit);
    ASSERT_TRUE(again);
    EXPECT_TRUE(std::holds_alternative<NotInTrash>(*again));
}

// Two tasks share one attachment, which the journal keeps once; a third has its own.
TEST_F(TrashTest, DeleteForeverAndEmptyTrashRemoveTheImagesAndTheCopiesOnlyTheyUse)
{
    // SQLite's printf with a precision on %c repeats the character, so this gives 3000 'a'
    // characters. The next line makes the same value for a second task.
    InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan")}, "printf('%.*c', 3000, 'a')");
    InsertTaskWithAttachment(path, {.task = QStringLiteral("Scan again")}, "printf('%.*c', 3000, 'a')");
    InsertTaskWithAttachment(path, {.task = QStringLiteral("Photo")}, "printf('%.*c', 5000, 'b')");
    InsertTask(path, {.task = QStringLiteral("Milk")});
    RunRecordedChange(path, QStringLiteral("Delete Scan"), {"DELETE FROM tasks WHERE task='Scan'"});
    // The pin step records a row that exists both before and after, so it is not trash, but its
    // images still name the shared 3000-byte copy.
    RunRecordedChange(path, QStringLiteral("Pin Task"), {"UPDATE tasks SET pinned=1 WHERE task='Scan again'"});
    RunRecordedChange(path, QStringLiteral("Delete Photo"), {"DELETE FROM tasks WHERE task='Photo'"});
    RunRecordedChange(path, QStringLiteral("Delete Milk"), {"DELETE FROM tasks WHERE task='Milk'"});
    const QStringList copies = FirstColumn(path, "SELECT size FROM tandrel_journal_attachments ORDER BY size");
    // The two identical attachments are kept as a single copy.
    ASSERT_EQ(copies, QStringList({"3000", "5000"}));
    const QString pinStep = FirstColumn(path,
                                        "SELECT step FROM tandrel_journal_steps WHERE before_exists=1 AND "
                                        "after_exists=1")
                                .value(0);

    TaskStore store = OpenedStore(path);
    // A step that deleted nothing is no trash: nothing of it goes.
    ASSERT_TRUE(DeleteTrashedTaskForever(store, pinStep.toLongLong()));
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tandrel_journal_tasks_images"), QStringList{"4"});

    // Deleting Scan forever removes the whole "Delete Scan" change, because it deleted nothing
    // else.
    ASSERT_TRUE(DeleteTrashedTaskForever(store, StepOf(QStringLiteral("Scan"))));
    EXPECT_EQ(TrashTitles(), QStringList({"Milk", "Photo"}));
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM tandrel_journal ORDER BY id"),
              QStringList({"Pin Task", "Delete Photo", "Delete Milk"}));
    EXPECT_EQ(FirstColumn(path, "SELECT size FROM tandrel_journal_attachments ORDER BY size"), copies)
        << "the pin's images still name the shared copy";

    // What the journal counted when it recorded the two rows, and the copy only Photo uses.
    const Result<TrashSize> size = MeasureTrash(store);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->tasks, 2);
    // The bytes are the recorded sizes of the two remaining deletes plus the 5000-byte copy that
    // only Photo uses. The shared copy is not counted because the pin still names it.
    EXPECT_EQ(
        size->bytes,
        FirstColumn(path, "SELECT SUM(bytes) FROM tandrel_journal WHERE name LIKE 'Delete%'").value(0).toLongLong()
            + 5000);

    // Emptying removes both remaining deletes. Only the pin's change, a single image and the
    // 3000-byte copy that image names are left.
    ASSERT_TRUE(EmptyTrash(store));
    EXPECT_EQ(TrashTitles(), QStringList());
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM tandrel_journal"), QStringList{"Pin Task"});
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tandrel_journal_tasks_images"), QStringList{"1"});
    EXPECT_EQ(FirstColumn(path, "SELECT size FROM tandrel_journal_attachments"), QStringList{"3000"});
    const Result<TrashSize> emptied = MeasureTrash(store);
    ASSERT_TRUE(emptied);
    EXPECT_EQ(*emptied, TrashSize{});
}

// A task deleted forever out of a change that deleted several leaves the others to undo.
TEST_F(TrashTest, DeletingOneTaskForeverKeepsTheRestOfItsChangeUndoable)
{
    InsertTask(path, {.task = QStringLiteral("Milk")});
    InsertTask(path, {.task = QStringLiteral("Bread")});
    RunRecordedChange(path, QStringLiteral("Delete all Tasks"), {"DELETE FROM tasks"});
    // The bytes the one change recorded for both rows.
    const QString bytesBefore = FirstColumn(path, "SELECT bytes FROM tandrel_journal").value(0);
    {
        TaskStore store = OpenedStore(path);
        // The store is in a block so that it closes before the journal is read again.
        ASSERT_TRUE(DeleteTrashedTaskForever(store, StepOf(QStringLiteral("Milk"))));
    }
    // Removing Milk's row makes the change's recorded size smaller.
    EXPECT_LT(FirstColumn(path, "SELECT bytes FROM tandrel_journal").value(0).toLongLong(), bytesBefore.toLongLong());

    // Undoing the change brings back only Bread. Milk is gone for good, and the change is no
    // longer in the trash.
    ASSERT_EQ(Replayed(ReplayDirection::Undo), "Delete all Tasks");
    EXPECT_EQ(FirstColumn(path, "SELECT task FROM tasks"), QStringList{"Bread"});
    EXPECT_EQ(TrashTitles(), QStringList());
}

} // namespace
