// The list read through the program's own indexes against the list
// statement as written, read plainly (no index at all), on generated tasks.
#include "list/RowIcons.h"
#include "list/TaskCounts.h"
#include "list/TaskListQuery.h"
#include "list/TaskListReader.h"
#include "list/TaskRows.h"
#include "store/ListIndexes.h"
#include "store/TaskStore.h"
#include "tests/list/ListRequests.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The suffix a row's text ends with when the row shows an attachment; Listed reads the paperclip
// from it.
const QString Paperclip = QLatin1Char(' ') + PaperclipIcon;

// What the list statement as written gives: the ids in order and whether
// each row's attachment, read as text, is neither empty nor "NULL".
struct PlainList {
    QList<qint64> ids;
    QList<bool> paperclips;
    // Defaulted, so equal means the same ids and the same paperclips in the same order.
    friend bool operator==(const PlainList&, const PlainList&) = default;
};

struct ListCase {
    TaskListFilters filters;
    qint64 projectId = 0;
    bool attachmentsOnly = false;
};

// Lets googletest print a ListCase, both in SCOPED_TRACE through PrintToString and in failure
// messages.
void PrintTo(const ListCase& listCase, std::ostream* out)
{
    *out << "search \"" << listCase.filters.searchText.toStdString() << "\" status \""
         << listCase.filters.statusFilter.toStdString() << "\" tag \"" << listCase.filters.tagFilter.toStdString()
         << "\" priority \"" << listCase.filters.priorityFilter.toStdString() << "\" project " << listCase.projectId
         << (listCase.attachmentsOnly ? " attachments only" : "");
}

ListCase Listing(qint64 projectId = 0, bool attachmentsOnly = false)
{
    ListCase listCase;
    listCase.projectId = projectId;
    listCase.attachmentsOnly = attachmentsOnly;
    return listCase;
}

ListCase Search(const QString& text, qint64 projectId = 0, bool attachmentsOnly = false)
{
    ListCase listCase = Listing(projectId, attachmentsOnly);
    listCase.filters.searchText = text;
    return listCase;
}

// One of the filter bar's filters: the member of TaskListFilters it sets.
ListCase Filtered(QString TaskListFilters::*filter, const QString& value, qint64 projectId = 0,
                  bool attachmentsOnly = false)
{
    ListCase listCase = Listing(projectId, attachmentsOnly);
    // Sets the one filter named by the member pointer; Filtered(&TaskListFilters::statusFilter,
    // "done") leaves every other filter empty.
    listCase.filters.*filter = value;
    return listCase;
}

PlainList ReadPlainly(const QString& path, const ListCase& listCase)
{
    // The query the list itself runs, so the WHERE clause, the order and the bound values stay the
    // same as the list's.
    TaskListQuery query = BuildTaskListQuery(listCase.filters, listCase.projectId, listCase.attachmentsOnly);
    // The statement as written, with the attachment read whole and no index used.
    const std::string head = "SELECT id, substr(task, 1, 1024), priority, pinned, status FROM tasks WHERE";
    // rfind from position 0 is zero only when the statement starts with head; a changed select
    // list fails here before the replace below cuts wrongly.
    EXPECT_EQ(query.sql.rfind(head, 0), 0u);
    // Only the selected columns change: the attachment is read whole, and NOT INDEXED makes SQLite
    // read the table without any index.
    query.sql.replace(0, head.size(), "SELECT id, attachment_blob FROM tasks NOT INDEXED WHERE");
    Result<TaskStore> store = OpenTaskStore(path);
    PlainList plain;
    EXPECT_TRUE(store);
    if (!store)
        return plain;
    Result<Statement> statement = store->Query(query.sql);
    EXPECT_TRUE(statement);
    if (!statement)
        return plain;
    // Parameters are bound from 1, in the order of query.values.
    int position = 0;
    for (const auto& value : query.values)
        EXPECT_TRUE(statement->Bind(++position, value));
    const Outcome read = statement->EachRow([&plain](const Statement& row) {
        plain.ids.append(row.Integer(0));
        const QString attachment = row.Text(1);
        // The attachment text "NULL" counts as no attachment, just as an empty one does.
        plain.paperclips.append(!attachment.isEmpty() && attachment != QLatin1String("NULL"));
    });
    EXPECT_TRUE(read);
    return plain;
}

