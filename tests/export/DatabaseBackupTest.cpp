/*
 * Tests database backups end to end. AutoBackupDatabase copies the task database into a dated file
 * in the backup folder, checks the copy, rotates older backups and shows a box on failure.
 * RotateBackups, BackupVerdicts and CopyDatabase are also driven directly. The fixture starts with
 * three tasks and compares folder contents before and after to show what was left alone. Other
 * tests hold SQLite connections open, kill a forked copy, shrink the disk or run a writer thread,
 * to show that a copy holds every committed change and that nothing partial sits under a backup's
 * name.
 */
#include "export/BackupVerdicts.h"
#include "export/DatabaseBackups.h"
#include "export/DatabaseCopy.h"
#include "tests/export/ExportFixture.h"
#include "tests/export/FileSystemLimits.h"

#include <QFile>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <tuple>

namespace tandrel::test {
namespace {

// Every single-backup test uses this moment, so its backup is tandrel-2025-03-05-14-07-09.db, as
// the first test checks.
const QDateTime Moment(QDate(2025, 3, 5), QTime(14, 7, 9));

// SQLite's full integrity check of a copy, and its tasks' titles in id order.
QStringList IntegrityCheck(const QString& path)
{
    return FirstColumn(path, "PRAGMA integrity_check");
}
QStringList Titles(const QString& path)
{
    return FirstColumn(path, "SELECT task FROM tasks ORDER BY id");
}

class DatabaseBackupTest : public ExportFixture {
protected:
    DatabaseBackupTest()
    {
        // Three tasks named first, second and third, each with 3000 characters of details. A good
        // copy is expected to hold exactly these titles.
        for (const char* title : {"first", "second", "third"})
            AddTask({.task = QLatin1String(title), .details = QString(3000, u'd')});
    }

    // Folder ends with a separator: Backup joins names to it directly, and chopping its last
    // character gives the folder's own path.
    QString Folder() const { return BackupFolder(folders.DatabaseFile()); }
    QString Backup(const QString& name) const { return Folder() + name; }
    QString BackupAt(const QDateTime& moment) const { return Backup(BackupFileName(moment)); }

    // Files in the backup folder with what each holds, for telling that they
    // were left alone; the record of the backups' checks aside.
    QMap<QString, QByteArray> FolderContents() const
    {
        QMap<QString, QByteArray> contents;
        for (const QString& name : Entries(Folder())) {
            // The verdicts file changes with each check, so it is kept out of the comparison.
            if (name == BackupVerdictsName)
                continue;
            // A subfolder is recorded as "<folder>", so one can stand among the files being
            // compared.
            contents.insert(name, QFileInfo(Backup(name)).isDir() ? QByteArray("<folder>") : FileBytes(Backup(name)));
        }
        return contents;
    }

    // Writes one backup per day from 2024-01-01 at 08:00, all older than Moment, each holding text
    // that names its day.
    void PutOlderBackups(int count)
    {
        QDir().mkpath(Folder());
        for (int day = 1; day <= count; ++day)
            WriteFileBytes(BackupAt(QDateTime(QDate(2024, 1, day), QTime(8, 0, 0))),
                           "older backup " + QByteArray::number(day));
    }

