// Typed searches answered from the search index, kept in step with the file.
#include "list/TaskListReader.h"

#include "list/SearchIndex.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/list/ListRequests.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Each test gets a fresh database in its own UserFolders, holding tasks 1 to 3 with the titles
// below. The reader holds no index until a test calls ReadIndex.
class TaskListReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        InsertTasksTitled(path, {"Pay rent", "Book dentist", "Send invoice"});
        // Gives every task non-empty details, so searches also run over that column.
        RunStatement(path, "UPDATE tasks SET details = 'details of ' || task");
    }

    TaskListRequest Search(const QString& text) const { return SearchRequest(path, text); }

    // The ids a search lists, through the reader.
    QList<qint64> Found(const QString& text)
    {
        // Goes through the reader, which may answer from its index. FoundByStatement runs the list
        // statement on the file directly, and its answer is the reference the reader must equal.
        const std::optional<TaskListContent> content = reader.Read(Search(text));
        EXPECT_TRUE(content);
        // On failure the EXPECT above records the error, and an empty list lets the test carry on.
        return content ? content->rows.ids : QList<qint64>();
    }

    // The ids the list statement itself lists.
    QList<qint64> FoundByStatement(const QString& text) const
    {
        TaskStore store = OpenedStore(path);
        const std::optional<TaskListContent> content = ReadTaskList(store, Search(text));
        EXPECT_TRUE(content);
        return content ? content->rows.ids : QList<qint64>();
    }

    // folders must stay declared before path, because members are initialised in declaration order
    // and path's initialiser calls folders.
    UserFolders folders;
    QString path = folders.DatabaseFile();
    TaskListReader reader;
};

TEST_F(TaskListReaderTest, AnIndexThatNoLongerFitsTheFileIsNeverUsed)
{
    struct Write {
        const char* what;
        std::function<void(const QString& path)> write;
    };
    // Two writes come through another program and two through RunStatement. Every one of them must
    // leave the index no longer fitting the file.
    const Write writes[] = {
        {"another program's details",
         [](const QString& path) {
             RunInAnotherProgram(path, QStringLiteral("UPDATE tasks SET details='the zebra' WHERE id=2"));
         }},
        {"another program's new task",
         [](const QString& path) {
             RunInAnotherProgram(path,
                                 QStringLiteral("INSERT INTO tasks (project_id, task, tags) "
                                                "VALUES (1, 'New', 'zebra,work')"));
         }},
        {"this program's title",
         [](const QString& path) { RunStatement(path, "UPDATE tasks SET task='Zebra crossing' WHERE id=3"); }},
        {"this program's deletion", [](const QString& path) { RunStatement(path, "DELETE FROM tasks WHERE id=2"); }},
    };
    // Each write adds to the ones before it.
    for (const Write& write : writes) {
        SCOPED_TRACE(write.what);
        // Reading the index at the start of each round gives one that covers all the earlier
        // writes, so only this round's write makes it stale.
        ASSERT_TRUE(reader.ReadIndex(path));
        const QList<qint64> before = Found(QStringLiteral("zebra"));
        EXPECT_TRUE(reader.LastSearchFromIndex());

        write.write(path);
        const QList<qint64> expected = FoundByStatement(QStringLiteral("zebra"));
        // Without this check the comparison below would also pass if the reader kept answering
        // from a stale index.
        EXPECT_NE(expected, before) << "the write changes what the search finds";
        EXPECT_EQ(Found(QStringLiteral("zebra")), expected);
        EXPECT_FALSE(reader.LastSearchFromIndex()) << "the out-of-date index stays unused";
        // Falling back to the statement also marks the index as wanted again. The next ReadIndex
        // clears that mark and the index answers once more.
        EXPECT_TRUE(reader.IndexWanted());

        ASSERT_TRUE(reader.ReadIndex(path));
        EXPECT_FALSE(reader.IndexWanted());
        EXPECT_EQ(Found(QStringLiteral("zebra")), expected);
        EXPECT_TRUE(reader.LastSearchFromIndex()) << "the index read again answers";
    }
}