// Puts the list's rows in the same form: ids as listed, a paperclip wherever the text ends with
// the icon.
PlainList Listed(const TaskRows& rows)
{
    PlainList listed;
    listed.ids = rows.ids;
    for (const ListRow& row : rows.rows)
        listed.paperclips.append(row.text.endsWith(Paperclip));
    return listed;
}

PlainList ReadThroughList(const QString& path, const ListCase& listCase)
{
    const Result<TaskRows> rows = ReadRowsOf(path, listCase.filters, listCase.projectId, listCase.attachmentsOnly);
    EXPECT_TRUE(rows);
    return rows ? Listed(*rows) : PlainList();
}

// The list as typed searches read it, from the reader's search index.
PlainList ReadThroughSearchIndex(TaskListReader& reader, const QString& path, const ListCase& listCase)
{
    const TaskListRequest request{path, listCase.filters, listCase.projectId, listCase.attachmentsOnly};
    // A read of the whole request, answered from the reader's index when there is search text.
    const std::optional<TaskListContent> content = reader.Read(request);
    EXPECT_TRUE(content);
    if (!listCase.filters.searchText.isEmpty())
        EXPECT_TRUE(reader.LastSearchFromIndex()) << "the index answered";
    return content ? Listed(content->rows) : PlainList();
}

// Values only other programs store: malformed UTF-8, U+FFFE, a NUL inside a
// text, a blob, numbers, and details longer than the search index holds.
void StoreOtherProgramsValues(const QString& path)
{
    // Each update picks the ids divisible by its number, so some tasks take two or more of these
    // values.
    RunStatement(path, "UPDATE tasks SET details = CAST(x'706179c3' AS TEXT) WHERE id % 17 = 0");
    RunStatement(path, "UPDATE tasks SET task = CAST(x'50c080617920efbfbe' AS TEXT) WHERE id % 19 = 0");
    RunStatement(path, "UPDATE tasks SET details = 'rent' || char(0) || 'Pay' WHERE id % 23 = 0");
    RunStatement(path, "UPDATE tasks SET tags = x'706179' WHERE id % 29 = 0");
    RunStatement(path, "UPDATE tasks SET link = 42.5 WHERE id % 31 = 0");
    RunStatement(path, "UPDATE tasks SET task = 7 WHERE id % 37 = 0");
    // hex of 10000 zero bytes is 20000 "0" characters, and each "00" becomes "xy", so the details
    // run "xyxy…xy Pay" over 20000 characters; "xyx" and "y pay" search them.
    RunStatement(path,
                 "UPDATE tasks SET details = replace(hex(zeroblob(10000)), '00', 'xy') || ' Pay' "
                 "WHERE id % 41 = 0");
}

void BuildIndexes(const QString& path)
{
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // An empty stop callback, so the build runs to its end.
    ASSERT_TRUE(BuildListIndexes(*store, MissingListIndexes(*store).ValueOr({}), {}));
    // A failed lookup reads as one missing index, so an error cannot pass as none missing.
    EXPECT_TRUE(MissingListIndexes(*store).ValueOr({ListIndexes[0]}).empty());
}

