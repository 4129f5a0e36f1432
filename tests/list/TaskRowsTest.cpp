/*
 * Tests ReadTaskRows through ReadRowsOf, which opens its own connection to the file on every call.
 * The tests cover row order and the icon prefix and grey mark of each row, and narrowing by search
 * text, project, status, tag, priority and attachments. They also check the paperclip on rows
 * whose attachment reads as text, in UTF-8, UTF-16 and untyped-column files, and the cut of very
 * long titles. Files that cannot be opened or queried must give an error. Each TaskRowsTest starts
 * from a freshly made database.
 */
#include "list/TaskRows.h"

#include "store/Schema.h"
#include "tests/list/ListIcons.h"
#include "tests/list/ListRequests.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

namespace tandrel {
// Lets gtest print a ListRow in failure messages as its quoted text, followed by " grey" when it
// is finished. It sits in namespace tandrel so that argument-dependent lookup finds it.
inline void PrintTo(const ListRow& row, std::ostream* out)
{
    *out << '"' << row.text.toStdString() << '"' << (row.finished ? " grey" : "");
}
} // namespace tandrel

using namespace tandrel;
using namespace tandrel::test;

namespace {

TaskFixture Task(const QString& title, std::optional<QString> status, std::optional<QString> priority,
                 qint64 pinned = 0)
{
    TaskFixture task;
    task.task = title;
    task.status = std::move(status);
    task.priority = std::move(priority);
    task.pinned = pinned;
    return task;
}

// Pairs the stored task with the row it must show as. The list is kept in the order the rows must
// come back.
struct ListedTask {
    TaskFixture task;
    ListRow row;
};

class TaskRowsTest : public ::testing::Test {
protected:
    void SetUp() override { MakeTaskDatabase(path); }

