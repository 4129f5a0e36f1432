/*
 * Tests BackgroundTaskList, which reads a task list request apart from the caller and hands the
 * result to a Done callback when this thread's events are processed. The fixture makes a database
 * with three titled tasks, records each handed-over content in handedOver, and WaitForHandOver
 * pumps events until Pending turns false. The tests check that a read hands over its rows and
 * counts, that only the newest of quick reads arrives, that Cancel drops a read without stopping
 * later ones, that a missing database hands over no value, and that searches see the file after it
 * changes.
 */
#include "list/BackgroundTaskList.h"

#include "tests/store/StoreFixtures.h"
#include "tests/list/ListRequests.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class BackgroundTaskListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(path);
        // Three titles so that "beta" finds two rows while the counts still total three.
        InsertTasksTitled(path, {"Alpha", "Beta", "Beta two"});
    }

    TaskListRequest Search(const QString& text) const { return SearchRequest(path, text); }

    // Lets the reader hand over what it read; false when it never did.
    bool WaitForHandOver()
    {
        // Twenty seconds at most; processEvents lets a queued hand-over reach record on this
        // thread, and the short sleep keeps the loop from spinning.
        const QDeadlineTimer deadline(20000);
        while (reader.Pending() && !deadline.hasExpired()) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        return !reader.Pending();
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    BackgroundTaskList reader;
    // The contents in the order they arrived; an empty optional is a read that gave nothing, as
    // from a missing database.
    QList<std::optional<TaskListContent>> handedOver;
    BackgroundTaskList::Done record
        = [this](const std::optional<TaskListContent>& content) { handedOver.append(content); };
};

// Drops the first space-separated field of each row and keeps the rest, so "X Beta two" gives
// "Beta two"; no content gives an empty list.
QStringList Titles(const std::optional<TaskListContent>& content)
{
    QStringList titles;
    if (content) {
        for (const ListRow& row : content->rows.rows)
            titles.append(row.text.section(QLatin1Char(' '), 1));
    }
    return titles;
}

TEST_F(BackgroundTaskListTest, HandsOverTheRowsAndCountsOfARead)
{
    reader.Read(Search(QStringLiteral("beta")), record);
    ASSERT_TRUE(WaitForHandOver());

    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_EQ(Titles(handedOver[0]), QStringList({"Beta", "Beta two"}));
    // Three although only two rows were listed: the search narrows the rows but not the counts.
    EXPECT_EQ(handedOver[0]->counts.total, 3) << "the counts cover every task";
}

TEST_F(BackgroundTaskListTest, OnlyTheNewestOfQuickReadsIsHandedOver)
{
    // As when someone types: each read is asked for before the last one is shown.
    for (const char* text : {"A", "Al", "Alp", "B", "Be", "Bet", "Beta t"})
        reader.Read(Search(QLatin1String(text)), record);
    // Waits only until nothing is pending, which is when the last read has been handed over.
    ASSERT_TRUE(WaitForHandOver());
    // Later events would still deliver an overtaken read.
    for (int round = 0; round < 50; ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }

    // Of the seven texts only "Beta t" is read to the end, and it finds only "Beta two".
    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_EQ(Titles(handedOver[0]), QStringList({"Beta two"}));
}

TEST_F(BackgroundTaskListTest, ACancelledReadIsNeverHandedOver)
{
    reader.Read(Search(QStringLiteral("Alpha")), record);
    // Cancelled before a single event was processed, so the read had no chance to be handed over.
    reader.Cancel();
    EXPECT_FALSE(reader.Pending());
    // About 200 ms of events give a dropped read time to arrive if it were still on its way.
    for (int round = 0; round < 200; ++round) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_TRUE(handedOver.isEmpty());

    reader.Read(Search(QStringLiteral("Alpha")), record);
    ASSERT_TRUE(WaitForHandOver());
    EXPECT_EQ(handedOver.size(), 1) << "the reader still reads after a cancel";
}

TEST_F(BackgroundTaskListTest, NothingReadFromAMissingDatabase)
{
    TaskListRequest request = Search(QString());
    // A path with ".missing" appended, so that no file stands there.
    request.databasePath = folders.DatabaseFile() + QStringLiteral(".missing");
    reader.Read(request, record);
    ASSERT_TRUE(WaitForHandOver());

    ASSERT_EQ(handedOver.size(), 1);
    // No value at all, not an empty list of rows.
    EXPECT_FALSE(handedOver[0].has_value());
}

// The search index is read while nothing else is asked for, and read again
// once a search has met a file that changed under it.
TEST_F(BackgroundTaskListTest, SearchesFollowTheFileAsTheIndexIsReadAgain)
{
    // Polls without processing events, so the index must become ready without help from this
    // thread.
    const auto indexed = [this] {
        const QDeadlineTimer deadline(20000);
        while (!reader.SearchIndexed() && !deadline.hasExpired())
            QThread::msleep(1);
        return reader.SearchIndexed();
    };
    reader.PrepareSearch(path);
    ASSERT_TRUE(indexed());

    // Alpha gains "beta" only in its details, after the index was read; both reads below must
    // still find Alpha.
    RunStatement(path, "UPDATE tasks SET details='beta blocker' WHERE task='Alpha'");
    reader.Read(Search(QStringLiteral("beta")), record);
    ASSERT_TRUE(WaitForHandOver());
    ASSERT_TRUE(indexed()) << "read again after the search met the change";
    reader.Read(Search(QStringLiteral("beta")), record);
    ASSERT_TRUE(WaitForHandOver());

    ASSERT_EQ(handedOver.size(), 2);
    for (const std::optional<TaskListContent>& content : handedOver)
        EXPECT_EQ(Titles(content), QStringList({"Alpha", "Beta", "Beta two"}));
}

} // namespace