// Words the generated tasks are made of: letter cases, non-ASCII letters
// whose case SQLite does not fold, emoji, quotes and the wildcard characters.
const QStringList Words = {
    QStringLiteral("Pay"),      QStringLiteral("pay"),    QStringLiteral("PAY"),    QStringLiteral("rent"),
    QStringLiteral("Äpfel"),    QStringLiteral("äpfel"),  QStringLiteral("Straße"), QStringLiteral("STRASSE"),
    QStringLiteral("café"),     QStringLiteral("CAFÉ"),   QStringLiteral("😀"),      QStringLiteral("📌"),
    QStringLiteral("50%"),      QStringLiteral("a_b"),    QStringLiteral("it's"),   QStringLiteral("x"),
    QStringLiteral("İstanbul"), QStringLiteral("ıi"),     QStringLiteral("Ǆ"),      QStringLiteral("invoice"),
    QStringLiteral("[link]"),   QStringLiteral("\\path"), QStringLiteral("Zoë"),    QStringLiteral("日本語"),
};
// Spellings the filters meet in files: other cases, spaces, words the program does not write, and
// empty.
const QStringList Statuses = {"Active", "Completed", "done", "DONE", " Done ", "Finished", "", "complete"};
const QStringList Priorities = {"Critical", "High", "Medium", "Low", "critical", "", "Urgent"};
// SQL expressions for the attachment, each a way a file may hold one or not.
const char* const Attachments[] = {"NULL",  "''", "'NULL'", "'null'",          "'QQ=='", "x''", "CAST('NULL' AS BLOB)",
                                   "x'00'", "0",  "1.5",    "randomblob(3000)"};

// The badge counts tasks due on the UTC day, as DATE('now') gives it.
const QList<std::optional<QString>> DueDates = {
    QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate),
    QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate) + QStringLiteral(" 10:00:00"),
    QStringLiteral("2038-01-01"),
    QString(),
    std::nullopt,
};

// Fills a fresh database with tasks drawn from the lists above; the same seed and count always
// give the same tasks.
class GeneratedTasks {
public:
    explicit GeneratedTasks(const QString& path, int tasks, unsigned seed)
        : random_(seed)
    {
        MakeTaskDatabase(path);
        // Two more projects, so the ids 1 to 3 that Pick(3) + 1 gives can all be used.
        InsertProject(path, QStringLiteral("Second"));
        InsertProject(path, QStringLiteral("Third"));
        for (int i = 0; i < tasks; ++i) {
            TaskFixture task;
            task.projectId = Pick(3) + 1;
            // Few titles, so that many rows tie on every key of the order.
            task.task = Pick(4) == 0 ? std::optional<QString>() : Phrase(1 + Pick(2));
            // One task in ten has no status, as priority and details below have their own chances
            // of none.
            task.status = Pick(10) == 0 ? std::optional<QString>() : Statuses[Pick(Statuses.size())];
            task.priority = Pick(10) == 0 ? std::optional<QString>() : Priorities[Pick(Priorities.size())];
            task.details = Pick(5) == 0 ? std::optional<QString>() : Phrase(Pick(8));
            // Zero to two words joined by commas; zero words give an empty tag text.
            task.tags = Phrase(Pick(3)).replace(QLatin1Char(' '), QLatin1Char(','));
            task.link = Pick(3) == 0 ? Phrase(1) : QString();
            task.pinned = Pick(4) == 0 ? 1 : 0;
            task.dueDate = DueDates[Pick(DueDates.size())];
            task.attachmentFilename = Pick(4) == 0 ? QStringLiteral("file.txt") : QString();
            // An SQL expression written into the insert, so the attachment's storage type varies
            // as well as its value.
            const char* attachment = Attachments[Pick(std::size(Attachments))];
            InsertTaskWithAttachment(path, task, attachment);
        }
    }

    QString Phrase(int words)
    {
        QStringList phrase;
        for (int w = 0; w < words; ++w)
            phrase.append(Words[Pick(Words.size())]);
        return phrase.join(QLatin1Char(' '));
    }

    // Uniform over 0 to below - 1, so below must be at least 1.
    int Pick(qsizetype below) { return int(std::uniform_int_distribution<qsizetype>(0, below - 1)(random_)); }

private:
    std::mt19937 random_;
};

class ListIndexesTest : public ::testing::Test {
protected:
    UserFolders folders;
    QString path = folders.DatabaseFile();
};