    UserFolders folders;
    QString path = folders.DatabaseFile();
};

// Rows come unfinished first (status 'completed' or 'done' in any case, not
// trimmed, sorts last), pinned first, by exact priority word, by title
// without regard to case; the icon follows the trimmed status, the first ten
// pins of the refresh and the lower-cased priority.
TEST_F(TaskRowsTest, OrdersRowsAndChoosesTheirIcons)
{
    QList<ListedTask> expected = {
        // Sorts with the unfinished (the order does not trim) yet shows the
        // check mark and greys; it takes none of the ten pushpins.
        {Task("Paid already", " Done ", "Critical", 1), {CheckMark + " Paid already", true}},
    };
    for (int n = 1; n <= 12; ++n) {
        // Two-digit numbers keep title order the same as numeric order up to 12.
        const QString title = QStringLiteral("Pin %1").arg(n, 2, 10, QLatin1Char('0'));
        // Only the first ten pinned rows get the pushpin; "Pin 11" and "Pin 12" show their bare
        // titles.
        expected.append({Task(title, "Active", "Medium", 1), {n <= 10 ? Pushpin + ' ' + title : title, false}});
    }
    // Priority order uses the exact word, so "critical" in lower case falls with "Urgent", "" and
    // NULL into the last rank, after "Low". Its icon still comes from the lower-cased word. "Pay
    // rent" and "Golf" lose the icons stored in their titles; "Urgent" adds none.
    expected += QList<ListedTask>{
        {Task("alpha", "Active", "Critical"), {CriticalIcon + " alpha", false}},
        {Task("Bravo", "Active", "High"), {HighIcon + " Bravo", false}},
        {Task("Finished task", "Finished", "High"), {HighIcon + " Finished task", false}},
        {Task("charlie", "Active", "Medium"), {MediumIcon + " charlie", false}},
        {Task("Incomplete task", "Incomplete", "Medium"), {MediumIcon + " Incomplete task", true}},
        {Task("Delta", "Active", "Low"), {LowIcon + " Delta", false}},
        {Task(QString::fromUtf8("📌 Pay rent"), "Active", "Low"), {LowIcon + " Pay rent", false}},
        // Rank 5 sorts by the stored title, which begins with blanks here.
        {Task(QString::fromUtf8("  ‼️ 🔺Golf 🔹❗️ ✓️️️ "), "Active", "Urgent"), {"Golf", false}},
        {Task("echo", "Active", "critical"), {CriticalIcon + " echo", false}},
        {Task("Foxtrot", "Active", ""), {"Foxtrot", false}},
        {Task("Hotel", std::nullopt, std::nullopt), {"Hotel", false}},
        {Task("Zulu", "Completed", "Medium", 1), {CheckMark + " Zulu", true}},
        {Task("Done task", "Done", "Medium"), {CheckMark + " Done task", true}},
        {Task("lower completed", "completed", "Low"), {CheckMark + " lower completed", true}},
    };
    QList<qint64> expectedIds(expected.size());
    // Inserting in reverse gives ids that fall as the expected order goes down, so the order must
    // come from the sort and not from insertion.
    for (qsizetype i = expected.size() - 1; i >= 0; --i)
        expectedIds[i] = InsertTask(path, expected[i].task);

    const Result<TaskRows> listed = ReadRowsOf(path);
    ASSERT_TRUE(listed);
    QList<ListRow> expectedRows;
    for (const ListedTask& entry : expected)
        expectedRows.append(entry.row);
    EXPECT_EQ(listed->rows, expectedRows);
    // The ids come back in row order, matching each row to its task.
    EXPECT_EQ(listed->ids, expectedIds);

    // The pushpin count starts again with every refresh.
    EXPECT_EQ(ReadRowsOf(path)->rows, expectedRows);
}

struct FilterCase {
    const char* name;
    TaskListFilters filters;
    qint64 projectId;
    bool attachmentsOnly;
    QStringList titles;
};

TEST_F(TaskRowsTest, NarrowsRowsBySearchProjectFiltersAndAttachments)
{
    // A second project, so filters by project id can tell the tasks apart.
    const qint64 otherProject = InsertProject(path, "Other");
    const auto task = [&](const QString& title, qint64 project, const QString& status, const QString& priority,
                          const QString& details, const QString& tags, const QString& link) {
        TaskFixture fixture = Task(title, status, priority);
        fixture.projectId = project;
        fixture.details = details;
        fixture.tags = tags;
        fixture.link = link;
        return fixture;
    };
    InsertTask(path, task("Alpha budget", 1, "Active", "Medium", "", "finance", ""));
    InsertTask(path, task("Bob's task", otherProject, "Active", "High", "Call 50 people", "work", ""));
    InsertTask(path, task("Gamma", 1, "Completed", "Medium", "fifty-fifty", "party,home", ""));
    // The tag "Art" and the link feed the tag-substring and link-search cases below.
    InsertTask(path, task("Delta", otherProject, "Active", "low", "", "Art", "https://example.org/q_1"));
    // The padded status must still match "Active" once trimmed, and a file name makes this the
    // only task that passes attachments-only.
    TaskFixture attached = task("Epsilon", 1, " Active ", "Medium", "", "", "");
    attached.attachmentFilename = "scan.pdf";
    attached.attachmentBlob = "QQ==";
    InsertTask(path, attached);
    // An empty file name does not count as an attachment, and "5x0" is matched by the wildcard
    // search "5%0".
    TaskFixture emptyFileName = task("Zeta 5x0", 1, "Active", "Medium", "", "", "");
    emptyFileName.attachmentFilename = "";
    InsertTask(path, emptyFileName);

    // "low" is not the exact word "Low", so Delta sorts after the Medium rows. Completed Gamma
    // comes last.
    const QStringList everything = {"Bob's task", "Alpha budget", "Epsilon", "Zeta 5x0", "Delta", "Gamma"};
    // "5%0" matches "Call 50 people" and "Zeta 5x0"; "_eta" matches "Zeta". The tag "art" matches
    // inside "Art" and inside "party". "50" in project 1 finds nothing because only Bob's task, in
    // the other project, holds it.
    const FilterCase cases[] = {
        {"nothing applied", {}, 0, false, everything},
        {"title, any letter case", {"BUDGET", "", "", ""}, 0, false, {"Alpha budget"}},
        {"details", {"fifty", "", "", ""}, 0, false, {"Gamma"}},
        {"tags", {"party", "", "", ""}, 0, false, {"Gamma"}},
        {"link", {"example.org", "", "", ""}, 0, false, {"Delta"}},
        {"quote", {"Bob's", "", "", ""}, 0, false, {"Bob's task"}},
        {"percent sign is a wildcard", {"5%0", "", "", ""}, 0, false, {"Bob's task", "Zeta 5x0"}},
        {"underscore is a wildcard", {"_eta", "", "", ""}, 0, false, {"Zeta 5x0"}},
        {"search text is not trimmed", {" Gamma", "", "", ""}, 0, false, {}},
        {"project", {}, otherProject, false, {"Bob's task", "Delta"}},
        {"search within a project", {"50", "", "", ""}, 1, false, {}},
        {"status, trimmed and lower-cased", {"", "  COMPLETED ", "", ""}, 0, false, {"Gamma"}},
        {"status compared trimmed",
         {"", "Active", "", ""},
         0,
         false,
         {"Bob's task", "Alpha budget", "Epsilon", "Zeta 5x0", "Delta"}},
        {"status All", {"", "All", "", ""}, 0, false, everything},
        {"status ALL", {"", "ALL", "", ""}, 0, false, everything},
        {"tag inside a longer tag", {"", "", "art", ""}, 0, false, {"Delta", "Gamma"}},
        {"tag trimmed and lower-cased", {"", "", " HOME ", ""}, 0, false, {"Gamma"}},
        {"tag all", {"", "", "all", ""}, 0, false, everything},
        {"priority lower-cased", {"", "", "", "LOW"}, 0, false, {"Delta"}},
        {"priority in a project", {"", "", "", "high"}, 1, false, {}},
        {"attachments only: a file name, not an empty one", {}, 0, true, {"Epsilon"}},
    };
    for (const FilterCase& filterCase : cases) {
        SCOPED_TRACE(filterCase.name);
        const Result<TaskRows> listed
            = ReadRowsOf(path, filterCase.filters, filterCase.projectId, filterCase.attachmentsOnly);
        ASSERT_TRUE(listed);
        QStringList titles;
        // Titles are read back by id, because row text carries icons.
        for (const qint64 id : listed->ids)
            titles.append(TaskColumn(path, id, "task"));
        EXPECT_EQ(titles, filterCase.titles);
    }
}

struct AttachmentCase {
    const char* value; // an SQL expression
    bool marked;
};

// Each value becomes the attachment of one task; the paperclip of each row, in order.
QList<bool> PaperclipsFor(const QString& path, const QList<AttachmentCase>& cases)
{
    // With equal status and priority, the rows sort by these zero-padded titles, so the marks come
    // back in the order of the cases.
    for (qsizetype i = 0; i < cases.size(); ++i)
        InsertTaskWithAttachment(path, Task(QStringLiteral("Value %1").arg(i, 2, 10, QLatin1Char('0')), "Active", ""),
                                 cases[i].value);
    const Result<TaskRows> listed = ReadRowsOf(path);
    QList<bool> marks;
    for (const ListRow& row : listed.ValueOr({}).rows) {
        EXPECT_TRUE(row.text.startsWith("Value ")) << row.text.toStdString();
        // The paperclip is expected at the end of the row text, after a space.
        marks.append(row.text.endsWith(' ' + Paperclip));
    }
    return marks;
}

QList<bool> ExpectedMarks(const QList<AttachmentCase>& cases)
{
    QList<bool> marks;
    for (const AttachmentCase& attachmentCase : cases)
        marks.append(attachmentCase.marked);
    return marks;
}

// The attachment, read as text, earns the paperclip unless it is empty or
// exactly "NULL"; large values are judged without reading them.
TEST_F(TaskRowsTest, MarksRowsWhoseAttachmentReadsAsText)
{
    // The match is exact and case-sensitive: 'NULL' loses the mark but 'null' and 'NULL ' keep it,
    // and so does a single blank. An empty blob loses the mark, while a one-byte zero blob keeps
    // it. Both 200000-byte values must be marked.
    const QList<AttachmentCase> cases = {
        {"NULL", false},        {"''", false},          {"'NULL'", false}, {"'null'", true},
        {"'NULL '", true},      {"' '", true},          {"'QUJD'", true},  {"hex(zeroblob(200000))", true},
        {"zeroblob(0)", false}, {"X'4E554C4C'", false}, {"X'00'", true},   {"randomblob(200000)", true},
    };
    EXPECT_EQ(PaperclipsFor(path, cases), ExpectedMarks(cases));
}

// A title another program stored at any length shows its first 1024
// characters, never half of one.
TEST_F(TaskRowsTest, ShowsTheBeginningOfAVeryLongTitle)
{
    // The emoji takes two UTF-16 units in a QString.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {QString(300000, 'a'), QString(1024, 'a')},
        {QString(1023, 'b') + emoji + "b", QString(1023, 'b') + emoji},
        {QString(1024, 'c'), QString(1024, 'c')},
    };
    QStringList expected;
    for (const auto& test : cases) {
        TaskFixture task;
        task.task = test.stored;
        InsertTask(path, task);
        // These fixtures set no priority, and every expected row carries the Medium icon.
        expected.append(MediumIcon + " " + test.shown);
    }

