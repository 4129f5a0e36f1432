#include "store/DatabaseFile.h"
#include "store/Schema.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Column order of a freshly made tasks table; migrated files end in a different order, with pinned
// before the attachment columns.
const QStringList NewFileTaskColumns = {"id",
                                        "project_id",
                                        "task",
                                        "category",
                                        "status",
                                        "details",
                                        "notes",
                                        "link",
                                        "attachment_blob",
                                        "attachment_filename",
                                        "attachment_extension",
                                        "attachment_checksum",
                                        "priority",
                                        "creation_date",
                                        "due_date",
                                        "completion_date",
                                        "add_to_calendar",
                                        "tags",
                                        "pinned"};

// Every index expected after preparing, whether the file was new or migrated.
const QStringList AllIndexes
    = {"idx_task_category",         "idx_task_due_date",       "idx_task_priority", "idx_task_project",
       "idx_task_project_priority", "idx_task_project_status", "idx_task_status",   "idx_task_tags"};

class DatabaseFileTest : public ::testing::Test {
protected:
    UserFolders folders;
    QString path = folders.DatabaseFile();
};

// What the integrity check finds in a file it could read.
std::optional<QString> Problem(const QString& path)
{
    // Reading must succeed here, and on failure the check's error text is printed with the test
    // failure. ValueOr gives nullopt on error so the caller still has a value to compare.
    const Result<std::optional<QString>> checked = CheckDatabaseIntegrity(path);
    EXPECT_TRUE(checked.Ok()) << (checked.Ok() ? QString() : checked.Error().text).toStdString();
    return checked.ValueOr(std::nullopt);
}

// Why the integrity check could not read the file at all; empty when it could.
QString Unreadable(const QString& path)
{
    const Result<std::optional<QString>> checked = CheckDatabaseIntegrity(path);
    return checked.Ok() ? QString() : checked.Error().text;
}

TEST_F(DatabaseFileTest, PathLiesDirectlyInTheUserDataFolder)
{
    EXPECT_EQ(DatabasePath(), folders.DataFolder() + "/td_tasks_multi.db");
}