TEST_F(ListIndexesTest, EveryListReadsAsThePlainStatementGivesIt)
{
    // 400 tasks from seed 14, read without indexes first and then through them.
    GeneratedTasks generated(path, 400, 14);
    StoreOtherProgramsValues(path);
    const ListCase cases[] = {
        Listing(),
        Search(QStringLiteral("a")),
        Search(QStringLiteral("P")),
        Search(QStringLiteral("pA")),
        Search(QStringLiteral("pay")),
        Search(QStringLiteral("PAY RENT")),
        Search(QStringLiteral("%")),
        Search(QStringLiteral("_")),
        Search(QStringLiteral("%%")),
        Search(QStringLiteral("p%t")),
        Search(QStringLiteral("a_b")),
        Search(QStringLiteral("50%")),
        Search(QStringLiteral("it's")),
        Search(QStringLiteral("äpfel")),
        Search(QStringLiteral("ÄPFEL")),
        Search(QStringLiteral("Äpf")),
        Search(QStringLiteral("straße")),
        Search(QStringLiteral("strasse")),
        Search(QStringLiteral("é")),
        Search(QStringLiteral("CAFÉ")),
        Search(QStringLiteral("😀")),
        Search(QStringLiteral("i")),
        Search(QStringLiteral("İ")),
        Search(QStringLiteral("ǆ")),
        Search(QStringLiteral("日本")),
        Search(QStringLiteral("[")),
        Search(QStringLiteral("\\")),
        Search(QStringLiteral(" ")),
        Search(QStringLiteral("no such text")),
        Search(QStringLiteral("\uFFFD")),
        Search(QStringLiteral("\uFFFE")),
        Search(QStringLiteral("%\uFFFE")),
        Search(QStringLiteral("pa") + QChar(0) + QStringLiteral("zz")),
        Search(QStringLiteral("2.5")),
        Search(QStringLiteral("7")),
        Search(QStringLiteral("xyx")),
        Search(QStringLiteral("y pay")),
        Search(QStringLiteral("_ay")),
        Listing(2),
        Search(QStringLiteral("rent"), 3),
        Listing(0, true),
        Search(QStringLiteral("pay"), 2, true),
        Filtered(&TaskListFilters::statusFilter, QStringLiteral("done")),
        Filtered(&TaskListFilters::statusFilter, QStringLiteral(" Completed "), 1),
        Filtered(&TaskListFilters::tagFilter, QStringLiteral("pay")),
        Filtered(&TaskListFilters::priorityFilter, QStringLiteral("CRITICAL")),
        Filtered(&TaskListFilters::priorityFilter, QStringLiteral("low"), 2, true),
    };
    TaskListReader reader;
    // The reader's search index is read before the list's indexes exist, and again after they are
    // made.
    ASSERT_TRUE(reader.ReadIndex(path));
    for (const ListCase& listCase : cases) {
        SCOPED_TRACE(::testing::PrintToString(listCase));
        const PlainList plain = ReadPlainly(path, listCase);
        // ASSERT ends the test at the first list that differs, under the trace of its case.
        ASSERT_EQ(ReadThroughList(path, listCase), plain) << "without the indexes";
        ASSERT_EQ(ReadThroughSearchIndex(reader, path, listCase), plain) << "without the indexes";
    }
    // Counts read through the table, to compare with those read through the indexes below.
    const TaskCounts plainCounts = ReadTaskCounts(*OpenTaskStore(path));
    // Both must be above zero, so the count comparison is not between zeros.
    EXPECT_GT(plainCounts.completed, 0);
    EXPECT_GT(plainCounts.dueToday, 0);
    BuildIndexes(path);
    const TaskCounts indexedCounts = ReadTaskCounts(*OpenTaskStore(path));
    EXPECT_EQ(indexedCounts.total, plainCounts.total);
    EXPECT_EQ(indexedCounts.completed, plainCounts.completed);
    EXPECT_EQ(indexedCounts.dueToday, plainCounts.dueToday);
    // Read again, since the file changed under the index when the indexes were built.
    ASSERT_TRUE(reader.ReadIndex(path)) << "made again for the file with the indexes";
    for (const ListCase& listCase : cases) {
        SCOPED_TRACE(::testing::PrintToString(listCase));
        const PlainList plain = ReadPlainly(path, listCase);
        EXPECT_EQ(ReadThroughList(path, listCase), plain) << "through the indexes";
        EXPECT_EQ(ReadThroughSearchIndex(reader, path, listCase), plain) << "through the indexes";
    }
}