    const Result<TaskRows> rows = ReadRowsOf(path);
    ASSERT_TRUE(rows);
    QStringList shown;
    for (const ListRow& row : rows->rows)
        shown.append(row.text);
    EXPECT_EQ(shown, expected);
}

// In a UTF-16 file "NULL" is stored in two bytes a letter, and blobs read as
// text in the file's encoding.
TEST_F(TaskRowsTest, MarksRowsInAUtf16Database)
{
    const QString utf16Path = folders.Root() + "/utf16.db";
    MakeDatabase(utf16Path,
                 {"PRAGMA encoding = 'UTF-16le'", schema::CreateProjectsTable, schema::InsertDefaultProject,
                  schema::CreateTasksTable});
    ASSERT_EQ(FirstColumn(utf16Path, "PRAGMA encoding"), QStringList{"UTF-16le"});
    // CAST('NULL' AS BLOB) takes the file's UTF-16 bytes and reads back as "NULL", so it is not
    // marked. The four-byte blob that counted as "NULL" in a UTF-8 file reads here as two other
    // characters, so it is marked.
    const QList<AttachmentCase> cases = {
        {"'NULL'", false}, {"''", false}, {"'NULX'", true}, {"CAST('NULL' AS BLOB)", false}, {"X'4E554C4C'", true},
    };
    EXPECT_EQ(PaperclipsFor(utf16Path, cases), ExpectedMarks(cases));
}

