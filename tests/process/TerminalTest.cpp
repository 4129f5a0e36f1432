// The command line as a person or a script uses it: arguments in, text and an
// exit status out, and what it stored, with the window running beside it and
// without.
#include "store/JournalSchema.h"
#include "tests/process/ProgramProcess.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"

#include <QDBusConnectionInterface>
#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include <string>
#include <tuple>

using namespace tandrel::test;
using tandrel::TaskStore;

namespace {

// Each case runs twice, once with the window running and once alone, and must give the same
// status, text and stored rows both times.
struct TerminalCase {
    const char* name;
    // "@" in an argument stands for the test's own folder.
    QStringList arguments;
    int exitCode;
    // Standard output and standard error, each matched whole.
    QString output;
    QString errors;
    // Rows of a statement that show what is stored afterwards, from the tasks
    // and the journal's last entries.
    const char* stored;
    QStringList storedRows;
    // What the person types.
    QByteArray input = {};
};

// googletest calls this to print a parameter in failure messages. It prints only the case name
// instead of the struct's raw bytes.
void PrintTo(const TerminalCase& terminalCase, std::ostream* out)
{
    *out << terminalCase.name;
}

// TaskCount returns a single row: the number of tasks.
constexpr const char* TaskCount = "SELECT COUNT(*) FROM tasks";
constexpr const char* LastChange = "SELECT name FROM tandrel_journal ORDER BY id DESC LIMIT 1";
// NoChange returns two rows, in order: the task count, then the journal's entry count.
constexpr const char* NoChange = "SELECT COUNT(*) FROM tasks UNION ALL SELECT COUNT(*) FROM tandrel_journal";
// Unchanged is the fixture's three tasks and an empty journal.
const QStringList Unchanged = {"3", "0"};

// The fixture's tasks: 1 and 3 in the default project, 2 (completed) in Work.
class TerminalTest : public ProgramTest, public ::testing::WithParamInterface<std::tuple<TerminalCase, bool>> {
protected:
    void SetUp() override
    {
        MakeTaskDatabase(folders.DatabaseFile());
        // MakeTaskDatabase leaves the default project at id 1, so Work must get id 2. The cases
        // rely on project_id 2 and on "work" matching it.
        ASSERT_EQ(InsertProject(folders.DatabaseFile(), "Work"), 2);
        TaskFixture milk;
        milk.task = "Buy milk";
        milk.priority = "High";
        milk.dueDate = "2026-12-24";
        milk.tags = "errands";
        // The cases address the fixture's tasks by their ids: Buy milk is 1, Write report is 2 and
        // Call Anna is 3.
        InsertTask(folders.DatabaseFile(), milk);
        TaskFixture report;
        report.projectId = 2;
        report.task = "Write report";
        report.status = "Completed";
        report.priority = "Low";
        InsertTask(folders.DatabaseFile(), report);
        TaskFixture call;
        call.task = "Call Anna";
        InsertTask(folders.DatabaseFile(), call);
        // The journal is there from the start, so that a case can see it stayed empty.
        TaskStore store = OpenedStore(folders.DatabaseFile());
        ASSERT_TRUE(tandrel::PrepareJournalTables(store));
    }

    // Starts the window program and waits until it answers on the bus, as a
    // person's running window would.
    void StartWindow()
    {
        Start();
        // The name is polled for up to 30 seconds, so a terminal case only starts once the window
        // answers on the bus.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return bus.Connection().interface()->isServiceRegistered("com.kelvo.Tandrel").value(); }, 30000))
            << "the window never took its name";
    }