// Texts drawn from the stored words and their pieces, in other letter cases
// and with wildcards put in, also after other programs changed the tasks.
TEST_F(ListIndexesTest, RandomSearchTextsReadAsThePlainStatementGivesThem)
{
    // Indexes made before the plain writes below, so they must follow changes the list never made.
    GeneratedTasks generated(path, 300, 7);
    BuildIndexes(path);
    // Writes the list's code never makes, straight into the file.
    RunStatement(path, "UPDATE tasks SET status='DONE', pinned=1 WHERE id % 7 = 0");
    RunStatement(path, "UPDATE tasks SET task='pay', attachment_blob='NULL' WHERE id % 11 = 0");
    RunStatement(path, "DELETE FROM tasks WHERE id % 13 = 0");
    // Copies every fifth task into project 2, with an attachment and new ids.
    RunStatement(path,
                 "INSERT INTO tasks (project_id, task, status, priority, details, pinned, attachment_blob) "
                 "SELECT 2, task, 'Active', 'High', details, 0, 'x' FROM tasks WHERE id % 5 = 0");
    StoreOtherProgramsValues(path);
    TaskListReader reader;
    ASSERT_TRUE(reader.ReadIndex(path));

    // Draws from the same generator as Phrase, so the 3000 rounds repeat with the seed.
    const auto pick = [&](qsizetype below) { return generated.Pick(below); };
    int nonEmpty = 0;
    for (int round = 0; round < 3000; ++round) {
        QString text = generated.Phrase(1 + pick(2));
        const int from = pick(text.size());
        // A piece of the phrase: for "Pay rent" (8 characters) and from = 4, it keeps 1 to 4
        // characters, " ren" at most.
        text = text.mid(from, 1 + pick(text.size() - from));
        // One round in three sets each character's case by chance.
        if (pick(3) == 0) {
            for (QChar& c : text)
                c = pick(2) ? c.toUpper() : c.toLower();
        }
        // One round in six puts a % or _ anywhere, the end included.
        if (pick(6) == 0)
            text.insert(pick(text.size() + 1), pick(2) ? QLatin1Char('%') : QLatin1Char('_'));
        // One round in four lists a single project from 1 to 3, else project 0 as every case here
        // without one; one in eight lists attachments only.
        const ListCase listCase = Search(text, pick(4) == 0 ? pick(3) + 1 : 0, pick(8) == 0);
        SCOPED_TRACE(::testing::PrintToString(listCase));
        const PlainList plain = ReadPlainly(path, listCase);
        // Counts the rounds that found at least one task.
        nonEmpty += plain.ids.isEmpty() ? 0 : 1;
        ASSERT_EQ(ReadThroughList(path, listCase), plain);
        ASSERT_EQ(ReadThroughSearchIndex(reader, path, listCase), plain);
    }
    // The texts found tasks, so the comparison was not between empty lists.
    EXPECT_GT(nonEmpty, 1500);
}