// A first start makes the missing folder, both tables, the single Default Project row, an empty
// tasks table and all indexes. It leaves the file in write-ahead-log mode with 4096-byte pages and
// a clean integrity check.
TEST_F(DatabaseFileTest, FirstStartCreatesTheFolderTheFileTablesAndIndexes)
{
    ASSERT_FALSE(QFileInfo::exists(folders.DataFolder()));

    PrepareDatabase(path);

    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(SchemaNames(path, "table"), QStringList({"projects", "tasks"}));
    EXPECT_EQ(TaskColumns(path), NewFileTaskColumns);
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM projects"), QStringList{"Default Project"});
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tasks"), QStringList{"0"});
    EXPECT_EQ(SchemaNames(path, "index"), AllIndexes);
    EXPECT_EQ(FirstColumn(path, "PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(FirstColumn(path, "PRAGMA page_size"), QStringList{"4096"});
    EXPECT_EQ(Problem(path), std::nullopt);
}

// A zero-byte file gets the same schema and default project as a missing one.
TEST_F(DatabaseFileTest, AnEmptyFileIsTreatedAsNew)
{
    QDir().mkpath(folders.DataFolder());
    WriteFileBytes(path, {});

    PrepareDatabase(path);

    EXPECT_EQ(TaskColumns(path), NewFileTaskColumns);
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM projects"), QStringList{"Default Project"});
}

// Every schema statement is compared before and after a second start, and the project count stays
// at one, so preparing twice neither alters nor duplicates anything.
TEST_F(DatabaseFileTest, SecondStartChangesNoSchemaAndAddsNoRows)
{
    PrepareDatabase(path);
    const QStringList schemaBefore = FirstColumn(path, "SELECT sql FROM sqlite_master ORDER BY name");

    PrepareDatabase(path);

    EXPECT_EQ(FirstColumn(path, "SELECT sql FROM sqlite_master ORDER BY name"), schemaBefore);
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM projects"), QStringList{"1"});
}

// The columns every version of the file had.
const QStringList BaseColumns = {"id",   "task",     "category",      "status",   "details",         "notes",
                                 "link", "priority", "creation_date", "due_date", "add_to_calendar", "tags"};

// One shape of old file: the later columns it already had and those the start must add.
struct MigrationCase {
    const char* name;
    QStringList presentColumns; // of the seven later ones, as spelt in the old file
    QStringList addedColumns; // what the start must add, in this order
};

class MigrationTest : public DatabaseFileTest, public ::testing::WithParamInterface<MigrationCase> { };

// Older files are brought forward column by column: each missing column is
// added at the end in a fixed order; existing columns keep their place and values.
TEST_P(MigrationTest, AddsExactlyTheMissingColumnsInOrder)
{
    // Builds the old table with id as the integer key and every other column as TEXT. It then adds
    // two rows, one with a quote doubled for SQL, to show that values survive.
    const QStringList oldColumns = BaseColumns + GetParam().presentColumns;
    QString createOldTable = "CREATE TABLE tasks (id INTEGER PRIMARY KEY";
    for (const QString& column : oldColumns.mid(1))
        createOldTable += ", " + column + " TEXT";
    createOldTable += ")";
    QDir().mkpath(folders.DataFolder());
    MakeDatabase(path,
                 {schema::CreateProjectsTable, schema::InsertDefaultProject, createOldTable.toStdString(),
                  "INSERT INTO tasks (task) VALUES ('Old one'), ('Bob''s task')"});

    PrepareDatabase(path);

    EXPECT_EQ(TaskColumns(path), oldColumns + GetParam().addedColumns);
    EXPECT_EQ(SchemaNames(path, "index"), AllIndexes);
    EXPECT_EQ(FirstColumn(path, "SELECT task FROM tasks ORDER BY id"), QStringList({"Old one", "Bob's task"}));
}

// The second case gives the full order of added columns: project_id, pinned, the four attachment
// columns, then completion_date. The third shows that existing columns are matched without regard
// to letter case, so only completion_date is added and the old spellings stay.
INSTANTIATE_TEST_SUITE_P(
    OlderFiles, MigrationTest,
    ::testing::Values(MigrationCase{"WithoutPinnedAndCompletionDate",
                                    {"project_id", "attachment_blob", "attachment_filename", "attachment_extension",
                                     "attachment_checksum"},
                                    {"pinned", "completion_date"}},
                      MigrationCase{"WithoutAnyLaterColumn",
                                    {},
                                    {"project_id", "pinned", "attachment_blob", "attachment_filename",
                                     "attachment_extension", "attachment_checksum", "completion_date"}},
                      MigrationCase{"ColumnNamesInOtherLetterCase",
                                    {"Project_ID", "Pinned", "ATTACHMENT_BLOB", "attachment_filename",
                                     "attachment_extension", "Attachment_Checksum"},
                                    {"completion_date"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The added columns give old rows pinned 0, project_id 0 and a NULL completion_date.
TEST_F(DatabaseFileTest, MigratedRowsReadPinnedZeroAndNoCompletionDate)
{
    QDir().mkpath(folders.DataFolder());
    MakeDatabase(path,
                 {schema::CreateProjectsTable, schema::InsertDefaultProject,
                  "CREATE TABLE tasks (id INTEGER PRIMARY KEY, task TEXT)",
                  "INSERT INTO tasks (task) VALUES ('Old one')"});

    PrepareDatabase(path);

    EXPECT_EQ(FirstColumn(path, "SELECT pinned FROM tasks"), QStringList{"0"});
    EXPECT_EQ(FirstColumn(path, "SELECT project_id FROM tasks"), QStringList{"0"});
    EXPECT_EQ(FirstColumn(path, "SELECT typeof(completion_date) FROM tasks"), QStringList{"null"});
}

// The tasks table comes from the current schema, so only the projects table and its default row
// are missing. The task's project 7 is kept even though no such project exists.
TEST_F(DatabaseFileTest, MissingProjectsTableIsCreatedAndTasksKeepTheirProject)
{
    QDir().mkpath(folders.DataFolder());
    MakeDatabase(path, {schema::CreateTasksTable, "INSERT INTO tasks (project_id, task) VALUES (7, 'Kept')"});

    PrepareDatabase(path);

    EXPECT_EQ(FirstColumn(path, "SELECT name FROM projects"), QStringList{"Default Project"});
    EXPECT_EQ(FirstColumn(path, "SELECT project_id FROM tasks"), QStringList{"7"});
    EXPECT_EQ(TaskColumns(path), NewFileTaskColumns);
}

// The unrelated table and its row are left as they were while tasks and projects are added.
TEST_F(DatabaseFileTest, FileWithOtherTablesButNoTasksTableGetsOne)
{
    QDir().mkpath(folders.DataFolder());
    MakeDatabase(
        path,
        {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)", "INSERT INTO notes (text) VALUES ('keep me')"});

    PrepareDatabase(path);

    EXPECT_EQ(TaskColumns(path), NewFileTaskColumns);
    EXPECT_EQ(SchemaNames(path, "index"), AllIndexes);
    EXPECT_EQ(FirstColumn(path, "SELECT text FROM notes"), QStringList{"keep me"});
    EXPECT_EQ(FirstColumn(path, "SELECT name FROM projects"), QStringList{"Default Project"});
}

struct ForeignFileCase {
    const char* name;
    QByteArray (*contents)();
};

class ForeignFileTest : public DatabaseFileTest, public ::testing::WithParamInterface<ForeignFileCase> { };

// A file that SQLite cannot read as a database is reported, never written to.
TEST_P(ForeignFileTest, IsReportedAndLeftUntouched)
{
    // The bytes are compared after PrepareDatabase runs. A "-wal" file next to it would show that
    // the file had been opened for writing.
    QDir().mkpath(folders.DataFolder());
    const QByteArray original = GetParam().contents();
    WriteFileBytes(path, original);

    PrepareDatabase(path);
    const auto problem = Problem(path);

    ASSERT_TRUE(problem.has_value());
    EXPECT_FALSE(problem->isEmpty());
    EXPECT_EQ(FileBytes(path), original);
    EXPECT_FALSE(QFileInfo::exists(path + "-wal"));
}

// 8192 bytes from a fixed seed, so every run tests the same bytes. Each step keeps the low eight
// bits of state >> 16.
QByteArray RandomBytes()
{
    QByteArray bytes;
    quint32 state = 12345;
    for (int i = 0; i < 8192; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.append(char(state >> 16));
    }
    return bytes;
}

// Readable text with no database header.
QByteArray PlainText()
{
    return "These are my notes, not a database.\n";
}

QByteArray TruncatedDatabase()
{
    // The first bytes of a real database file: a valid header that ends too soon.
    UserFolders scratch;
    // A scratch folder of its own, so the database under test does not exist before the test
    // writes its file.
    PrepareDatabase(scratch.DatabaseFile());
    return FileBytes(scratch.DatabaseFile()).left(60);
}

INSTANTIATE_TEST_SUITE_P(NotADatabase, ForeignFileTest,
                         ::testing::Values(ForeignFileCase{"RandomBytes", RandomBytes},
                                           ForeignFileCase{"PlainText", PlainText},
                                           ForeignFileCase{"TruncatedHeader", TruncatedDatabase}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DatabaseFileTest, ForeignFileReportsSqlitesOwnWords)
{
    QDir().mkpath(folders.DataFolder());
    WriteFileBytes(path, PlainText());

    // The check passes SQLite's message on unchanged. IntegrityAlertText wraps it as "Integrity
    // check failed: ", the message, "\n\r", the advice to restore from a backup and a final
    // newline.
    EXPECT_EQ(Problem(path), QString("file is not a database"));
    EXPECT_EQ(IntegrityAlertText("file is not a database"),
              "Integrity check failed: file is not a database\n\rYou should restore from a backup.\n");
}

TEST_F(DatabaseFileTest, DamagedDatabaseIsReportedAndNotWrittenTo)
{
    // 300 rows with 400-character details make the file larger than eight 4096-byte pages, so
    // pages past the first hold task rows. The store lives in its own scope, so its connection is
    // closed before the bytes are read.
    PrepareDatabase(path);
    {
        auto store = OpenTaskStore(path);
        ASSERT_TRUE(store);
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(store->Execute("INSERT INTO tasks (task, details) VALUES (?, ?)", QString("Task %1").arg(i),
                                       QString(400, QChar('x' + i % 3))));
    }
    QByteArray damaged = FileBytes(path);
    ASSERT_GT(damaged.size(), 8 * 4096);
    // Scribble over the middle of a page of task rows, leaving the header page alone.
    for (int i = 0; i < 64; ++i)
        damaged[5 * 4096 + 8 + i] = char(0xA5);
    // The scribbled bytes run from offset 5 * 4096 + 8 = 20488 to 20551, inside the sixth page.
    // PrepareDatabase must not rewrite them, and any check result other than "ok", in any letter
    // case, counts as reported.
    WriteFileBytes(path, damaged);

    PrepareDatabase(path);
    const auto problem = Problem(path);

    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->toLower(), "ok");
    EXPECT_EQ(FileBytes(path), damaged);
}

TEST_F(DatabaseFileTest, FolderInPlaceOfTheFileIsLeftAloneAndCannotBeOpened)
{
    // A folder sits where the file should be. Opening fails with SQLite's own message, and the
    // folder is neither removed nor given tables.
    QDir().mkpath(path);

    PrepareDatabase(path);

    EXPECT_EQ(Unreadable(path), "unable to open database file");
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_TRUE(TaskColumns(path).isEmpty());
}

// Root may write anywhere, so a read-only case runs in a child process as
// the unprivileged user that owns the files. Returns the child's exit status.
int RunAsFileOwner(const QStringList& paths, const std::function<bool()>& check)
{
    // When running as root, the files are handed to Nobody so the unprivileged child owns them,
    // and the case then turns on mode bits rather than ownership. A failed chown returns -2 before
    // any fork.
    constexpr uid_t Nobody = 65534;
    const bool root = geteuid() == 0;
    if (root) {
        for (const QString& path : paths) {
            if (::chown(QFile::encodeName(path).constData(), Nobody, Nobody) != 0)
                return -2;
        }
    }
    const pid_t child = ::fork();
    // setgid must come before setuid, because once the uid is unprivileged the process can no
    // longer change its group; exit 3 marks that failure. _exit skips atexit handlers and static
    // destructors, so the child does not run the parent's teardown.
    if (child == 0) {
        if (root && (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    // -1 when the child did not exit normally, for example when a signal ended it.
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One permission setup: the mode given to the data folder, and the error text the check must give.
struct ReadOnlyCase {
    const char* name;
    mode_t folderMode;
    // Why the file cannot be read; empty when it can.
    const char* unreadable;
};

class ReadOnlyTest : public DatabaseFileTest, public ::testing::WithParamInterface<ReadOnlyCase> { };

// A database the user may not write to is never reported as damaged nor
// changed. A read-only file beside a writable folder reads as it is; in a
// read-only folder the write-ahead log's shared memory cannot be made, so the
// file cannot be read at all, and the check says why.
TEST_P(ReadOnlyTest, IsNeverCalledDamagedNorChanged)
{
    // A written row means the file holds data before it turns read-only; the bytes taken next are
    // what must survive.
    PrepareDatabase(path);
    {
        auto store = OpenTaskStore(path);
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES ('Keep me')"));
    }
    const QByteArray before = FileBytes(path);
    // The folders above must let the other user through.
    ::chmod(QFile::encodeName(folders.Root()).constData(), 0755);
    ::chmod(QFile::encodeName(path).constData(), 0444);
    ::chmod(QFile::encodeName(folders.DataFolder()).constData(), GetParam().folderMode);

    // As the files' owner, the child prepares and checks the file. It succeeds only when a
    // readable file shows no problem and no reason was expected, or when an unreadable one gives
    // exactly the expected reason.
    const int status = RunAsFileOwner({folders.DataFolder(), path}, [&] {
        if (QFile(path).open(QIODevice::ReadWrite))
            return false; // the case would test nothing
        PrepareDatabase(path);
        const Result<std::optional<QString>> checked = CheckDatabaseIntegrity(path);
        if (checked)
            return !checked->has_value() && QLatin1String(GetParam().unreadable).isEmpty();
        return checked.Error().text == QLatin1String(GetParam().unreadable);
    });

    // Exit status 3 or -2 point to a failed user switch or chown. The folder gets its write bit
    // back afterward so its files can be removed again.
    EXPECT_EQ(status, 0) << "1: writable after all, reported as damaged, or not the expected reason";
    EXPECT_EQ(FileBytes(path), before);
    ::chmod(QFile::encodeName(folders.DataFolder()).constData(), 0755);
}

INSTANTIATE_TEST_SUITE_P(Permissions, ReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", 0755, ""},
                                           ReadOnlyCase{"ReadOnlyFolder", 0555,
                                                        "attempt to write a readonly database"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
