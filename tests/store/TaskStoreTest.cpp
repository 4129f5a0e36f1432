#include "store/DatabaseFile.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class TaskStoreTest : public ::testing::Test {
protected:
    void SetUp() override { PrepareDatabase(path); }

    UserFolders folders;
    QString path = folders.DatabaseFile();
};

TEST_F(TaskStoreTest, NeverCreatesAMissingFile)
{
    const QString missing = folders.DataFolder() + "/elsewhere.db";
    EXPECT_FALSE(OpenTaskStore(missing).has_value());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(TaskStoreTest, WaitsTwentySecondsForABusyFile)
{
    EXPECT_EQ(FirstColumn(path, "PRAGMA busy_timeout"), QStringList{"20000"});
}

// Values travel as bound parameters: whatever a title holds, it is stored and
// read back exactly and can never change what the statement does.
TEST_F(TaskStoreTest, TextValuesRoundTripExactly)
{
    const QStringList titles = {
        "Bob's task",
        "'); DROP TABLE tasks;--",
        "50% done_now \\ \"quoted\"",
        "Line one\nLine two\r\n",
        QString::fromUtf8("Emoji 📌✅ and עברית right-to-left"),
        QString(5000, QChar('z')),
    };
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store.has_value());
    QList<qint64> ids;
    for (const QString& title : titles) {
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES (?)", title));
        ids.append(store->LastInsertedId());
    }

    for (qsizetype i = 0; i < titles.size(); ++i) {
        Statement query = store->Query("SELECT task FROM tasks WHERE id=?", ids[i]);
        ASSERT_TRUE(query.NextRow());
        EXPECT_EQ(query.Text(0), titles[i]);
    }
    EXPECT_EQ(FirstColumn(path, "SELECT COUNT(*) FROM tasks"), QStringList{QString::number(titles.size())});
}

TEST_F(TaskStoreTest, EmptyTextIsStoredAsTextAndNullReadsAsEmptyOrZero)
{
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store.has_value());
    ASSERT_TRUE(store->Execute("INSERT INTO tasks (task, details, completion_date) VALUES (?, ?, ?)", QString(),
                               QString(""), nullptr));
    const qint64 id = store->LastInsertedId();
    EXPECT_GT(id, 0);

    Statement query = store->Query(
        "SELECT typeof(task), typeof(details), completion_date, add_to_calendar FROM tasks WHERE id=?", id);
    ASSERT_TRUE(query.NextRow());
    EXPECT_EQ(query.Text(0), "text");
    EXPECT_EQ(query.Text(1), "text");
    EXPECT_TRUE(query.IsNull(2));
    EXPECT_EQ(query.Text(2), "");
    EXPECT_EQ(query.Integer(3), 0);
}

// Attachments travel as UTF-8 bytes; they are stored as text, the same as a
// QString of the same characters, and an empty one is '' rather than NULL.
TEST_F(TaskStoreTest, Utf8BytesAreStoredAsTheSameText)
{
    const QList<QByteArray> values = {QByteArray(), QByteArray("QUJD+/8="), QString::fromUtf8("Café 📌").toUtf8(),
                                      QByteArray(100000, 'A')};
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store.has_value());
    for (const QByteArray& value : values) {
        ASSERT_TRUE(store->Execute("INSERT INTO tasks (task) VALUES (?)", Utf8Text{value}));
        Statement query = store->Query("SELECT task, typeof(task) FROM tasks WHERE id=?", store->LastInsertedId());
        ASSERT_TRUE(query.NextRow());
        EXPECT_EQ(query.TextBytes(0), value);
        EXPECT_EQ(query.Text(0), QString::fromUtf8(value));
        EXPECT_EQ(query.Text(1), "text");
    }
}

TEST_F(TaskStoreTest, FailingStatementsReadAsNoRows)
{
    auto store = OpenTaskStore(path);
    ASSERT_TRUE(store.has_value());
    Statement query = store->Query("SELECT nothing FROM nowhere");
    EXPECT_FALSE(query.NextRow());
    EXPECT_TRUE(query.Failed());
    EXPECT_FALSE(store->Execute("INSERT INTO nowhere VALUES (1)"));
    EXPECT_TRUE(store->ErrorText().contains("nowhere"));
}

} // namespace