TEST_F(TaskListReaderTest, AFilePutInPlaceOfTheOneIndexedIsReadAfresh)
{
    ASSERT_TRUE(reader.ReadIndex(path));
    ASSERT_EQ(Found(QStringLiteral("invoice")), QList<qint64>({3}));

    // The replacement holds two "Another invoice" tasks with ids 1 and 2. Answering from the old
    // index would give id 3 instead.
    const QString other = folders.DatabaseFile() + QStringLiteral(".other");
    MakeTaskDatabase(other);
    TaskFixture task;
    task.task = QStringLiteral("Another invoice");
    InsertTask(other, task);
    InsertTask(other, task);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));

    EXPECT_EQ(Found(QStringLiteral("invoice")), QList<qint64>({1, 2}));
    EXPECT_FALSE(reader.LastSearchFromIndex());
}

TEST_F(TaskListReaderTest, TextsTheIndexDoesNotHoldAreAskedOfTheDatabase)
{
    // Details longer than the index holds, which only another program writes,
    // with the searched word beyond what any bound would keep: on the first
    // task and the one after it, so the read passes over two in a row, beside
    // details that are no text at all.
    RunStatement(path,
                 "UPDATE tasks SET details = replace(hex(zeroblob(20000)), '00', 'ab') || ' zebra' "
                 "WHERE id IN (1, 2)");
    RunStatement(path, "UPDATE tasks SET details = NULL WHERE id=3");
    ASSERT_TRUE(reader.ReadIndex(path));
    // "b z" spans the end of the filler and the word. "ab%zeb" relies on % acting as a wildcard,
    // as it does in the list statement. The index must give the same ids as the statement for each
    // text.
    for (const char* text : {"zebra", "b z", "Book", "ab%zeb", "no such text"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Found(QLatin1String(text)), FoundByStatement(QLatin1String(text)));
        EXPECT_TRUE(reader.LastSearchFromIndex());
    }
    // "Book dentist" lists before "Pay rent" because rows sort by title, so id 2 comes ahead of id
    // 1.
    EXPECT_EQ(Found(QStringLiteral("zebra")), QList<qint64>({2, 1})) << "both, in the list's order";

    // A text too long for a search pattern worth holding is the statement's.
    const QString longText = QString(5000, QLatin1Char('a'));
    EXPECT_EQ(Found(longText), FoundByStatement(longText));
    EXPECT_FALSE(reader.LastSearchFromIndex());
}

TEST_F(TaskListReaderTest, TasksNumberedFarApartAreFound)
{
    // 9000000000 does not fit in 32 bits and -5 is negative; the index must keep both ids exactly.
    RunStatement(path, "INSERT INTO tasks (id, project_id, task, details) VALUES (9000000000, 1, 'Zebra', 'Book')");
    RunStatement(path, "INSERT INTO tasks (id, project_id, task) VALUES (-5, 1, 'zebra crossing')");
    ASSERT_TRUE(reader.ReadIndex(path));
    // "e" matches most tasks, so the whole list, including the far-apart ids, must come back in
    // the statement's order.
    for (const char* text : {"zebra", "book", "e"}) {
        SCOPED_TRACE(text);
        const QList<qint64> expected = FoundByStatement(QLatin1String(text));
        EXPECT_TRUE(expected.contains(9000000000));
        EXPECT_EQ(Found(QLatin1String(text)), expected);
        EXPECT_TRUE(reader.LastSearchFromIndex());
    }
}

TEST_F(TaskListReaderTest, TextsBeyondTheMemoryBoundAreNotHeld)
{
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // With a 40-byte bound Read fails; with its default bound it holds all three tasks.
    EXPECT_FALSE(SearchIndex::Read(*store, 40)) << "the three tasks' texts take more than 40 bytes";
    const Result<SearchIndex> held = SearchIndex::Read(*store);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Tasks(), 3);
}

} // namespace
