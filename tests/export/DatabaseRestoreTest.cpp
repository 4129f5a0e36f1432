/*
 * Tests RestoreDatabase together with the automatic backups, the backup-content reader and the
 * database copy it works with. The fixture seeds the project "Work" and the tasks "first" and
 * "second" into the live database. BackUp makes an automatic backup at a fixed moment and returns
 * its path, and Kept is where a restore keeps the content it replaces. The tests check the
 * restored and kept content, that the live file keeps its inode, that refused files leave the live
 * bytes unchanged, and that a restore killed at any progress report leaves either the old content
 * or the new.
 */
#include "export/BackupContent.h"
#include "export/BackupVerdicts.h"
#include "export/DatabaseBackups.h"
#include "export/DatabaseCopy.h"
#include "export/DatabaseRestore.h"
#include "store/Schema.h"
#include "tests/export/ExportFixture.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace tandrel::test {
namespace {

// Fixed moments keep the backup and kept-copy file names predictable; the restore falls on the day
// after the backup.
const QDateTime BackupMoment(QDate(2025, 3, 5), QTime(14, 7, 9));
const QDateTime RestoreMoment(QDate(2025, 3, 6), QTime(9, 30, 0));

QStringList Titles(const QString& path)
{
    return FirstColumn(path, "SELECT task FROM tasks ORDER BY id");
}
QStringList ProjectNames(const QString& path)
{
    return FirstColumn(path, "SELECT name FROM projects ORDER BY id");
}
QStringList IntegrityCheck(const QString& path)
{
    return FirstColumn(path, "PRAGMA integrity_check");
}

// The file's identity on its file system: the same while it is written in
// place, another once a file is put in its place.
ino_t Inode(const QString& path)
{
    struct stat file { };
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
    return file.st_ino;
}

class DatabaseRestoreTest : public ExportFixture {
protected:
    DatabaseRestoreTest()
    {
        AddProject(QStringLiteral("Work"));
        for (const char* title : {"first", "second"})
            AddTask({.task = QLatin1String(title)});
    }

    QString Live() const { return folders.DatabaseFile(); }
    QString Folder() const { return BackupFolder(Live()); }
    // Path of the copy of the replaced content that a restore at RestoreMoment keeps in the backup
    // folder.
    QString Kept() const { return Folder() + BeforeRestoreFileName(RestoreMoment); }

    // The automatic backup of the database as it is now.
    QString BackUp(const QDateTime& moment = BackupMoment)
    {
        AutoBackupDatabase(platform, Live(), IntegrityAtStart::Passed, moment);
        EXPECT_EQ(platform.messages, QList<ShownMessage>());
        return Folder() + BackupFileName(moment);
    }

