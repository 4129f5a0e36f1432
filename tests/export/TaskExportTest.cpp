/*
 * Tests what the CSV and JSON task exports write and how their commands behave. Written files are
 * read back, through a small CSV reader or QJsonDocument, and compared either with exact bytes or
 * with the values StoredRows reads from the database column by column. One parameterized suite
 * runs the same checks on both formats: row order, project filter, null values, an empty list, a
 * cancelled dialog and replacing a file. Another covers dialog titles, filters, locale-stamped
 * default names and extension handling. Each test drives a command through the fixture's platform,
 * whose fileAnswers feed the save dialogs in order and whose recorded dialogs and messages are
 * checked afterwards.
 */
#include "store/ExportTimeStamp.h"
#include "export/TaskExport.h"
#include "tests/export/ExportFixture.h"
#include "tests/export/FileSystemLimits.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringDecoder>

#include <functional>

namespace tandrel::test {
namespace {

using ExportCommand = std::function<void(const ApplicationState&, std::optional<qint64>, Platform&)>;

// The header order of both exports. Index 0 is id and index 1 is project_name; the tests treat
// every column from index 2 on as text.
const QStringList Columns
    = {"id",       "project_name",  "task",     "category",        "status",          "details", "notes", "link",
       "priority", "creation_date", "due_date", "completion_date", "add_to_calendar", "tags",    "pinned"};

// Reads CSV as other programs do: fields in double quotes with doubled
// quotes inside, unquoted fields, records ended by a line feed outside quotes.
QList<QStringList> ReadCsv(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // A one-pass state machine. While quoted, commas and line feeds are kept as field text.
    // Outside quotes, a comma ends a field and a line feed ends both the field and the record.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote, and the second one is skipped;
            // for example "Say ""hi""" reads as Say "hi".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field.append(u'"');
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field.append(c);
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record.append(std::exchange(field, QString()));
        } else if (c == u'\n') {
            record.append(std::exchange(field, QString()));
            records.append(std::exchange(record, QStringList()));
        } else {
            field.append(c);
        }
    }
    // Anything still pending means the text did not end with a line feed; "a,b" without one, for
    // example, leaves "b" in field. Any records already completed are still returned.
    EXPECT_TRUE(field.isEmpty() && record.isEmpty() && !quoted) << "the last record does not end with a line feed";
    return records;
}