    // Runs the command line to its end.
    void RunTerminal(QProcess& terminal, const QStringList& arguments, const QByteArray& input = {})
    {
        // The terminal's environment starts from the system's. Only the display variables are
        // dropped and the XDG folders are set.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A command of the command line needs no display.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        // XDG_DATA_HOME and XDG_CONFIG_HOME point at the test folders, so the terminal opens the
        // same database file that the fixture filled.
        environment.insert("XDG_DATA_HOME", folders.DataFolder());
        environment.insert("XDG_CONFIG_HOME", folders.ConfigFolder());
        terminal.setProcessEnvironment(environment);
        QStringList placed;
        for (const QString& argument : arguments)
            placed.append(QString(argument).replace("@", folders.Root()));
        terminal.start(TANDREL_EXECUTABLE, placed);
        ASSERT_TRUE(terminal.waitForStarted(10000));
        // The input is written in full and the channel is then closed. A prompt reads the answer
        // and then end of input; with empty input it sees end of input at once, as
        // DeleteWithoutAnAnswer relies on.
        terminal.write(input);
        terminal.closeWriteChannel();
        ASSERT_TRUE(terminal.waitForFinished(30000));
    }
};

QRegularExpression Whole(const QString& pattern)
{
    // anchoredPattern makes a pattern match the whole text only. DotMatchesEverythingOption lets
    // ".*" run across newlines, as in the usage tails after "\n".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

TEST_P(TerminalTest, AnswersWithTextStatusAndStoredRows)
{
    const auto& [terminalCase, windowRunning] = GetParam();
    // The window is started first, so the terminal runs while the window holds the name and the
    // database.
    if (windowRunning)
        StartWindow();

    QProcess terminal;
    RunTerminal(terminal, terminalCase.arguments, terminalCase.input);

    EXPECT_EQ(terminal.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(terminal.exitCode(), terminalCase.exitCode);
    // Both streams are read only after the process has finished, so each holds the complete text.
    const QString output = QString::fromUtf8(terminal.readAllStandardOutput());
    const QString errors = QString::fromUtf8(terminal.readAllStandardError());
    EXPECT_TRUE(Whole(terminalCase.output).match(output).hasMatch()) << output.toStdString();
    EXPECT_TRUE(Whole(terminalCase.errors).match(errors).hasMatch()) << errors.toStdString();
    // The stored statement runs after the terminal has exited, so it sees what the command
    // committed.
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), terminalCase.stored), terminalCase.storedRows);
    if (windowRunning) {
        // With the window running, the command must leave it up.
        EXPECT_EQ(program.state(), QProcess::Running) << "the window goes on";
    }
}

// Tomorrow is the local date plus one day, in ISO form. It is computed when the test binary starts
// and is expected for "--due tomorrow".
const QString Tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
// Header is a regex, not a literal. " +" allows any run of spaces between columns, so "Due
// +Priority" matches "Due" followed by padding and "Priority".
const QString Header = "ID  Due +Priority  Project +Title\n";