    // After this the live content differs from the backup: "first" is gone, "third" is added and
    // there is a second project, "Home".
    void ChangeTheTasks()
    {
        RunStatement(Live(), "DELETE FROM tasks WHERE task = 'first'");
        AddTask({.task = QStringLiteral("third")});
        AddProject(QStringLiteral("Home"));
    }
};

TEST_F(DatabaseRestoreTest, ReplacesTheContentInPlaceAndKeepsTheOldOneBesideTheBackups)
{
    const QString backup = BackUp();
    ChangeTheTasks();
    // Taken before the restore to show that the restore writes into the same file rather than
    // putting a new one in its place.
    const ino_t liveFile = Inode(Live());

    const RestoreResult result = RestoreDatabase(Live(), backup, RestoreMoment);

    EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.reason.toStdString();
    EXPECT_EQ(Titles(Live()), (QStringList{"first", "second"}));
    // "Default Project" is the row that every database gets from the schema.
    EXPECT_EQ(ProjectNames(Live()), (QStringList{"Default Project", "Work"}));
    EXPECT_EQ(IntegrityCheck(Live()), QStringList{"ok"});
    // The restored database stays in WAL mode.
    EXPECT_EQ(FirstColumn(Live(), "PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(Inode(Live()), liveFile) << "the database file was swapped";

    // The kept copy holds the content as it was just before the restore.
    EXPECT_EQ(Titles(Kept()), (QStringList{"second", "third"}));
    EXPECT_EQ(ProjectNames(Kept()), (QStringList{"Default Project", "Work", "Home"}));
    EXPECT_EQ(IntegrityCheck(Kept()), QStringList{"ok"});
    // Reading the backup left nothing of SQLite's beside it.
    EXPECT_EQ(Entries(Folder()),
              (QStringList{BackupVerdictsName, BeforeRestoreFileName(RestoreMoment), BackupFileName(BackupMoment)}));

    // However many automatic backups come after, the rotation leaves the kept copy alone.
    for (int day = 10; day < 15; ++day)
        BackUp(QDateTime(QDate(2025, 3, day), QTime(8, 0, 0)));
    EXPECT_EQ(Titles(Kept()), (QStringList{"second", "third"}));
}

TEST_F(DatabaseRestoreTest, ACopyOfAnotherPageSizeIsRestoredAtTheDatabasesPageSize)
{
    const QString other = exportFolder.filePath(QStringLiteral("other.db"));
    // The copy is made with 8192-byte pages while the live database uses 4096-byte pages.
    MakeDatabase(other,
                 {"PRAGMA page_size = 8192", "PRAGMA journal_mode = WAL", schema::CreateProjectsTable,
                  schema::InsertDefaultProject, schema::CreateTasksTable});
    InsertTask(other, {.task = QStringLiteral("from elsewhere")});
    ASSERT_EQ(FirstColumn(other, "PRAGMA page_size"), QStringList{"8192"});
    ASSERT_EQ(FirstColumn(Live(), "PRAGMA page_size"), QStringList{"4096"});

    const RestoreResult result = RestoreDatabase(Live(), other, RestoreMoment);

    EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.reason.toStdString();
    EXPECT_EQ(Titles(Live()), QStringList{"from elsewhere"});
    EXPECT_EQ(FirstColumn(Live(), "PRAGMA page_size"), QStringList{"4096"});
    EXPECT_EQ(IntegrityCheck(Live()), QStringList{"ok"});
    EXPECT_EQ(Titles(Kept()), (QStringList{"first", "second"}));
    // The vacuumed copy is gone with the restore.
    EXPECT_EQ(Entries(Folder()), QStringList{BeforeRestoreFileName(RestoreMoment)});
    // The source file itself is left in place, and nothing else is left beside it.
    EXPECT_EQ(Entries(exportFolder.path()), QStringList{"other.db"});
}

TEST_F(DatabaseRestoreTest, ACopyFromAnOlderVersionIsBroughtUpToDate)
{
    const QString old = exportFolder.filePath(QStringLiteral("old.db"));
    // An older schema whose tasks table lacks, among others, the pinned and completion_date
    // columns.
    MakeDatabase(old,
                 {"CREATE TABLE projects (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)",
                  "INSERT INTO projects (name) VALUES ('Default Project')",
                  "CREATE TABLE tasks (id INTEGER PRIMARY KEY, project_id INTEGER, task TEXT, status TEXT)",
                  "INSERT INTO tasks (project_id, task, status) VALUES (1, 'kept for years', 'Active')"});

    const RestoreResult result = RestoreDatabase(Live(), old, RestoreMoment);

    EXPECT_EQ(result.outcome, RestoreOutcome::Restored) << result.reason.toStdString();
    EXPECT_EQ(Titles(Live()), QStringList{"kept for years"});
    EXPECT_TRUE(TaskColumns(Live()).contains("pinned"));
    EXPECT_TRUE(TaskColumns(Live()).contains("completion_date"));
}

struct RefusedCase {
    const char* name;
    // Makes the file at path from a sound copy of the database there.
    std::function<void(const QString& path)> spoil;
    // Whether the reader's problem is expected to be NotATandrelDatabase rather than some other
    // complaint.
    bool notOurs;
};

class RefusedFile : public DatabaseRestoreTest, public ::testing::WithParamInterface<RefusedCase> { };

TEST_P(RefusedFile, LeavesTheDatabaseByteForByteAsItWas)
{
    // Forty tasks with 3000-character details make the copy larger than 16 pages of 4096 bytes, as
    // the Damaged case requires.
    for (int more = 0; more < 40; ++more)
        AddTask({.task = QStringLiteral("filler"), .details = QString(3000, u'x')});
    const QString file = exportFolder.filePath(QStringLiteral("chosen.db"));
    ASSERT_EQ(CopyDatabase(Live(), file).outcome, DatabaseCopyOutcome::Copied);
    GetParam().spoil(file);
    // TRUNCATE moves everything in the WAL into the main file and empties the log, so the bytes
    // read next hold the whole live content and any later write would change them.
    RunStatement(Live(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray before = FileBytes(Live());

    // Read on its own so that the reason the restore gives can be compared with it.
    const BackupContent content = ReadBackupContent(file);
    const RestoreResult result = RestoreDatabase(Live(), file, RestoreMoment);

    ASSERT_TRUE(content.problem.has_value());
    EXPECT_EQ(*content.problem == NotATandrelDatabase, GetParam().notOurs) << content.problem->toStdString();
    EXPECT_EQ(result.outcome, RestoreOutcome::Refused);
    EXPECT_EQ(result.reason, *content.problem);
    EXPECT_EQ(FileBytes(Live()), before);
    // A refused restore keeps no copy.
    EXPECT_FALSE(QFileInfo::exists(Kept()));
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    ::testing::Values(
        // Whole pages in the middle of the file overwritten: the tree no longer holds together.
        RefusedCase{"Damaged",
                    [](const QString& path) {
                        QByteArray bytes = FileBytes(path);
                        ASSERT_GT(bytes.size(), 16 * 4096);
                        // Overwrites three pages from a page boundary near the middle. For
                        // example, a file of 100 pages (409600 bytes) gives 409600 / 2 / 4096 *
                        // 4096 = 204800, so pages 50 to 52 are filled with the same byte.
                        bytes.replace(bytes.size() / 2 / 4096 * 4096, 3 * 4096, QByteArray(3 * 4096, '\xab'));
                        WriteFileBytes(path, bytes);
                    },
                    false},
        RefusedCase{"AnotherProgramsDatabase",
                    [](const QString& path) {
                        // Removed first, so that the new database is not built on top of the copy.
                        QFile::remove(path);
                        MakeDatabase(path,
                                     {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)",
                                      "INSERT INTO notes (text) VALUES ('not a task')"});
                    },
                    true},
        RefusedCase{"TasksWithoutTheirStatus",
                    [](const QString& path) {
                        // The indexes are dropped first because SQLite refuses to drop a column
                        // that an index uses.
                        for (const char* statement :
                             {"DROP INDEX idx_task_status", "DROP INDEX idx_task_project_status",
                              "ALTER TABLE tasks DROP COLUMN status"})
                            RunStatement(path, statement);
                    },
                    true},
        RefusedCase{"NoDatabaseAtAll",
                    [](const QString& path) { WriteFileBytes(path, QByteArray("Shopping list\n").repeated(500)); },
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseRestoreTest, TheDatabaseIsNotRestoredOverItself)
{
    // The checkpoint brings the whole content into the main file before it is snapshotted.
    RunStatement(Live(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray before = FileBytes(Live());

    const RestoreResult result = RestoreDatabase(Live(), Live(), RestoreMoment);

    EXPECT_EQ(result.outcome, RestoreOutcome::Refused);
    EXPECT_EQ(result.reason, TheDatabaseItself);
    EXPECT_EQ(FileBytes(Live()), before);
    EXPECT_FALSE(QFileInfo::exists(Kept()));
}

// A restore killed at any moment, a copied step at a time, leaves the old
// content or the new, whole, and a file SQLite finds sound.
TEST_F(DatabaseRestoreTest, KilledAtAnyMomentLeavesTheOldContentOrTheNew)
{
    // Large enough for the copy in to take a few steps.
    const auto fill = [](const QString& path, const char* title) {
        // Inserts 2500 rows titled with the given prefix and 1 to 2500, each with 3000 "d"
        // characters of details.
        RunStatement(path,
                     std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500) "
                                 "INSERT INTO tasks (project_id, task, status, details) "
                                 "SELECT 1, '")
                         + title + "' || i, 'Active', printf('%.3000c', 'd') FROM n");
    };
    fill(Live(), "old ");
    const QStringList oldTitles = Titles(Live());
    const QString backup = exportFolder.filePath(QStringLiteral("new.db"));
    MakeTaskDatabase(backup);
    fill(backup, "new ");
    const QStringList newTitles = Titles(backup);
    // The old bytes are captured only after the WAL has been folded in.
    RunStatement(Live(), "PRAGMA wal_checkpoint(TRUNCATE)");
    const QByteArray oldFile = FileBytes(Live());

    bool restoredWhole = false;
    bool killedLeavingTheOld = false;
    bool killedLeavingTheNew = false;
    // The report-th try kills the child at the report-th progress callback. The loop ends on the
    // first try whose restore finishes before that callback comes, or after 199 tries.
    for (int report = 1; !restoredWhole && report < 200; ++report) {
        SCOPED_TRACE(report);
        // Every try starts from the old content, with no log left of the one before.
        QFile::remove(Live() + QStringLiteral("-wal"));
        QFile::remove(Live() + QStringLiteral("-shm"));
        WriteFileBytes(Live(), oldFile);

        // The restore runs in a child so that SIGKILL can stop it part-way without ending the test
        // process.
        const pid_t child = fork();
        if (child == 0) {
            int reports = 0;
            std::ignore = RestoreDatabase(Live(), backup, RestoreMoment, [&](double) {
                if (++reports == report)
                    std::raise(SIGKILL);
            });
            // _exit skips the atexit handlers that the child inherited from the test process.
            _exit(0);
        }
        ASSERT_GT(child, 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A normal exit means the restore finished before the chosen report came.
        restoredWhole = WIFEXITED(status);
        ASSERT_TRUE(restoredWhole || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));

        EXPECT_EQ(IntegrityCheck(Live()), QStringList{"ok"});
        const QStringList titles = Titles(Live());
        EXPECT_TRUE(titles == oldTitles || titles == newTitles)
            << titles.size() << " tasks, the first " << titles.value(0).toStdString();
        if (restoredWhole)
            EXPECT_EQ(titles, newTitles);
        else
            (titles == oldTitles ? killedLeavingTheOld : killedLeavingTheNew) = true;
    }
    EXPECT_TRUE(restoredWhole);
    // Killed before the copy in was committed, and after.
    EXPECT_TRUE(killedLeavingTheOld);
    EXPECT_TRUE(killedLeavingTheNew);
}

} // namespace
} // namespace tandrel::test