// What the database holds, with every line break as CR LF, the form CSV gives them.
QString WithCrLf(QString text)
{
    // Turns CR LF and lone CR into LF first, so a CR LF does not become CR CR LF below; for
    // example "1\r2\r\n3\n4" becomes "1\r\n2\r\n3\r\n4".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// The stored values of the export's rows, as the database gives them.
QList<QStringList> StoredRows(const QString& databasePath, const QList<qint64>& ids)
{
    QList<QStringList> rows;
    for (const qint64 id : ids) {
        QStringList row;
        for (const QString& column : Columns) {
            // project_name is not read through TaskColumn but left empty here, and callers fill in
            // the name they expect.
            QString value = column == QLatin1String("project_name") ? QString() : TaskColumn(databasePath, id, column);
            // The "<NULL>" marker becomes empty text, the form the exports write for null.
            row.append(value == QLatin1String("<NULL>") ? QString() : value);
        }
        rows.append(row);
    }
    return rows;
}

class TaskExportTest : public ExportFixture {
protected:
    // Three "Work" tasks with embedded quotes, every kind of line break, commas, semicolons,
    // backslashes, non-ASCII tags, a tab and null columns. Their ids go into ids in insertion
    // order.
    void FillTrickyTasks()
    {
        const qint64 work = AddProject(QStringLiteral("Work"));
        ids.append(AddTask({.projectId = work,
                            .task = QStringLiteral("Say \"hi\""),
                            .details = QStringLiteral("line 1\nline 2\rline 3\r\nline 4"),
                            .link = QStringLiteral("C:\\temp\\file, a; b"),
                            .tags = QString::fromUtf8("Größe,✓,🦊"),
                            .pinned = 1}));
        ids.append(AddTask({.projectId = work,
                            .task = QStringLiteral("Tab\there"),
                            .status = QStringLiteral("Completed"),
                            .details = QStringLiteral("\"quoted\"\\\nend\n"),
                            .completionDate = QStringLiteral("2026-02-03 04:05:06"),
                            .addToCalendar = 1}));
        ids.append(AddTask({.projectId = work,
                            .task = QStringLiteral("Nulls"),
                            .category = std::nullopt,
                            .notes = std::nullopt,
                            .tags = std::nullopt}));
    }

    QByteArray Exported(const QString& path) const { return FileBytes(path); }

    QList<qint64> ids;
};

TEST_F(TaskExportTest, CsvReadBackGivesTheDatabaseValues)
{
    FillTrickyTasks();
    platform.fileAnswers = {Target("tasks.csv")};
    ExportTasksCsv(state, std::nullopt, platform);

    const QList<QStringList> records = ReadCsv(Exported(Target("tasks.csv")));
    // A header record plus one record for each of the three tasks.
    ASSERT_EQ(records.size(), 4);
    EXPECT_EQ(records[0], Columns);
    const QList<QStringList> stored = StoredRows(folders.DatabaseFile(), ids);
    for (int row = 0; row < 3; ++row) {
        QStringList expected = stored[row];
        // Every task of FillTrickyTasks belongs to "Work".
        expected[1] = QStringLiteral("Work");
        for (QString& value : expected)
            value = WithCrLf(value);
        EXPECT_EQ(records[row + 1], expected) << "row " << row;
    }
    EXPECT_EQ(Boxes(),
              QStringList{QStringLiteral("Export Complete!: 3 Task(s) were exported to CSV:\n") + Target("tasks.csv")
                          + QStringLiteral("\n")});
    EXPECT_EQ(platform.messages.value(0).kind, MessageKind::Notice);
}

TEST_F(TaskExportTest, CsvWritesEachLineBreakInsideTheQuotesAsCrLfAndEndsEveryRecordWithALineFeed)
{
    // In the expected bytes every value is quoted but the header is not, inner line breaks become
    // CR LF, and each record, the last one too, ends with a bare LF.
    AddTask({.task = QStringLiteral("Say \"hi\""),
             .details = QStringLiteral("one\ntwo\rthree"),
             .link = QStringLiteral("back\\slash"),
             .tags = QStringLiteral("a,b")});
    platform.fileAnswers = {Target("tasks.csv")};
    ExportTasksCsv(state, std::nullopt, platform);
    EXPECT_EQ(
        Exported(Target("tasks.csv")),
        QByteArray("id,project_name,task,category,status,details,notes,link,priority,creation_date,due_date,"
                   "completion_date,add_to_calendar,tags,pinned\n"
                   "\"1\",\"Default Project\",\"Say \"\"hi\"\"\",\"\",\"Active\",\"one\r\ntwo\r\nthree\",\"\","
                   "\"back\\slash\",\"Medium\",\"2026-01-01 09:00:00\",\"2038-01-01\",\"\",\"0\",\"a,b\",\"0\"\n"));
}

TEST_F(TaskExportTest, JsonIsWrittenByteForByteInItsLayout)
{
    AddTask({.task = QStringLiteral("Say \"hi\""),
             .details = QStringLiteral("one\ntwo\rthree\tfour"),
             .link = QStringLiteral("back\\slash"),
             .pinned = 1});
    platform.fileAnswers = {Target("tasks.json")};
    ExportTasksJson(state, std::nullopt, platform);
    EXPECT_EQ(Exported(Target("tasks.json")),
              QByteArray("[\n  {\n    \"id\": 1,\n"
                         "    \"project_name\": \"Default Project\",\n"
                         "    \"task\": \"Say \\u0022hi\\u0022\",\n"
                         "    \"category\": \"\",\n"
                         "    \"status\": \"Active\",\n"
                         "    \"details\": \"one\\ntwo\\rthree\\tfour\",\n"
                         "    \"notes\": \"\",\n"
                         "    \"link\": \"back\\\\slash\",\n"
                         "    \"priority\": \"Medium\",\n"
                         "    \"creation_date\": \"2026-01-01 09:00:00\",\n"
                         "    \"due_date\": \"2038-01-01\",\n"
                         "    \"completion_date\": \"\",\n"
                         "    \"add_to_calendar\": \"0\",\n"
                         "    \"tags\": \"\",\n"
                         "    \"pinned\": \"1\"\n"
                         "  }\n]"));
    EXPECT_EQ(Boxes(),
              QStringList{QStringLiteral("Export Complete!: 1 Task(s) were exported to JSON:\n") + Target("tasks.json")
                          + QStringLiteral("\n")});
}

TEST_F(TaskExportTest, JsonReadBackGivesTheDatabaseValues)
{
    FillTrickyTasks();
    // Control characters must come out escaped, or QJsonDocument fails to parse the file below.
    ids.append(AddTask({.task = QStringLiteral("control \x01 and \x1f characters")}));
    platform.fileAnswers = {Target("tasks.json")};
    ExportTasksJson(state, std::nullopt, platform);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(Exported(Target("tasks.json")), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray objects = document.array();
    ASSERT_EQ(objects.size(), 4);
    // "Default Project" sorts before "Work".
    const QList<qint64> order = {ids[3], ids[0], ids[1], ids[2]};
    const QList<QStringList> stored = StoredRows(folders.DatabaseFile(), order);
    for (int row = 0; row < 4; ++row) {
        const QJsonObject object = objects[row].toObject();
        // One key for each of the 15 columns.
        EXPECT_EQ(object.keys().size(), 15);
        // id must be a JSON number, unlike the other columns.
        EXPECT_TRUE(object[QStringLiteral("id")].isDouble());
        EXPECT_EQ(object[QStringLiteral("id")].toInteger(), order[row]);
        // Starts at 2 because id and project_name are checked on their own.
        for (int column = 2; column < Columns.size(); ++column) {
            EXPECT_TRUE(object[Columns[column]].isString()) << Columns[column].toStdString();
            EXPECT_EQ(object[Columns[column]].toString(), stored[row][column])
                << "row " << row << " " << Columns[column].toStdString();
        }
    }
    EXPECT_EQ(objects[0].toObject()[QStringLiteral("project_name")].toString(), QStringLiteral("Default Project"));
}

// Bytes another program stored that are not UTF-8: the JSON text must be
// UTF-8 and shows each as U+FFFD, as the program does; the CSV keeps them.
TEST_F(TaskExportTest, BytesThatAreNotUtf8AreReplacedInTheJsonOnly)
{
    // The raw bytes written to a column and the text the JSON must show for them; each U+FFFD in
    // the expected text is one expected replacement.
    struct Stored {
        const char* column;
        QByteArray bytes;
        QString read;
    };
    const Stored stored[] = {{"task", "x\xFFy", QStringLiteral(u"x\uFFFDy")},
                             {"details", "x\xC0\xAFy", QStringLiteral(u"x\uFFFD\uFFFDy")},
                             {"link", "x\xED\xA0\x80y", QStringLiteral(u"x\uFFFD\uFFFD\uFFFDy")},
                             {"tags", "\xEF\xBF\xBD", QStringLiteral(u"\uFFFD")}};
    const qint64 id = AddTask({});
    for (const Stored& value : stored) {
        // CAST of a hex blob AS TEXT stores the bytes as they are, bypassing the text encoding the
        // program writes with.
        RunStatement(folders.DatabaseFile(),
                     "UPDATE tasks SET " + std::string(value.column) + "=CAST(X'" + value.bytes.toHex().toStdString()
                         + "' AS TEXT) WHERE id=" + std::to_string(id));
    }
    // The answers are used in order, the first by the JSON export and the second by the CSV one.
    platform.fileAnswers = {Target("tasks.json"), Target("tasks.csv")};
    ExportTasksJson(state, std::nullopt, platform);
    ExportTasksCsv(state, std::nullopt, platform);

    const QByteArray json = Exported(Target("tasks.json"));
    // Stateless, so hasError reflects only this decode.
    QStringDecoder strictUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = strictUtf8.decode(json);
    EXPECT_FALSE(strictUtf8.hasError()) << "the JSON file is not UTF-8";
    QJsonParseError error;
    const QJsonArray objects = QJsonDocument::fromJson(json, &error).array();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(objects.size(), 1);
    const QByteArray csv = Exported(Target("tasks.csv"));
    for (const Stored& value : stored) {
        EXPECT_EQ(objects[0].toObject()[QLatin1String(value.column)].toString(), value.read) << value.column;
        // The CSV must contain the stored bytes unchanged, between quotes.
        EXPECT_TRUE(csv.contains('"' + value.bytes + '"')) << value.column;
    }
}

struct FormatCase {
    const char* name;
    ExportCommand command;
    const char* file;
};

class BothFormats : public TaskExportTest, public ::testing::WithParamInterface<FormatCase> {
protected:
    // The values of one column of each exported row, in file order.
    QStringList ExportedColumn(const QString& column) const
    {
        // The file name of the current parameter decides the parser.
        const QByteArray bytes = Exported(Target(QLatin1String(GetParam().file)));
        QStringList values;
        if (QLatin1String(GetParam().file).endsWith(QLatin1String(".csv"))) {
            const QList<QStringList> records = ReadCsv(bytes);
            // Row 0 is the header. value() gives empty text where a record has fewer fields than
            // expected.
            for (qsizetype row = 1; row < records.size(); ++row)
                values.append(records[row].value(Columns.indexOf(column)));
        } else {
            // Going through toVariant also turns the numeric id into text, so both formats give
            // strings.
            for (const QJsonValue object : QJsonDocument::fromJson(bytes).array())
                values.append(object.toObject()[column].toVariant().toString());
        }
        return values;
    }
};

TEST_P(BothFormats, PutTasksWithoutAProjectFirstThenOrderByProjectNameAndId)
{
    const qint64 beta = AddProject(QStringLiteral("beta"));
    const qint64 alpha = AddProject(QStringLiteral("Alpha"));
    AddTask({.projectId = beta, .task = QStringLiteral("b1")});
    // Project 1 is the one whose name comes out as "Default Project".
    AddTask({.projectId = 1, .task = QStringLiteral("d1")});
    AddTask({.projectId = alpha, .task = QStringLiteral("a1")});
    AddTask({.projectId = std::nullopt, .task = QStringLiteral("none")});
    // No project 99 exists, so this task comes out as "Unassigned" together with the one that has
    // no project.
    AddTask({.projectId = 99, .task = QStringLiteral("gone")});
    AddTask({.projectId = beta, .task = QStringLiteral("b2")});

    platform.fileAnswers = {Target(QLatin1String(GetParam().file))};
    GetParam().command(state, std::nullopt, platform);
    // Unassigned tasks come first, in id order. The named projects follow in case-insensitive
    // order: "Alpha", "beta", "Default Project", although in plain byte order "Default Project"
    // would come before "beta".
    EXPECT_EQ(ExportedColumn(QStringLiteral("task")), (QStringList{"none", "gone", "a1", "b1", "b2", "d1"}));
    EXPECT_EQ(ExportedColumn(QStringLiteral("project_name")),
              (QStringList{"Unassigned", "Unassigned", "Alpha", "beta", "beta", "Default Project"}));
}

TEST_P(BothFormats, WriteOnlyTheShownProjectWhateverTheListShows)
{
    const qint64 shown = AddProject(QStringLiteral("Shown"));
    AddTask({.projectId = shown, .task = QStringLiteral("s1"), .status = QStringLiteral("Completed")});
    AddTask({.projectId = 1, .task = QStringLiteral("other")});
    AddTask({.projectId = shown, .task = QStringLiteral("s2")});
    AddTask({.projectId = std::nullopt, .task = QStringLiteral("none")});
    // The list shows one task of the project after a search; the export holds the project's every task.
    state.TaskRowIds = {3};

    platform.fileAnswers = {Target(QLatin1String(GetParam().file))};
    GetParam().command(state, shown, platform);
    // Both of the project's tasks are written, the completed one too, and no task of other
    // projects or without a project.
    EXPECT_EQ(ExportedColumn(QStringLiteral("task")), (QStringList{"s1", "s2"}));
    // The first message begins with the count of tasks written.
    EXPECT_EQ(platform.messages.value(0).text.left(2), QStringLiteral("2 "));
}

TEST_P(BothFormats, WriteNullAsEmptyText)
{
    AddTask({.category = std::nullopt,
             .details = std::nullopt,
             .priority = std::nullopt,
             .completionDate = std::nullopt,
             .addToCalendar = std::nullopt});
    platform.fileAnswers = {Target(QLatin1String(GetParam().file))};
    GetParam().command(state, std::nullopt, platform);
    for (const char* column : {"category", "details", "priority", "completion_date", "add_to_calendar"})
        EXPECT_EQ(ExportedColumn(QLatin1String(column)), QStringList{QString()}) << column;
}

TEST_P(BothFormats, DoNothingWhileTheListIsEmpty)
{
    // The task goes straight into the database while the state's list stays empty, so no dialog
    // opens and no message shows.
    InsertTask(folders.DatabaseFile(), {});
    GetParam().command(state, std::nullopt, platform);
    EXPECT_TRUE(platform.fileDialogs.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_P(BothFormats, EndSilentlyWhenTheDialogIsCancelled)
{
    AddTask({});
    // An empty answer is what the fake dialog gives for a cancel.
    platform.fileAnswers = {QString()};
    GetParam().command(state, std::nullopt, platform);
    EXPECT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_TRUE(platform.messages.isEmpty());
    // Nothing is written to the folder.
    EXPECT_EQ(Entries(exportFolder.path()), QStringList());
}

TEST_P(BothFormats, ReplaceAFileOfTheSameName)
{
    AddTask({.task = QStringLiteral("new")});
    // The old file is far larger than the new export, so any of its bytes left over would break
    // the read-back below.
    WriteFileBytes(Target(QLatin1String(GetParam().file)), QByteArray(100000, 'x'));
    platform.fileAnswers = {Target(QLatin1String(GetParam().file))};
    GetParam().command(state, std::nullopt, platform);
    EXPECT_EQ(ExportedColumn(QStringLiteral("task")), QStringList{"new"});
    // Only the replaced file remains, with no other file beside it.
    EXPECT_EQ(Entries(exportFolder.path()), QStringList{QLatin1String(GetParam().file)});
}

INSTANTIATE_TEST_SUITE_P(Formats, BothFormats,
                         ::testing::Values(FormatCase{"Csv", ExportTasksCsv, "tasks.csv"},
                                           FormatCase{"Json", ExportTasksJson, "tasks.json"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DialogCase {
    const char* name;
    ExportCommand command;
    const char* title;
    const char* extension;
    const char* filter;
    const char* locale;
    // A QDateTime format; the text in single quotes is written literally.
    const char* pattern;
};

class ExportDialogs : public TaskExportTest, public ::testing::WithParamInterface<DialogCase> {
protected:
    // Restores the default locale saved when the fixture was built, so later tests do not inherit
    // the one set here.
    ~ExportDialogs() override { QLocale::setDefault(previousLocale_); }
    QLocale previousLocale_;
};

TEST_P(ExportDialogs, ProposeANameStampedByTheLocale)
{
    // Sets the process-wide default that the proposed name is formatted with.
    QLocale::setDefault(QLocale(QLatin1String(GetParam().locale)));
    AddTask({});
    platform.fileAnswers = {QString()};
    // The export may cross a second's boundary, so the proposed name may match the time taken
    // before it or the time taken after it.
    const QDateTime before = QDateTime::currentDateTime();
    GetParam().command(state, std::nullopt, platform);
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(platform.fileDialogs[0].title, QLatin1String(GetParam().title));
    EXPECT_EQ(platform.fileDialogs[0].filter, QLatin1String(GetParam().filter));
    const QString pattern = QLatin1String(GetParam().pattern);
    EXPECT_TRUE(platform.fileDialogs[0].defaultName == before.toString(pattern)
                || platform.fileDialogs[0].defaultName == after.toString(pattern))
        << platform.fileDialogs[0].defaultName.toStdString();
}

TEST_P(ExportDialogs, KeepTheExtensionInAnyCaseAndAddItToAnyOther)
{
    AddTask({});
    // For example "upper.CSV" for the CSV case.
    const QString upper = QStringLiteral("upper") + QString::fromLatin1(GetParam().extension).toUpper();
    // The first answer keeps its extension in upper case. The second answer gets the format's
    // extension added, giving "tasks.txt.csv" or "tasks.txt.json".
    platform.fileAnswers = {Target(upper), Target(QStringLiteral("tasks.txt"))};
    GetParam().command(state, std::nullopt, platform);
    GetParam().command(state, std::nullopt, platform);
    EXPECT_EQ(Entries(exportFolder.path()),
              (QStringList{QStringLiteral("tasks.txt") + QLatin1String(GetParam().extension), upper}));
}

// The US and Canadian locales put the month first in the default name; the British and German ones
// put the day first.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, ExportDialogs,
    ::testing::Values(DialogCase{"CsvUs", ExportTasksCsv, "Export Tasks as CSV", ".csv",
                                 "CSV Files|*.csv|All Files|*.*", "en_US", "'Tandrel_Tasks_'MMddyyyy_HHmmss'.csv'"},
                      DialogCase{"CsvGb", ExportTasksCsv, "Export Tasks as CSV", ".csv",
                                 "CSV Files|*.csv|All Files|*.*", "en_GB", "'Tandrel_Tasks_'ddMMyyyy_HHmmss'.csv'"},
                      DialogCase{"JsonCa", ExportTasksJson, "Export Tasks as JSON", ".json",
                                 "JSON Files|*.json|All Files|*.*", "en_CA", "'Tandrel_Tasks_'MMddyyyy_HHmmss'.json'"},
                      DialogCase{"JsonDe", ExportTasksJson, "Export Tasks as JSON", ".json",
                                 "JSON Files|*.json|All Files|*.*", "de_DE", "'Tandrel_Tasks_'ddMMyyyy_HHmmss'.json'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskExportTest, AnEmptyProjectGivesAHeaderOnlyCsvWithUhOhButAnEmptyJsonArrayWithExportComplete)
{
    // A task of another project, so the export is not skipped as it is for an empty list.
    AddTask({});
    state.CurrentProjectId = AddProject(QStringLiteral("Empty"));
    platform.fileAnswers = {Target("empty.csv"), Target("empty.json")};
    ExportTasksCsv(state, state.CurrentProjectId, platform);
    ExportTasksJson(state, state.CurrentProjectId, platform);
    // The CSV holds only the header line and is followed by the "Uh Oh!" box.
    EXPECT_EQ(Exported(Target("empty.csv")), Columns.join(u',').toUtf8() + '\n');
    // The JSON holds an empty array and is followed by "Export Complete!" with a count of 0.
    EXPECT_EQ(Exported(Target("empty.json")), QByteArray("[\n]"));
    EXPECT_EQ(Boxes(),
              (QStringList{QStringLiteral("Uh Oh!: No tasks were exported. There may be no data available.\n"),
                           QStringLiteral("Export Complete!: 0 Task(s) were exported to JSON:\n") + Target("empty.json")
                               + QStringLiteral("\n")}));
}

} // namespace
} // namespace tandrel::test
