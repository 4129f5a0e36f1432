/*
 * Tests StoredValueSize, which a store gives for one table and column. Bytes gives a row's stored
 * size, ReadsAs tells whether a value reads as a given text, and Head reads its first units. Each
 * test inserts tasks through the fixtures, opens a store after the inserts and asks about rows by
 * id, including an id with no row. Head is checked in each of SQLite's three text encodings.
 */
#include "store/TaskStore.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class StoredValueSizeTest : public ::testing::Test {
protected:
    // Each test starts from a fresh task database at the user folders' database path.
    void SetUp() override { MakeTaskDatabase(path); }

    qint64 TaskWithAttachment(const char* value) { return InsertTaskWithAttachment(path, TaskFixture{}, value); }

    UserFolders folders;
    QString path = folders.DatabaseFile();
};

TEST_F(StoredValueSizeTest, SizesTextsAndBlobsAsStored)
{
    // The hex of 300000 zero bytes is a text of 600000 characters, so it takes 600000 bytes.
    const qint64 large = TaskWithAttachment("hex(zeroblob(300000))");
    // Each é takes two bytes, so three of them give 6.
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
    // A NULL value and a missing row both give nullopt, while an empty text gives 0.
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
    // The comparison is case-sensitive and takes the whole value, so a longer value that starts
    // with NULL does not match, nor does SQL NULL or a missing row.
    EXPECT_FALSE(sizes.ReadsAs(lowerCase, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(longer, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(none, "NULL"));
    EXPECT_FALSE(sizes.ReadsAs(9999, "NULL"));
}

// Bytes that are not UTF-8 read as one U+FFFD each, as a statement reads them.
TEST_F(StoredValueSizeTest, TellsWhetherBytesThatAreNotUtf8ReadAsAText)
{
    struct Case {
        const char* value;
        QString text;
        bool readsAs;
    };
    const QString replacement(QChar::ReplacementCharacter);
    // Each case pairs a value with a text and whether ReadsAs should match; a wrong count of
    // replacement characters, or a different last character, must not match.
    const Case cases[] = {
        {"CAST(X'78FF79' AS TEXT)", "x" + replacement + "y", true},
        {"X'78FF79'", "x" + replacement + "y", true},
        {"CAST(X'78C0AF79' AS TEXT)", "x" + replacement.repeated(2) + "y", true},
        {"CAST(X'78C0AF79' AS TEXT)", "x" + replacement + "y", false},
        {"CAST(X'78EDA08079' AS TEXT)", "x" + replacement.repeated(3) + "y", true},
        {"CAST(X'78EDA08079' AS TEXT)", "x" + replacement.repeated(3) + "z", false},
        // U+FFFD itself, stored as the character it is.
        {"CAST(X'78EFBFBD79' AS TEXT)", "x" + replacement + "y", true},
        {"CAST(X'78FF' AS TEXT)", "x" + replacement + "y", false},
    };
    // Each case inserts a new task and opens a new store, so every value is looked up on a fresh
    // connection.
    for (const Case& test : cases) {
        const qint64 stored = TaskWithAttachment(test.value);
        Result<TaskStore> store = OpenTaskStore(path);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->ValueSizes("tasks", "attachment_blob").ReadsAs(stored, test.text), test.readsAs)
            << test.value << " " << test.text.toStdString();
    }
}

// A text or blob is read only as far as the units asked for; whatever the
// file's encoding, the cut never leaves half a character and a number or NULL
// reads as a statement reads it.
TEST_F(StoredValueSizeTest, HeadReadsTheFirstUnitsOfAnyValue)
{
    struct Case {
        const char* value;
        qsizetype maxLength;
        QString head;
    };
    // This character takes two UTF-16 units: asked for 4 units, the head stops at abc rather than
    // split it, and 5 units take it whole.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Case cases[] = {
        {"'abc'", 5, "abc"},
        {"'abcdef'", 4, "abcd"},
        {"'abc\xF0\x9F\x98\x80' || 'd'", 4, "abc"},
        {"'abc\xF0\x9F\x98\x80' || 'd'", 5, "abc" + emoji},
        {"'\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9'", 3, QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9")},
        {"'\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC'", 2, QString::fromUtf8("\xE2\x82\xAC\xE2\x82\xAC")},
        {"printf('%.*c', 3000000, 'x')", 4097, QString(4097, 'x')},
        {"CAST('abc' AS BLOB)", 2, "ab"},
        {"''", 3, ""},
        {"NULL", 3, ""},
        {"42", 1, "4"},
        {"2.5", 8, "2.5"},
    };
    for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
        SCOPED_TRACE(encoding);
        const QString file = folders.Root() + "/" + encoding + ".db";
        const std::string pragma = std::string("PRAGMA encoding = '") + encoding + "'";
        MakeDatabase(file, {pragma, "CREATE TABLE t (id INTEGER PRIMARY KEY, v)"});
        for (const Case& test : cases)
            RunStatement(file, std::string("INSERT INTO t (v) VALUES (") + test.value + ")");

        Result<TaskStore> store = OpenTaskStore(file);
        ASSERT_TRUE(store);
        StoredValueSize values = store->ValueSizes("t", "v");
        qint64 id = 0;
        for (const Case& test : cases)
            EXPECT_EQ(values.Head(++id, test.maxLength), test.head) << test.value << " " << test.maxLength;
        EXPECT_EQ(values.Head(id + 1, 3), std::nullopt) << "no such row";
    }
}

} // namespace