// Combine pairs every case with false and true for the window flag. Usage errors exit with 2 and
// refused values with 1. AddWithEveryField shows "work" finding Work, HIGH stored as High, and
// repeated and comma-joined tags merged. AddTrims shows "  Pay rent [NEW] " stored as "Pay rent"
// in project 1 with Medium priority. The delete cases give their answer on standard input and
// expect the prompt on standard error.
INSTANTIATE_TEST_SUITE_P(
    Commands, TerminalTest,
    ::testing::Combine(
        ::testing::Values(
            TerminalCase{"AddWithEveryField",
                         {"add", "Buy bread", "--project", "work", "--due=2026-12-24", "--priority", "HIGH", "--tag",
                          "errands", "--tag", "home,shop"},
                         0,
                         "Added task 4\\.\n",
                         "",
                         "SELECT task||'|'||project_id||'|'||due_date||'|'||priority||'|'||tags||'|'||status FROM "
                         "tasks WHERE id=4 UNION ALL SELECT * FROM (SELECT name FROM tandrel_journal)",
                         {"Buy bread|2|2026-12-24|High|errands,home,shop|Active", "New Task"}},
            TerminalCase{"AddTrimsTheTitleAndTakesAWord",
                         {"add", "  Pay rent [NEW] ", "--due", "tomorrow"},
                         0,
                         "Added task 4\\.\n",
                         "",
                         "SELECT task||'|'||due_date||'|'||project_id||'|'||priority FROM tasks WHERE id=4",
                         {"Pay rent|" + Tomorrow + "|1|Medium"}},
            TerminalCase{"AddWithoutTitleGeneratesOne",
                         {"add"},
                         0,
                         "Added task 4\\.\n",
                         "",
                         "SELECT task FROM tasks WHERE id=4",
                         {"New Task 1"}},
            TerminalCase{"AddTitleOfOnlySpaces",
                         {"add", "   "},
                         2,
                         "",
                         "tandrel add: the title is empty\nTry 'tandrel add --help'\\.\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddDueDateThatIsNoDate",
                         {"add", "Milk", "--due", "someday"},
                         2,
                         "",
                         "tandrel add: “someday” is no date.*\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddImpossibleDay",
                         {"add", "Milk", "--due", "2026-02-30"},
                         2,
                         "",
                         "tandrel add: “2026-02-30” is no date.*\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddUnknownOption",
                         {"add", "Milk", "--colour", "red"},
                         2,
                         "",
                         "tandrel add: unknown option --colour\n.*",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddOptionWithoutValue",
                         {"add", "Milk", "--project"},
                         2,
                         "",
                         "tandrel add: --project needs a value\n.*",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddTitleOverItsLimit",
                         {"add", QString(61, 'x')},
                         1,
                         "",
                         "A title has at most 60 characters; this one has 61\\.\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddNineTags",
                         {"add", "Milk", "--tag", "a,b,c,d,e,f,g,h,i"},
                         1,
                         "",
                         "A task has at most 8 tags; 9 were given\\.\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddTagOverItsLimit",
                         {"add", "Milk", "--tag", QString(21, 't')},
                         1,
                         "",
                         "A tag has at most 20 characters: .*\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"AddToAnUnknownProject",
                         {"add", "Milk", "--project", "Garden"},
                         1,
                         "",
                         "There is no project named “Garden”\\.\n",
                         NoChange,
                         Unchanged},
            TerminalCase{"ListUnfinished",
                         {"list"},
                         0,
                         Header
                             + " *1  2026-12-24  High      Default Project  Buy milk\n"
                               " *3              Medium    Default Project  Call Anna\n",
                         "",
                         NoChange,
                         Unchanged},
            TerminalCase{"ListDone",
                         {"list", "--done"},
                         0,
                         Header + " *2  +Low       Work  +Write report\n",
                         "",
                         NoChange,
                         Unchanged},
            TerminalCase{
                "ListDue", {"list", "--due"}, 0, Header + " *1  2026-12-24 .*Buy milk\n", "", NoChange, Unchanged},
            TerminalCase{"ListSearchAsJson",
                         {"list", "--all", "--search", "report", "--json"},
                         0,
                         "\\[\n    \\{\n        \"due\": null,\n        \"id\": 2,\n        \"pinned\": false,\n"
                         "        \"priority\": \"Low\",\n        \"project\": \"Work\",\n"
                         "        \"status\": \"Completed\",\n        \"tags\": \\[\n        \\],\n"
                         "        \"title\": \"Write report\"\n    \\}\n\\]\n",
                         "",
                         NoChange,
                         Unchanged},
            TerminalCase{"ListTwoViews",
                         {"list", "--today", "--done"},
                         2,
                         "",
                         "tandrel list: choose one of --today, --due, --done, --all\n.*",
                         NoChange,
                         Unchanged},
            TerminalCase{"ShowATask",
                         {"show", "1"},
                         0,
                         "Task 1: Buy milk\nStatus: +Active\nPriority: +High\nDue: +2026-12-24\n"
                         "Project: +Default Project\nTags: +errands\n.*",
                         "",
                         NoChange,
                         Unchanged},
            TerminalCase{"ShowNoSuchTask", {"show", "99"}, 1, "", "There is no task 99\\.\n", NoChange, Unchanged},
            TerminalCase{
                "ShowNoId", {"show", "first"}, 2, "", "tandrel show: “first” is no task id\n.*", NoChange, Unchanged},
            TerminalCase{"Done",
                         {"done", "1"},
                         0,
                         "Completed task 1: Buy milk\n",
                         "",
                         "SELECT status||'|'||(completion_date IS NOT NULL) FROM tasks WHERE id=1 UNION ALL "
                         "SELECT * FROM (SELECT name FROM tandrel_journal)",
                         {"Completed|1", "Set Status “Completed”"}},
            TerminalCase{"EditTitleTagsAndPin",
                         {"edit", "3", "--title", "Call Anna back", "--tag", "phone", "--pin"},
                         0,
                         "Changed task 3\\.\n",
                         "",
                         "SELECT task||'|'||tags||'|'||pinned||'|'||due_date FROM tasks WHERE id=3 UNION ALL "
                         "SELECT * FROM (SELECT name FROM tandrel_journal ORDER BY id)",
                         {"Call Anna back|phone|1|2038-01-01", "Save Task", "Pin Task"}},
            TerminalCase{"EditClearsTheDueDate",
                         {"edit", "1", "--due", "none"},
                         0,
                         "Changed task 1\\.\n",
                         "",
                         "SELECT due_date||'|'||task||'|'||tags FROM tasks WHERE id=1",
                         {"2038-01-01|Buy milk|errands"}},
            TerminalCase{"EditACompletedTask",
                         {"edit", "2", "--title", "Again"},
                         1,
                         "",
                         "Task 2 is Completed, so its fields stay as they are\\.\n.*",
                         NoChange,
                         Unchanged},
            TerminalCase{"EditReopensAndChanges",
                         {"edit", "2", "--status", "active", "--title", "Write the report"},
                         0,
                         "Changed task 2\\.\n",
                         "",
                         "SELECT task||'|'||status||'|'||(completion_date IS NULL) FROM tasks WHERE id=2",
                         {"Write the report|Active|1"}},
            TerminalCase{
                "EditNothing", {"edit", "1"}, 2, "", "tandrel edit: nothing to change\n.*", NoChange, Unchanged},
            TerminalCase{"DeleteConfirmedByOption",
                         {"delete", "1", "--yes"},
                         0,
                         "Deleted task 1: Buy milk\n",
                         "",
                         "SELECT COUNT(*) FROM tasks UNION ALL SELECT * FROM (SELECT name FROM tandrel_journal)",
                         {"2", "Delete Task"}},
            TerminalCase{"DeleteConfirmedByTheAnswer",
                         {"delete", "3"},
                         0,
                         "Deleted task 3: Call Anna\n",
                         "Task 3: Call Anna\nDelete this task\\? \\[y/N\\] ",
                         TaskCount,
                         {"2"},
                         "yes\n"},
            TerminalCase{"DeleteRefusedByTheAnswer",
                         {"delete", "3"},
                         1,
                         "",
                         "Task 3: Call Anna\nDelete this task\\? \\[y/N\\] Nothing was deleted\\.\n",
                         NoChange,
                         Unchanged,
                         "n\n"},
            TerminalCase{
                "DeleteWithoutAnAnswer", {"delete", "3"}, 1, "", ".*Nothing was deleted\\.\n", NoChange, Unchanged},
            TerminalCase{"ExportCsv",
                         {"export", "--csv", "@/tasks.csv"},
                         0,
                         "Exported 3 task\\(s\\) to .*/tasks.csv\n",
                         "",
                         NoChange,
                         Unchanged},
            TerminalCase{"ExportWithoutFormat",
                         {"export", "@/tasks.csv"},
                         2,
                         "",
                         "tandrel export: choose --csv or --json\n.*",
                         NoChange,
                         Unchanged},
            TerminalCase{"Backup",
                         {"backup", "@/copy.db"},
                         0,
                         "Task database backup created at:\n.*/copy.db\n",
                         "",
                         NoChange,
                         Unchanged},
            TerminalCase{"UnknownCommand",
                         {"frobnicate"},
                         2,
                         "",
                         "tandrel: unknown command frobnicate\n.*",
                         NoChange,
                         Unchanged},
            TerminalCase{"CommandHelp",
                         {"add", "--help"},
                         0,
                         "Usage: tandrel add \\[TITLE\\].*--priority.*",
                         "",
                         NoChange,
                         Unchanged}),
        ::testing::Bool()),
    [](const auto& info) {
        // The test name is the case name plus its window flag, for example "DoneAlone" or
        // "DoneWithWindow".
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "WithWindow" : "Alone");
    });

