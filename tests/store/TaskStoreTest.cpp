/*
 * Tests TaskStore against a database file that the fixture prepares again before each test. The
 * tests cover opening, counting of written rows, the busy timeout, binding of text and UTF-8
 * bytes, NULL and empty values, SQLite's error texts and codes, and rollback of a transaction that
 * is not committed. Each test opens its own store from the fixture's path. Results are checked
 * both through that store and through FirstColumn on the same file.
 */
#include "store/DatabaseFile.h"
#include "store/TaskStore.h"
#include "store/Transaction.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class TaskStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareDatabase(path); }

    // Declared before path, so it is constructed before path's initializer calls DatabaseFile on
    // it.
    UserFolders folders;
    QString path = folders.DatabaseFile();
};

TEST_F(TaskStoreTest, NeverCreatesAMissingFile)
{
    // A file in the data folder that PrepareDatabase never made. Opening it must fail with
    // SQLite's text and leave no file behind.
    const QString missing = folders.DataFolder() + "/elsewhere.db";
    const Result<TaskStore> store = OpenTaskStore(missing);
    ASSERT_FALSE(store);
    EXPECT_EQ(store.Error().text, "unable to open database file");
    EXPECT_FALSE(QFileInfo::exists(missing));
}

// A command keeps its connection open while a modal window waits, so its
// writes count as they are made, not once the connection closes.
TEST_F(TaskStoreTest, WrittenRowsCountAsTheStatementsRun)
{
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // The counter is only compared by difference, so its starting value does not matter.
    const quint64 before = RowsWrittenSoFar();
    // One statement inserts two rows, so the count goes up by exactly 2.
    ASSERT_TRUE(store->Execute("INSERT INTO projects (name) VALUES ('Work'), ('Home')"));
    EXPECT_EQ(RowsWrittenSoFar(), before + 2);
    ASSERT_TRUE(store->QueryInteger("SELECT COUNT(*) FROM projects"));
    // Neither the SELECT before this nor this DELETE, which matches no row, may add to the count.
    ASSERT_TRUE(store->Execute("DELETE FROM projects WHERE name='Nowhere'"));
    EXPECT_EQ(RowsWrittenSoFar(), before + 2) << "reads and writes that changed no row count nothing";
}

TEST_F(TaskStoreTest, WaitsTwentySecondsForABusyFile)
{
    // SQLite's busy_timeout is in milliseconds, so 20000 means twenty seconds.
    EXPECT_EQ(FirstColumn(path, "PRAGMA busy_timeout"), QStringList{"20000"});
}

// Values travel as bound parameters: whatever a title holds, it is stored and
// read back exactly and can never change what the statement does.
TEST_F(TaskStoreTest, TextValuesRoundTripExactly)
{
    // The titles cover an apostrophe, text shaped like a statement, LIKE wildcards with a
    // backslash and double quotes, LF and CRLF line ends, characters outside the BMP with
    // right-to-left script, and 5000 characters.
    const QStringList titles = {
        "Bob's task",
        "'); DROP TABLE tasks;--",
        "50% done_now \\ \"quoted\"",
        "Line one\nLine two\r\n",
        QString::fromUtf8("Emoji 📌✅ and עברית right-to-left"),
        QString(5000, QChar('z')),
    };
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    QList<qint64> ids;
    for (const QString& title : titles) {
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES (?)", title));
        ids.append(store->LastInsertedId());
    }

    for (qsizetype i = 0; i < titles.size(); ++i) {
        Result<Statement> query = store->Query("SELECT task FROM tasks WHERE id=?", ids[i]);
        ASSERT_TRUE(query);
        ASSERT_TRUE(query->NextRow().ValueOr(false));
        EXPECT_EQ(query->Text(0), titles[i]);
    }
    // The row count equals the number of titles, so no row was lost and the table is still there.
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tasks"), QStringList{QString::number(titles.size())});
}

TEST_F(TaskStoreTest, EmptyTextIsStoredAsTextAndNullReadsAsEmptyOrZero)
{
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // A null QString() and an empty QString("") both store as text, while nullptr stores SQL NULL.
    ASSERT_TRUE(store->Execute("INSERT INTO tasks (task, details, completion_date) VALUES (?, ?, ?)", QString(),
                               QString(""), nullptr));
    const qint64 id = store->LastInsertedId();
    EXPECT_GT(id, 0);

    Result<Statement> query = store->Query(
        "SELECT typeof(task), typeof(details), completion_date, add_to_calendar FROM tasks WHERE id=?", id);
    ASSERT_TRUE(query);
    ASSERT_TRUE(query->NextRow().ValueOr(false));
    EXPECT_EQ(query->Text(0), "text");
    EXPECT_EQ(query->Text(1), "text");
    EXPECT_TRUE(query->IsNull(2));
    // Text on a NULL column gives "", so only IsNull can tell NULL apart from empty.
    EXPECT_EQ(query->Text(2), "");
    // add_to_calendar, which the insert leaves out, reads as 0.
    EXPECT_EQ(query->Integer(3), 0);
}

