/*
 * Tests ListIndexPreparation, which makes the list indexes a database file lacks and reports its
 * progress as (done, total) pairs to a callback. The fixture records each report, WaitFor pumps
 * this thread's events until Finished, and Missing reopens the file to count what
 * MissingListIndexes still names. The tests check that a file without the indexes gains them all
 * and ends on (0, 0), that a file that has them is not written, and that destroying the
 * preparation at once stops the making and leaves the file sound.
 */
#include "list/ListIndexPreparation.h"

#include "store/ListIndexes.h"
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <utility>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ListIndexPreparationTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    // Lets the preparation run to its end; false when it never ended.
    static bool WaitFor(const ListIndexPreparation& preparation)
    {
        const QDeadlineTimer deadline(20000);
        while (!preparation.Finished() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        return preparation.Finished();
    }

    std::size_t Missing() const
    {
        Result<TaskStore> store = OpenTaskStore(path);
        EXPECT_TRUE(store);
        // Zero when the file does not open, after failing the test; ValueOr({}) also turns a
        // failed lookup into zero.
        return store ? MissingListIndexes(*store).ValueOr({}).size() : 0;
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    QList<std::pair<int, int>> reports;
    ListIndexPreparation::Progress record = [this](int done, int total) { reports.append({done, total}); };
};

TEST_F(ListIndexPreparationTest, MakesTheIndexesAFileLacksAndEndsTheProgress)
{
    InsertTask(path, {});
    // A fresh database lacks every one of ListIndexes.
    ASSERT_EQ(Missing(), ListIndexes.size());

    const ListIndexPreparation preparation(path, record);
    ASSERT_TRUE(WaitFor(preparation));

    EXPECT_EQ(Missing(), 0u);
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_EQ(reports.last(), std::make_pair(0, 0)) << "the progress is hidden at the end";
}

TEST_F(ListIndexPreparationTest, AFileWithItsIndexesNeedsNothing)
{
    {
        // Its own scope, so the first preparation is gone before the second starts.
        const ListIndexPreparation first(path, record);
        ASSERT_TRUE(WaitFor(first));
    }
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // SQLite changes data_version on this connection when another connection writes the file, so
    // an equal value below means the second preparation wrote nothing.
    const qint64 changesBefore = store->QueryInteger("PRAGMA data_version").ValueOr(-1);
    reports.clear();

    const ListIndexPreparation second(path, record);
    ASSERT_TRUE(WaitFor(second));

    // Nothing to make, so the only report is the closing (0, 0).
    EXPECT_EQ(reports, (QList<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(store->QueryInteger("PRAGMA data_version").ValueOr(-2), changesBefore) << "the file was not written";
}

TEST_F(ListIndexPreparationTest, EndingTheProgramStopsTheMaking)
{
    // Enough tasks that making every index takes far longer than ending does.
    RunStatement(path,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO tasks (task, details, priority, status) "
                 "SELECT 'Task ' || i, hex(randomblob(100)), 'Low', 'Active' FROM n");
    // Gone at once: the thread ends without making the rest, and the file is left whole.
    {
        // Destroyed at the end of the block without waiting for Finished.
        const ListIndexPreparation preparation(path, record);
    }
    EXPECT_GT(Missing(), 0u) << "the making went on to its end";
    // SQLite answers a single "ok" row when it finds nothing wrong in the file.
    EXPECT_EQ(FirstColumn(path, "PRAGMA integrity_check"), QStringList{"ok"});
}

} // namespace