TEST_F(ListIndexesTest, TheListReadsOnlyTheProgramsOwnIndexes)
{
    GeneratedTasks generated(path, 50, 3);
    BuildIndexes(path);
    // A listing, the only plan step expected for it, and whether the search runs as LIKE or
    // through the tasks the search index found.
    struct PlanCase {
        ListCase listCase;
        const char* step;
        SearchBy searchBy = SearchBy::Like;
    };
    const PlanCase cases[] = {
        {Listing(), "SCAN tasks USING COVERING INDEX tandrel_list_order"},
        // A search reads the details from the table, in the index's order.
        {Search(QStringLiteral("pay")), "SCAN tasks USING INDEX tandrel_list_order"},
        {Listing(0, true), "SCAN tasks USING COVERING INDEX tandrel_list_order"},
        {Filtered(&TaskListFilters::tagFilter, QStringLiteral("pay")),
         "SCAN tasks USING COVERING INDEX tandrel_list_order"},
        {Listing(2), "SEARCH tasks USING COVERING INDEX tandrel_list_project (project_id=?)"},
        // The tasks found by the search index need no table.
        {Search(QStringLiteral("pay")), "SCAN tasks USING COVERING INDEX tandrel_list_order", SearchBy::FoundTasks},
    };
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // Defines FoundBySearch on this connection, answering true for every task, so the statement
    // that calls it can be planned.
    ASSERT_TRUE(store->DefineTaskTest(FoundBySearch, [](qint64) { return true; }));
    for (const PlanCase& planCase : cases) {
        SCOPED_TRACE(::testing::PrintToString(planCase.listCase));
        const TaskListQuery query = BuildTaskListQuery(planCase.listCase.filters, planCase.listCase.projectId,
                                                       planCase.listCase.attachmentsOnly, planCase.searchBy);
        // SQLite gives one row per plan step, with the step's text in column 3.
        Result<Statement> plan = store->Query("EXPLAIN QUERY PLAN " + query.sql);
        ASSERT_TRUE(plan);
        int position = 0;
        for (const auto& value : query.values)
            EXPECT_TRUE(plan->Bind(++position, value));
        QStringList steps;
        EXPECT_TRUE(plan->EachRow([&steps](const Statement& row) { steps.append(row.Text(3)); }));
        // A single step: the index gives the order, so SQLite adds no sort and no second step.
        EXPECT_EQ(steps, QStringList{QLatin1String(planCase.step)}) << "no sort, no table read";
    }
}

TEST_F(ListIndexesTest, MissingOrChangedIndexesAreMadeAgain)
{
    MakeTaskDatabase(path);
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    const auto missingNames = [&store] {
        QStringList names;
        for (const ListIndex& index : MissingListIndexes(*store).ValueOr({}))
            names.append(QString::fromLatin1(index.name.data(), qsizetype(index.name.size())));
        return names;
    };
    // A fresh database has none of the list's indexes.
    EXPECT_EQ(missingNames().size(), qsizetype(ListIndexes.size())) << "a file from before the list's indexes";

    ASSERT_TRUE(BuildListIndexes(*store, MissingListIndexes(*store).ValueOr({}), {}));
    EXPECT_EQ(missingNames(), QStringList());

    RunStatement(path, "DROP INDEX tandrel_list_project");
    RunStatement(path, "DROP INDEX tandrel_list_attached");
    // An index under the right name but on another column, which must count as missing as well as
    // the one dropped outright.
    RunStatement(path, "CREATE INDEX tandrel_list_attached ON tasks(task)");
    EXPECT_EQ(missingNames(), QStringList({"tandrel_list_project", "tandrel_list_attached"}));

    ASSERT_TRUE(BuildListIndexes(*store, MissingListIndexes(*store).ValueOr({}), {}));
    EXPECT_EQ(missingNames(), QStringList());
    // All five of the program's indexes stand again, and no other index carries the prefix.
    EXPECT_EQ(SchemaNames(path, "index").filter(QStringLiteral("tandrel_")),
              QStringList({"tandrel_count_due", "tandrel_count_status", "tandrel_list_attached", "tandrel_list_order",
                           "tandrel_list_project"}));
}

TEST_F(ListIndexesTest, AStoppedBuildLeavesTheFileAsItWas)
{
    GeneratedTasks generated(path, 50, 5);
    Result<TaskStore> store = OpenTaskStore(path);
    ASSERT_TRUE(store);
    // A stop callback answering true at once: the build gives false and leaves no index of the
    // program's in the file.
    EXPECT_FALSE(BuildListIndexes(*store, MissingListIndexes(*store).ValueOr({}), [] { return true; }));
    EXPECT_EQ(SchemaNames(path, "index").filter(QStringLiteral("tandrel_")), QStringList());
}

} // namespace
