#include "store/TaskStore.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class StoredValueSizeTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    qint64 TaskWithAttachment(const char* value) { return InsertTaskWithAttachment(path, TaskFixture{}, value); }

    UserFolders folders;
    QString path = folders.DatabaseFile();
};

TEST_F(StoredValueSizeTest, SizesTextsAndBlobsAsStored)
{
    const qint64 large = TaskWithAttachment("hex(zeroblob(300000))");
    const qint64 accented = TaskWithAttachment("'ééé'");
    const qint64 blob = TaskWithAttachment("randomblob(1234)");
    const qint64 empty = TaskWithAttachment("''");
    const qint64 none = TaskWithAttachment("NULL");

    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    StoredValueSize sizes = store->ValueSizes("tasks", "attachment_blob");
    EXPECT_EQ(sizes.Bytes(large), 600000);
    EXPECT_EQ(sizes.Bytes(accented), 6);
    EXPECT_EQ(sizes.Bytes(blob), 1234);
    EXPECT_EQ(sizes.Bytes(empty), 0);
    EXPECT_EQ(sizes.Bytes(none), std::nullopt);
    EXPECT_EQ(sizes.Bytes(9999), std::nullopt);
    // A row that failed does not spoil the next one.
    EXPECT_EQ(sizes.Bytes(large), 600000);
}

TEST_F(StoredValueSizeTest, TellsWhetherAValueReadsAsAShortText)
{
    const qint64 nullText = TaskWithAttachment("'NULL'");
    const qint64 nullBlob = TaskWithAttachment("X'4E554C4C'");
    const qint64 lowerCase = TaskWithAttachment("'null'");
    const qint64 longer = TaskWithAttachment("'NULL' || hex(zeroblob(300000))");
    const qint64 none = TaskWithAttachment("NULL");

    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    StoredValueSize sizes = store->ValueSizes("tasks", "attachment_blob");
    EXPECT_TRUE(sizes.ReadsAs(nullText, "NULL"));
    EXPECT_TRUE(sizes.ReadsAs(nullBlob, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(lowerCase, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(longer, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(none, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(9999, "NULL"));
}

} // namespace