// The program's column has text affinity and turns numbers into text; a file
// whose column has no type keeps them as numbers, which read as their digits.
TEST_F(TaskRowsTest, MarksNumbersInAnUntypedAttachmentColumn)
{
    QString untypedTable
        = QString::fromUtf8(schema::CreateTasksTable.data(), qsizetype(schema::CreateTasksTable.size()));
    ASSERT_TRUE(untypedTable.contains("attachment_blob TEXT,"));
    // Dropping the TEXT type removes the column's affinity. The check at the end then shows 0 and
    // 1.5 stored as integer and real, and their digits make non-empty text.
    untypedTable.replace("attachment_blob TEXT,", "attachment_blob,");
    const QByteArray createTable = untypedTable.toUtf8();
    const QString untypedPath = folders.Root() + "/untyped.db";
    MakeDatabase(untypedPath, {schema::CreateProjectsTable, schema::InsertDefaultProject, createTable.toStdString()});
    const QList<AttachmentCase> cases = {
        {"0", true},
        {"1.5", true},
        {"NULL", false},
        {"'NULL'", false},
    };
    EXPECT_EQ(PaperclipsFor(untypedPath, cases), ExpectedMarks(cases));
    EXPECT_EQ(FirstColumn(untypedPath, "SELECT typeof(attachment_blob) FROM tasks ORDER BY id"),
              (QStringList{"integer", "real", "null", "text"}));
}

TEST_F(TaskRowsTest, NothingWhenTheDatabaseCannotBeOpened)
{
    // A missing file fails at open, so ReadRowsOf returns an error rather than empty rows.
    EXPECT_FALSE(ReadRowsOf(folders.DataFolder() + "/missing.db"));
}

TEST_F(TaskRowsTest, AQueryThatFailsIsReported)
{
    // One file is a valid database without the tasks table; the other is 8192 'x' bytes that are
    // not a database. Both must fail with a non-empty reason.
    const QString foreign = folders.Root() + "/foreign.db";
    MakeDatabase(foreign, {"CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)"});
    const QString garbage = folders.Root() + "/garbage.db";
    WriteFileBytes(garbage, QByteArray(8192, 'x'));

    for (const QString& file : {foreign, garbage}) {
        SCOPED_TRACE(file.toStdString());
        const Result<TaskRows> listed = ReadRowsOf(file, {"search", "", "", ""});
        ASSERT_FALSE(listed);
        EXPECT_FALSE(listed.Error().text.isEmpty());
    }
}

} // namespace