// Attachments travel as UTF-8 bytes; they are stored as text, the same as a
// QString of the same characters, and an empty one is '' rather than NULL.
TEST_F(TaskStoreTest, Utf8BytesAreStoredAsTheSameText)
{
    // The values are an empty array, plain ASCII, multi-byte UTF-8 including a character outside
    // the BMP, and 100000 bytes.
    const QList<QByteArray> values
        = {QByteArray(), QByteArray("QUJD+/8="), QString::fromUtf8("Café 📌").toUtf8(), QByteArray(100000, 'A')};
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    for (const QByteArray& value : values) {
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES (?)", Utf8Text{value}));
        Result<Statement> query
            = store->Query("SELECT task, typeof(task) FROM tasks WHERE id=?", store->LastInsertedId());
        ASSERT_TRUE(query);
        ASSERT_TRUE(query->NextRow().ValueOr(false));
        // Checks both readers. Utf8 returns the same bytes, and Text decodes them like
        // QString::fromUtf8.
        EXPECT_EQ(query->Utf8(0).toByteArray(), value);
        EXPECT_EQ(query->Text(0), QString::fromUtf8(value));
        EXPECT_EQ(query->Text(1), "text");
    }
}

// Every way a statement can fail reaches the caller with SQLite's own words,
// which the person is shown when a change is refused.
TEST_F(TaskStoreTest, FailuresCarrySqlitesReason)
{
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // The trigger aborts every UPDATE on tasks, so the "trigger" case below fails with the
    // trigger's own message.
    ASSERT_TRUE(
        store->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON tasks BEGIN SELECT RAISE(ABORT, 'refused here'); END"));
    // Id 1 is taken here so that the "constraint" case collides with it.
    ASSERT_TRUE(store->Execute("INSERT INTO tasks (id, task) VALUES (1, 'One')"));
    // Every Execute runs while the array is initialised, in the order listed, all on one store.
    const struct {
        const char* what;
        Outcome outcome;
        const char* reason;
        int code;
    } cases[] = {
        {"unknown table", store->Execute("INSERT INTO nowhere VALUES (1)"), "no such table: nowhere", SQLITE_ERROR},
        {"syntax", store->Execute("SELEC 1"), "near \"SELEC\": syntax error", SQLITE_ERROR},
        {"value for no placeholder", store->Execute("SELECT ?", qint64(1), qint64(2)), "column index out of range",
         SQLITE_RANGE},
        {"trigger", store->Execute("UPDATE tasks SET task='Two'"), "refused here", SQLITE_CONSTRAINT},
        {"constraint", store->Execute("INSERT INTO tasks (id) VALUES (1)"), "UNIQUE constraint failed: tasks.id",
         SQLITE_CONSTRAINT},
    };
    for (const auto& failure : cases) {
        ASSERT_FALSE(failure.outcome) << failure.what;
        EXPECT_EQ(failure.outcome.Error().text, failure.reason) << failure.what;
        // SQLite may return an extended code, and its low 8 bits are the primary code. For
        // example, SQLITE_CONSTRAINT_UNIQUE is 2067, and 2067 & 0xff is 19, which is
        // SQLITE_CONSTRAINT.
        EXPECT_EQ(failure.outcome.Error().code & 0xff, failure.code) << failure.what;
    }
    // Only the row inserted first remains, so none of the failing statements changed the table.
    EXPECT_EQ(FirstColumn(path, "SELECT task FROM tasks"), QStringList{"One"});
}

TEST_F(TaskStoreTest, BindRefusesPositionsTheStatementDoesNotHave)
{
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    Result<Statement> query = store->Query("SELECT ?");
    ASSERT_TRUE(query);
    // A statement with one placeholder accepts only position 1, because positions start at 1 and 2
    // is past the end.
    for (const int position : {0, 2}) {
        const Outcome bound = query->Bind(position, QStringLiteral("text"));
        ASSERT_FALSE(bound) << position;
        EXPECT_EQ(bound.Error().code, SQLITE_RANGE) << position;
        EXPECT_EQ(bound.Error().text, "column index out of range") << position;
    }
    // The refused binds leave the statement usable, so binding position 1 then succeeds.
    ASSERT_TRUE(query->Bind(1, QStringLiteral("text")));
    ASSERT_TRUE(query->NextRow().ValueOr(false));
    EXPECT_EQ(query->Text(0), "text");
}

// A transaction left without Commit takes back what ran inside it.
TEST_F(TaskStoreTest, UncommittedTransactionChangesNothing)
{
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    {
        // The transaction is destroyed at the end of the block without Commit, and its insert is
        // gone afterwards.
        Result<Transaction> transaction = Transaction::Begin(*store);
        ASSERT_TRUE(transaction);
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES ('Taken back')"));
    }
    {
        Result<Transaction> transaction = Transaction::Begin(*store);
        ASSERT_TRUE(transaction);
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES ('Kept')"));
        ASSERT_TRUE(transaction->Commit());
    }
    // Only the committed row is in the file.
    EXPECT_EQ(FirstColumn(path, "SELECT task FROM tasks"), QStringList{"Kept"});
}

} // namespace