TEST_F(TerminalTest, AMissingDatabaseIsMadeAsTheWindowMakesIt)
{
    // With the database removed, the commands must create it themselves, with its default project.
    QFile::remove(folders.DatabaseFile());
    QProcess list;
    RunTerminal(list, {"list"});
    EXPECT_EQ(list.exitCode(), 0);
    // With no rows there is nothing to pad, so the header comes out with exactly two spaces
    // between columns.
    EXPECT_EQ(QString::fromUtf8(list.readAllStandardOutput()), "ID  Due  Priority  Project  Title\n");

    QProcess add;
    RunTerminal(add, {"add", "First"});
    EXPECT_EQ(add.exitCode(), 0) << add.readAllStandardError().toStdString();
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(),
                          "SELECT p.name||'|'||t.task FROM tasks t JOIN projects p ON "
                          "p.id=t.project_id"),
              QStringList{"Default Project|First"});
}

TEST_F(TerminalTest, ADatabaseThatRefusesWritesIsNamedWithItsReason)
{
    for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
        // Both %1 markers take the same word. For example, INSERT gives the trigger refuse_INSERT,
        // which fires BEFORE INSERT and aborts with "read-only".
        RunStatement(folders.DatabaseFile(),
                     QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON tasks BEGIN SELECT RAISE(ABORT, "
                                    "'read-only'); END")
                         .arg(QLatin1String(change))
                         .toStdString());
    }
    // Each command must print its own first line and then the database's reason, exit with 1, and
    // write nothing to standard output.
    const struct {
        QStringList arguments;
        QString errors;
    } refusals[] = {
        {{"add", "Milk"}, "The Task could not be added.\nread-only\n"},
        {{"done", "1"}, "The status could not be changed.\nread-only\n"},
        {{"edit", "1", "--title", "Cheese"}, "The Task could not be saved.\nread-only\n"},
        {{"delete", "1", "--yes"}, "The Task could not be deleted.\nread-only\n"},
    };
    for (const auto& refusal : refusals) {
        QProcess terminal;
        RunTerminal(terminal, refusal.arguments);
        EXPECT_EQ(terminal.exitCode(), 1) << refusal.arguments.join(' ').toStdString();
        EXPECT_EQ(QString::fromUtf8(terminal.readAllStandardError()), refusal.errors);
        EXPECT_EQ(terminal.readAllStandardOutput(), "");
    }
    // The journal is still empty as well, so no refused change left a journal entry.
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), NoChange), Unchanged);
}

TEST_F(TerminalTest, AFolderWhereNoDatabaseCanBeMadeIsNamed)
{
    QFile::remove(folders.DatabaseFile());
    // A file where the data folder should be: nothing can be made inside it.
    QDir(folders.DataFolder()).removeRecursively();
    QFile blocker(folders.DataFolder());
    // Opening for writing creates an empty file at the folder's path, so no database can be made
    // inside it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QProcess terminal;
    RunTerminal(terminal, {"add", "Milk"});
    EXPECT_EQ(terminal.exitCode(), 1);
    // The text must be the fixed first line followed by at least one non-empty line giving the
    // reason.
    EXPECT_TRUE(
        Whole("Unable to open database\\.\n.+\n").match(QString::fromUtf8(terminal.readAllStandardError())).hasMatch());
}

} // namespace