    QString FailureBox() const
    {
        return QStringLiteral("Error!: Database backup failed!\nPlease ensure you have write access to:\n") + Folder()
            + QStringLiteral("\n");
    }
};

TEST_F(DatabaseBackupTest, TheFirstBackupMakesTheFolderAndACheckedCopy)
{
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    // The folder holds exactly the verdicts file and the new copy.
    EXPECT_EQ(Entries(Folder()), (QStringList{BackupVerdictsName, QStringLiteral("tandrel-2025-03-05-14-07-09.db")}));
    EXPECT_EQ(IntegrityCheck(BackupAt(Moment)), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Titles(BackupAt(Moment)), (QStringList{"first", "second", "third"}));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(DatabaseBackupTest, AFifthBackupLeavesTheThreeNewestAndEveryOtherFileUntouched)
{
    // Four older backups plus the new one make five, and three are kept, so days 1 and 2 are the
    // ones expected to go.
    PutOlderBackups(4);
    WriteFileBytes(Backup(QStringLiteral("tandrel-notes.txt")), "notes");
    WriteFileBytes(Backup(QStringLiteral("other.db")), "other");
    // An upper-case prefix, text after .db, another name, and a folder under a backup's name all
    // fall outside what rotation removes.
    WriteFileBytes(Backup(QStringLiteral("Tandrel-2000-01-01-00-00-00.db")), "other letter case");
    WriteFileBytes(Backup(QStringLiteral("tandrel-2024-01-02-08-00-00.db.bak")), "a kept copy");
    QDir().mkpath(Backup(QStringLiteral("tandrel-1999-01-01-00-00-00.db")));
    QMap<QString, QByteArray> expected = FolderContents();
    expected.remove(QStringLiteral("tandrel-2024-01-01-08-00-00.db"));
    expected.remove(QStringLiteral("tandrel-2024-01-02-08-00-00.db"));

    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);

    QMap<QString, QByteArray> contents = FolderContents();
    EXPECT_EQ(IntegrityCheck(BackupAt(Moment)), QStringList{QStringLiteral("ok")});
    // The new backup is taken out, so the rest must match the earlier contents less the two
    // rotated away.
    EXPECT_EQ(contents.take(BackupFileName(Moment)), FileBytes(BackupAt(Moment)));
    EXPECT_EQ(contents, expected);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(DatabaseBackupTest, RotationDeletesTheOldestByNameUntilTheKeptNumberRemain)
{
    QDir().mkpath(Folder());
    // Listed out of date order. For this fixed-width name pattern, name order is date order.
    const QStringList names
        = {"tandrel-2025-12-31-23-59-59.db", "tandrel-2026-01-01-00-00-00.db", "tandrel-2024-06-01-12-00-00.db",
           "tandrel-2025-01-10-00-00-00.db", "tandrel-2025-01-09-23-00-00.db"};
    for (const QString& name : names)
        WriteFileBytes(Backup(name), "backup");
    const QStringList newestThree
        = {"tandrel-2025-01-10-00-00-00.db", "tandrel-2025-12-31-23-59-59.db", "tandrel-2026-01-01-00-00-00.db"};
    // Five files with three kept: the 2024-06-01 and 2025-01-09 files go.
    RotateBackups(Folder(), 3);
    EXPECT_EQ(Entries(Folder()), newestThree);
    RotateBackups(Folder(), 3);
    EXPECT_EQ(Entries(Folder()), newestThree) << "a second rotation deletes nothing more";
}

TEST_F(DatabaseBackupTest, TwoBackupsInOneSecondReplaceEachOther)
{
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    AddTask({.task = QStringLiteral("fourth")});
    // Same moment, same name: the second copy replaces the first and holds the fourth task.
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    EXPECT_EQ(Entries(Folder()), (QStringList{BackupVerdictsName, BackupFileName(Moment)}));
    EXPECT_EQ(Titles(BackupAt(Moment)), (QStringList{"first", "second", "third", "fourth"}));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(DatabaseBackupTest, AFileWhereTheFolderShouldBeFailsTheBackupAndStaysAsItIs)
{
    // A plain file at the folder's path, so making the folder fails.
    const QString entry = Folder().chopped(1);
    WriteFileBytes(entry, "not a folder");
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    EXPECT_EQ(Boxes(), QStringList{FailureBox()});
    EXPECT_EQ(platform.bringToFrontCalls, 1);
    EXPECT_EQ(FileBytes(entry), QByteArray("not a folder"));
    // Beside the file there is only the database: the failed backup left nothing else in the data
    // folder.
    EXPECT_EQ(Entries(QFileInfo(entry).path()), (QStringList{"Tandrel_Backups", "td_tasks_multi.db"}));
}

TEST_F(DatabaseBackupTest, AWriteProtectedFolderKeepsItsBackupsAndTheFailureIsShown)
{
    PutOlderBackups(3);
    const QMap<QString, QByteArray> before = FolderContents();
    {
        // Scoped, so write access returns before the checks and the fixture's cleanup.
        WriteProtectedFolder protectedFolder(Folder());
        if (!protectedFolder.Protected())
            GTEST_SKIP() << "this process can write to any folder";
        AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    }
    EXPECT_EQ(Boxes(), QStringList{FailureBox()});
    EXPECT_EQ(FolderContents(), before);
}

TEST_F(DatabaseBackupTest, AFolderThatCannotBeMadeIsReported)
{
    {
        // Protecting the data folder keeps the backup folder from being made. That is a different
        // message from a folder that exists but cannot be written.
        WriteProtectedFolder protectedFolder(folders.DataFolder());
        if (!protectedFolder.Protected())
            GTEST_SKIP() << "this process can write to any folder";
        AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    }
    EXPECT_EQ(
        Boxes(),
        QStringList{QStringLiteral("Error!: Unable to create backup directory:\n") + Folder() + QStringLiteral("\n")});
    EXPECT_FALSE(QFileInfo::exists(Folder()));
}

TEST_F(DatabaseBackupTest, AMissingDatabaseIsReportedAndTheEarlierBackupsStay)
{
    PutOlderBackups(3);
    const QMap<QString, QByteArray> before = FolderContents();
    // With the database gone, the backup fails before rotation, so the three older backups stay.
    QFile::remove(folders.DatabaseFile());
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    EXPECT_EQ(Boxes(),
              QStringList{QStringLiteral("Error!: Could not open database for backup:\n") + folders.DatabaseFile()
                          + QStringLiteral("\n")});
    EXPECT_EQ(FolderContents(), before);
}

TEST_F(DatabaseBackupTest, AFileThatIsNoDatabaseFailsTheCheckAndTheEarlierBackupsStay)
{
    PutOlderBackups(3);
    const QMap<QString, QByteArray> before = FolderContents();
    // The log files go first, so that only the 8192 bytes of x's remain and SQLite cannot read
    // them as a database.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(folders.DatabaseFile() + QLatin1String(suffix));
    WriteFileBytes(folders.DatabaseFile(), QByteArray(8192, 'x'));
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    EXPECT_EQ(Boxes(), QStringList{FailureBox()});
    EXPECT_EQ(FolderContents(), before);
}

TEST_F(DatabaseBackupTest, ABackupWhileAnotherConnectionWritesHoldsEveryCommittedChange)
{
    sqlite3* writer = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(folders.DatabaseFile()).constData(), &writer, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // Committed, and left in the write-ahead log while this connection stays open.
    ASSERT_EQ(
        sqlite3_exec(writer, "INSERT INTO tasks (project_id, task) VALUES (1, 'committed')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // An open write transaction with an insert that the copy must not include.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE; INSERT INTO tasks (project_id, task) VALUES (1, 'uncommitted')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);

    // Rolled back only after the backup, so the transaction stayed open through the whole copy.
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(writer);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(IntegrityCheck(BackupAt(Moment)), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Titles(BackupAt(Moment)), (QStringList{"first", "second", "third", "committed"}));
}

TEST_F(DatabaseBackupTest, ABackupWhileAnOlderReadStandsHoldsTheChangesStillInTheLog)
{
    sqlite3* reader = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(folders.DatabaseFile()).constData(), &reader, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // The reader's older view keeps the checkpoint from moving the newer change into the file.
    ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM tasks", nullptr, nullptr, nullptr), SQLITE_OK);
    // Written through other connections while the reader's transaction stands.
    RunStatement(folders.DatabaseFile(), "INSERT INTO tasks (project_id, task) VALUES (1, 'only in the log')");
    RunStatement(folders.DatabaseFile(), "DELETE FROM tasks WHERE task = 'first'");

    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);

    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close_v2(reader);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(IntegrityCheck(BackupAt(Moment)), QStringList{QStringLiteral("ok")});
    // 'first' is gone and the new task is present, so the copy reflects the changes held in the
    // log.
    EXPECT_EQ(Titles(BackupAt(Moment)), (QStringList{"second", "third", "only in the log"}));
}

TEST_F(DatabaseBackupTest, AFullDiskKeepsTheEarlierBackupsAndLeavesNoPartialCopy)
{
    // Larger than the room left.
    for (int i = 0; i < 20; ++i)
        AddTask({.details = QString(4000, u'd')});
    QDir().mkpath(Folder());
    // Limits the folder to about 40000 bytes. Kind names how this was done, and is empty when no
    // limit could be set.
    SmallDisk disk(Folder(), 40000);
    if (disk.Kind().isEmpty())
        GTEST_SKIP() << "neither a small tmpfs nor a file size limit is available here";
    PutOlderBackups(2);
    QMap<QString, QByteArray> before = FolderContents();

    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);

    EXPECT_EQ(Boxes(), QStringList{FailureBox()}) << "on " << disk.Kind().toStdString();
    EXPECT_EQ(FolderContents(), before);
}

TEST_F(DatabaseBackupTest, AProgramKilledDuringTheCopyLeavesNoFileUnderTheBackupName)
{
    // More than one step of the copy, so that the copy is cut half-way.
    InsertTaskWithAttachment(folders.DatabaseFile(), {}, "hex(randomblob(12000000))");
    PutOlderBackups(3);
    const QMap<QString, QByteArray> before = FolderContents();

    // The copy runs in a forked child, so SIGKILL ends only the child and the parent can then look
    // at the folder.
    const pid_t child = fork();
    if (child == 0) {
        // The copy never returns: its first step of progress kills the process.
        std::ignore
            = CopyDatabase(folders.DatabaseFile(), BackupAt(Moment),
                           {.checkpointFirst = true, .progress = [](double) { std::raise(SIGKILL); }, .cancelled = {}});
        // Reached only if no progress report came. _exit leaves the child without running the test
        // framework's exit handlers.
        _exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Any other ending means the copy was never cut, so the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the copy ended before it was cut";

    QMap<QString, QByteArray> after = FolderContents();
    // The cut copy stays behind only as a hidden temporary file, never under a backup's name.
    for (const QString& name : after.keys()) {
        if (name.startsWith(u'.'))
            after.remove(name);
    }
    EXPECT_EQ(after, before);

    // A later backup under the same name still succeeds with the leftover temporary file present.
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);
    EXPECT_EQ(IntegrityCheck(BackupAt(Moment)), QStringList{QStringLiteral("ok")});
}

// How the database is left after the first, good backup.
enum class Source { Damaged, Emptied, Healthy };

struct QuitsCase {
    const char* name;
    Source source;
    // The backups left after three more quits, by the day of March they were made.
    QList<int> keptDays;
    int lastGoodDay;
};

class RepeatedQuits : public DatabaseBackupTest, public ::testing::WithParamInterface<QuitsCase> {
protected:
    static QDateTime Day(int day) { return QDateTime(QDate(2025, 3, day), QTime(8, 0, 0)); }
};

TEST_P(RepeatedQuits, NeverRotateAwayTheLastGoodBackup)
{
    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Day(1));
    IntegrityAtStart integrity = IntegrityAtStart::Passed;
    switch (GetParam().source) {
    case Source::Damaged:
        // DamageIndexes leaves quick_check passing but integrity_check failing, so only the full
        // check can tell.
        DamageIndexes(folders.DatabaseFile());
        ASSERT_EQ(FirstColumn(folders.DatabaseFile(), "PRAGMA quick_check"), QStringList{QStringLiteral("ok")});
        ASSERT_NE(FirstColumn(folders.DatabaseFile(), "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        // Passed on as the result of the check made at start-up.
        integrity = IntegrityAtStart::Failed;
        break;
    case Source::Emptied:
        // Intact but without tasks. The expected kept days show that backups of it do not count as
        // good.
        RunStatement(folders.DatabaseFile(), "DELETE FROM tasks");
        break;
    case Source::Healthy:
        break;
    }

    // Three more quits on days 2 to 4 make four backups with three kept.
    for (int day = 2; day <= 4; ++day)
        AutoBackupDatabase(platform, folders.DatabaseFile(), integrity, Day(day));

    QStringList kept;
    for (int day : GetParam().keptDays)
        kept.append(BackupFileName(Day(day)));
    // For Damaged and Emptied, day 1 is the newest good backup and stays, so day 2 is the one
    // removed. For Healthy, day 1 goes as usual.
    EXPECT_EQ(FolderContents().keys(), kept);
    const QString lastGood = BackupAt(Day(GetParam().lastGoodDay));
    EXPECT_EQ(IntegrityCheck(lastGood), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Titles(lastGood), (QStringList{"first", "second", "third"}));
    EXPECT_TRUE(platform.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sources, RepeatedQuits,
                         ::testing::Values(QuitsCase{"Damaged", Source::Damaged, {1, 3, 4}, 1},
                                           QuitsCase{"Emptied", Source::Emptied, {1, 3, 4}, 1},
                                           QuitsCase{"Healthy", Source::Healthy, {2, 3, 4}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseBackupTest, BackupsOfUnknownStandingAreCheckedToFindTheLastGoodOne)
{
    // Made by hand or by an earlier version: nothing says what they hold.
    QDir().mkpath(Folder());
    // Three backups made by copying: one good, one then damaged, and one taken after all tasks
    // were deleted.
    const QString good = Backup(QStringLiteral("tandrel-2024-01-01-08-00-00.db"));
    const QString damaged = Backup(QStringLiteral("tandrel-2024-01-02-08-00-00.db"));
    const QString empty = Backup(QStringLiteral("tandrel-2024-01-03-08-00-00.db"));
    ASSERT_EQ(CopyDatabase(folders.DatabaseFile(), good).outcome, DatabaseCopyOutcome::Copied);
    ASSERT_EQ(CopyDatabase(folders.DatabaseFile(), damaged).outcome, DatabaseCopyOutcome::Copied);
    DamageIndexes(damaged);
    RunStatement(folders.DatabaseFile(), "DELETE FROM tasks");
    ASSERT_EQ(CopyDatabase(folders.DatabaseFile(), empty).outcome, DatabaseCopyOutcome::Copied);

    AutoBackupDatabase(platform, folders.DatabaseFile(), IntegrityAtStart::Passed, Moment);

    // Four backups with three kept. Only good passes the checks, so it stays, and damaged, the
    // oldest of the rest, is removed.
    EXPECT_EQ(FolderContents().keys(),
              (QStringList{QFileInfo(good).fileName(), QFileInfo(empty).fileName(), BackupFileName(Moment)}));
}

TEST_F(DatabaseBackupTest, AVerdictHoldsForTheFileAsItWasChecked)
{
    QDir().mkpath(Folder());
    const QString checked = QStringLiteral("tandrel-2024-01-01-08-00-00.db");
    const QString gone = QStringLiteral("tandrel-2024-01-02-08-00-00.db");
    WriteFileBytes(Backup(checked), "a backup");
    WriteFileBytes(Backup(gone), "another backup");
    {
        // A verdict is looked up by name but holds only for the file as it was when checked.
        BackupVerdicts verdicts = BackupVerdicts::Read(Folder());
        EXPECT_EQ(verdicts.Verdict(checked), std::nullopt) << "never checked";
        verdicts.Record(checked, true);
        verdicts.Record(gone, false);
        QFile::remove(Backup(gone));
        verdicts.Write();
    }
    BackupVerdicts read = BackupVerdicts::Read(Folder());
    EXPECT_EQ(read.Verdict(checked), true);
    EXPECT_EQ(read.Verdict(gone), std::nullopt);
    WriteFileBytes(Backup(gone), "another backup");
    // Even the same bytes written again under that name are not the file that was checked.
    EXPECT_EQ(read.Verdict(gone), std::nullopt) << "a file of that name is not the one checked";
    WriteFileBytes(Backup(checked), "a backup, written over since");
    // Writing over a checked file voids its verdict.
    EXPECT_EQ(read.Verdict(checked), std::nullopt);
}

TEST_F(DatabaseBackupTest, ACopyEndsWhileAnotherConnectionKeepsCommitting)
{
    // More than one step of the page-by-page copy, so that commits come between them.
    InsertTaskWithAttachment(folders.DatabaseFile(), {.task = QStringLiteral("large")}, "hex(randomblob(12000000))");
    // Enough for many copies of this file; the writer ends by then in any case.
    constexpr int MaxCommits = 20000;
    // Limits on the writer, so the test ends even if the copy never sets copyEnded.
    constexpr auto MaxWriting = std::chrono::seconds(60);
    std::atomic<bool> copyEnded{false};
    std::atomic<bool> writerEnded{false};
    std::atomic<int> commits{0};
    std::thread writer([&] {
        sqlite3* connection = nullptr;
        sqlite3_open_v2(QFile::encodeName(folders.DatabaseFile()).constData(), &connection, SQLITE_OPEN_READWRITE,
                        nullptr);
        // A 20-second busy timeout lets the writer wait out locks the copy takes, so a commit
        // rarely fails.
        sqlite3_busy_timeout(connection, 20000);
        const auto start = std::chrono::steady_clock::now();
        while (!copyEnded.load() && commits.load() < MaxCommits
               && std::chrono::steady_clock::now() - start < MaxWriting) {
            // Flips pinned between 0 and 1, one commit per statement, and counts only the commits
            // that succeed.
            if (sqlite3_exec(connection, "UPDATE tasks SET pinned = 1 - pinned WHERE task = 'first'", nullptr, nullptr,
                             nullptr)
                == SQLITE_OK)
                ++commits;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sqlite3_close_v2(connection);
        writerEnded = true;
    });
    // The log holds changes from here on, so the copy goes page by page.
    while (commits.load() == 0)
        std::this_thread::yield();

    // Between every two steps of the copy at least one commit lands, as it
    // does sooner or later with a writer this busy.
    const auto commitBetweenSteps = [&](double) {
        // Each progress report waits for a new commit unless the writer has stopped, so the source
        // changes between the copy's steps.
        const int before = commits.load();
        while (commits.load() == before && !writerEnded.load())
            std::this_thread::yield();
    };
    const DatabaseCopyOutcome outcome
        = CopyDatabase(folders.DatabaseFile(), Target(QStringLiteral("copy.db")),
                       {.checkpointFirst = false, .progress = commitBetweenSteps, .cancelled = {}})
              .outcome;
    // Read before copyEnded is set, because setting it stops the writer.
    const bool writerStillWriting = !writerEnded.load();
    copyEnded = true;
    writer.join();

    EXPECT_EQ(outcome, DatabaseCopyOutcome::Copied);
    // Had the writer already stopped, the copy could have ended only because commits stopped.
    EXPECT_TRUE(writerStillWriting) << "the copy ended only once the writer had stopped";
    EXPECT_EQ(IntegrityCheck(Target(QStringLiteral("copy.db"))), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(Titles(Target(QStringLiteral("copy.db"))), (QStringList{"first", "second", "third", "large"}));
}

enum class LogState { Empty, HoldsChanges };

struct CancelCase {
    const char* name;
    LogState log;
};

class CancelledCopy : public DatabaseBackupTest, public ::testing::WithParamInterface<CancelCase> { };

TEST_P(CancelledCopy, LeavesTheTargetAsItWasAndNothingBeside)
{
    InsertTaskWithAttachment(folders.DatabaseFile(), {}, "hex(randomblob(12000000))");
    sqlite3* writer = nullptr;
    if (GetParam().log == LogState::HoldsChanges) {
        // Committed, and left in the log while this connection stays open.
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folders.DatabaseFile()).constData(), &writer, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(writer, "DELETE FROM tasks WHERE task = 'first'", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        // A truncating checkpoint empties the log for this case.
        RunStatement(folders.DatabaseFile(), "PRAGMA wal_checkpoint(TRUNCATE)");
    }
    const QString target = Target(QStringLiteral("tasks.db"));
    // An earlier file at the target, which a cancel must leave as it was.
    WriteFileBytes(target, "earlier copy");
    int reports = 0;

    const DatabaseCopyOutcome outcome
        = CopyDatabase(folders.DatabaseFile(), target,
                       {.progress = [&reports](double) { ++reports; }, .cancelled = [&reports] { return reports > 0; }})
              .outcome;
    // sqlite3_close_v2 does nothing with a null handle, so the case where no writer was opened is
    // covered too.
    sqlite3_close_v2(writer);

    EXPECT_EQ(outcome, DatabaseCopyOutcome::Cancelled);
    EXPECT_EQ(reports, 1) << "the copy stops at the first chance after the request";
    // Only the target remains, with no temporary file beside it.
    EXPECT_EQ(Entries(exportFolder.path()), QStringList{QStringLiteral("tasks.db")});
    EXPECT_EQ(FileBytes(target), QByteArray("earlier copy"));
}

// Another program's lock holds the copy up before it reads anything: a cancel
// ends the wait at once, instead of after the busy timeout, and as a cancel.
TEST_F(DatabaseBackupTest, ACancelEndsTheWaitForAnotherProgramsLock)
{
    sqlite3* holder = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(folders.DatabaseFile()).constData(), &holder, SQLITE_OPEN_READWRITE, nullptr),
        SQLITE_OK);
    // In exclusive locking mode the holder keeps its lock after this read, so the copy must wait.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; SELECT COUNT(*) FROM tasks", nullptr, nullptr, nullptr),
        SQLITE_OK);
    const QString target = Target(QStringLiteral("tasks.db"));

    // Cancelled from the second look on: the copy must look while it waits.
    int looks = 0;
    const DatabaseCopyOutcome outcome
        = CopyDatabase(folders.DatabaseFile(), target, {.cancelled = [&looks] { return ++looks > 1; }}).outcome;
    sqlite3_close_v2(holder);

    EXPECT_EQ(outcome, DatabaseCopyOutcome::Cancelled);
    EXPECT_EQ(Entries(exportFolder.path()), QStringList()) << "nothing left behind";
}

// A copy that fails carries the reason SQLite or the file system gave, so
// that what was not done can be told with why.
TEST_F(DatabaseBackupTest, AFailedCopyCarriesTheSystemsReason)
{
    const QString garbage = Target(QStringLiteral("garbage.db"));
    // 8192 bytes of x's: a file that opens but is not a database.
    WriteFileBytes(garbage, QByteArray(8192, 'x'));
    const struct {
        const char* name;
        QString source;
        QString target;
        DatabaseCopyOutcome outcome;
        const char* reason;
    } cases[] = {
        {"no source", Target(QStringLiteral("missing.db")), Target(QStringLiteral("a.db")),
         DatabaseCopyOutcome::SourceNotOpened, "unable to open database file"},
        {"no database in the source", garbage, Target(QStringLiteral("b.db")), DatabaseCopyOutcome::Failed,
         "file is not a database"},
        {"no folder for the target", folders.DatabaseFile(), Target(QStringLiteral("gone/c.db")),
         DatabaseCopyOutcome::Failed, "No such file or directory"},
    };
    for (const auto& copyCase : cases) {
        SCOPED_TRACE(copyCase.name);
        const DatabaseCopyResult result = CopyDatabase(copyCase.source, copyCase.target);
        EXPECT_EQ(result.outcome, copyCase.outcome);
        EXPECT_EQ(result.reason, QString::fromUtf8(copyCase.reason));
    }
    // No failed copy left a file behind; only the garbage file made above is there.
    EXPECT_EQ(Entries(exportFolder.path()), QStringList{QStringLiteral("garbage.db")}) << "nothing left behind";
}

INSTANTIATE_TEST_SUITE_P(Logs, CancelledCopy,
                         ::testing::Values(CancelCase{"LogEmpty", LogState::Empty},
                                           CancelCase{"LogHoldsChanges", LogState::HoldsChanges}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tandrel::test
