/*
 * Drives the project manager dialog through a scripted desktop and checks both what the person
 * sees and what ends up in the task database. Each test seeds the database made in SetUp, queues
 * PersonAction steps and calls Manage, which hands the queue to the scripted platform and shows
 * the manager; the steps run in order while it is open. Afterwards the test compares database
 * rows, the application state, the main window's project selector, the message boxes shown and the
 * platform's event log. Manage fails the test if any queued step or scripted answer is left over,
 * so each step list must end with CloseManager.
 */
#include "projects/ProjectManager.h"

#include "state/ApplicationState.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedWindows.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>

#include <vector>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// One character that takes two UTF-16 units, used to test where a name is cut at the 32-unit
// limit.
const QString Party = QStringLiteral(u"\U0001F389");

// Members are built in declaration order: folders before path, and state and desktop before
// context, which is built from them. So every test gets its own data folder and database file.
class ProjectManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs before any test body; the tests expect the new database to hold only "Default
        // Project", with id 1.
        MakeTaskDatabase(path);
        // Points the manager at the same file that InsertProject and FirstColumn use, so both
        // sides see the same rows.
        state.DatabasePath = path;
    }

    // Opens the manager and lets the person act until it is closed.
    void Manage(const std::vector<PersonAction>& actions)
    {
        // assign replaces whatever a previous Manage call in the same test left behind.
        desktop.person.assign(actions.begin(), actions.end());
        ShowProjectManager(context);
        // A leftover step means the dialog never reached it, for example a rename queued after a
        // refused add that opened no sheet.
        EXPECT_TRUE(desktop.person.empty()) << desktop.person.size() << " actions were never taken";
        // Answers are used up by question boxes, so a leftover means a Yes or No was queued for a
        // box that never appeared.
        EXPECT_TRUE(desktop.answers.empty()) << "a question was never asked";
    }

    // Rows come back in id order, which is insertion order, unlike the manager's list, which is
    // sorted by name.
    QStringList ProjectNames() const { return FirstColumn(path, "SELECT name FROM projects ORDER BY id"); }
    QStringList TaskIds() const { return FirstColumn(path, "SELECT id FROM tasks ORDER BY id"); }

    // The log from the last line that reads from on.
    QStringList LogFrom(const QString& from) const { return desktop.log.mid(desktop.log.lastIndexOf(from)); }

    // Builds a step that, when reached, compares the list's "name (count)" entries with the
    // expected ones.
    static PersonAction ExpectEntries(const QStringList& entries)
    {
        return OnManager([entries](ScriptedProjectManager& manager) { EXPECT_EQ(manager.entries, entries); });
    }

    // Builds a step that checks whether Rename and Delete are enabled for the current selection.
    static PersonAction ExpectEditButtons(bool enabled)
    {
        return OnManager(
            [enabled](ScriptedProjectManager& manager) { EXPECT_EQ(manager.editButtonsEnabled, enabled); });
    }

    UserFolders folders;
    QString path = folders.DatabaseFile();
    ApplicationState state;
    ScriptedPlatform desktop{TestWindows::Windowless};
    MainWindowContext context{state, desktop.mainWindow, desktop};
};

// The entries are sorted by name with letter case set aside, so "home" comes before "Work". With
// three projects the label reads 48 − 3 = 45.
TEST_F(ProjectManagerTest, OpensWithEveryProjectAndGivesTheMainWindowBackOnClose)
{
    const qint64 work = InsertProject(path, "Work");
    InsertProject(path, "home");
    InsertTask(path, {.projectId = work});
    InsertTask(path, {.projectId = work});

    Manage({ExpectEntries({"Default Project (0)", "home (0)", "Work (2)"}), CloseManager()});

    // The log fixes the order of events: the manager is built, filled, focused and run, and on
    // close the main window is activated again.
    EXPECT_EQ(
        desktop.log,
        (QStringList{"brought to front", "manager made", "entries set", "remaining: You can create 45 more Projects",
                     "list focused", "edit buttons off", "manager runs", "manager closed", "main window activated"}));
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(ProjectManagerTest, SearchNarrowsTheListAndItsProjectsFollow)
{
    const qint64 work = InsertProject(path, "Work");
    InsertProject(path, "Homework");
    const qint64 garden = InsertProject(path, "Garden");
    InsertTask(path, {.projectId = work});
    InsertTask(path, {.projectId = work});

    // In the full sorted list, entry 3 is "Work (2)", so the buttons turn on. The search "  WORK "
    // is trimmed and ignores letter case, so it matches Homework and Work. The selection is
    // dropped, and the buttons go off. After "gar", entry 0 is Garden, so the rename changes
    // Garden.
    Manage({
        ClickEntry(3),
        ExpectEditButtons(true),
        TypeSearch("  WORK "),
        ExpectEntries({"Homework (0)", "Work (2)"}),
        ExpectEditButtons(false),
        // The count is part of what is searched.
        TypeSearch("(2)"),
        ExpectEntries({"Work (2)"}),
        TypeSearch("zzz"),
        ExpectEntries({}),
        TypeSearch(""),
        ExpectEntries({"Default Project (0)", "Garden (0)", "Homework (0)", "Work (2)"}),
        TypeSearch("gar"),
        ClickEntry(0),
        ClickRename(),
        TypeName("Yard"),
        ClickSave(),
        CloseManager(),
    });

    // Yard keeps Garden's id, so it stays third in id order.
    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "Work", "Homework", "Yard"}));
    // After a rename, the renamed project becomes the current one.
    EXPECT_EQ(state.CurrentProjectId, garden);
    // Searching does not recount what can still be made.
    EXPECT_EQ(desktop.log.filter("remaining:"), QStringList{"remaining: You can create 44 more Projects"});
}

TEST_F(ProjectManagerTest, RenameAndDeleteAreOffForNamesThatBeginAsTheDefaultProject)
{
    InsertProject(path, "Default Project 2");
    InsertProject(path, "DEFAULT PROJECTS");
    InsertProject(path, "Default Projec");
    InsertProject(path, "My Default Project");

    // Only entries 0 ("Default Projec") and 4 ("My Default Project") allow editing. Entries 1 to 3
    // begin with "Default Project" in any letter case, including "DEFAULT PROJECTS".
    Manage({
        ExpectEntries({"Default Projec (0)", "Default Project (0)", "Default Project 2 (0)", "DEFAULT PROJECTS (0)",
                       "My Default Project (0)"}),
        ClickEntry(0),
        ExpectEditButtons(true),
        ClickEntry(1),
        ExpectEditButtons(false),
        ClickEntry(2),
        ExpectEditButtons(false),
        ClickEntry(3),
        ExpectEditButtons(false),
        ClickEntry(4),
        ExpectEditButtons(true),
        // A click beside the entries leaves none selected.
        ClickEntry(-1),
        ExpectEditButtons(false),
        CloseManager(),
    });
}

TEST_F(ProjectManagerTest, AddedProjectsAreStoredAsTypedAndShownEverywhere)
{
    InsertProject(path, "Work");
    // The names include outer spaces, a duplicate of "Work", quotes, a two-unit character and
    // non-Latin text. Only the outer spaces are lost on the way into the database.
    const QStringList typed = {
        "Garden",
        "  Spaced  ",
        "Work",
        "Bob's \"big\" plan",
        QStringLiteral(u"Party ") + Party,
        QStringLiteral(u"\u05E4\u05E8\u05D5\u05D9\u05E7\u05D8 \u0627\u0644\u0639\u0645\u0644"),
    };
    std::vector<PersonAction> actions;
    for (const QString& name : typed) {
        actions.push_back(ClickAdd());
        // Every add sheet opens empty, with the full 32-character counter.
        actions.push_back(OnSheet([](ScriptedNameSheet& sheet) {
            EXPECT_EQ(sheet.caption, "Enter a Project Name");
            EXPECT_EQ(sheet.name, "");
            EXPECT_EQ(sheet.counterText, "32 chars remaining");
        }));
        actions.push_back(TypeName(name));
        actions.push_back(ClickSave());
    }
    // The last typed name is in characters above the Latin range, so it sorts after all the
    // others.
    actions.push_back(ExpectEntries({"Bob's \"big\" plan (0)", "Default Project (0)", "Garden (0)",
                                     QStringLiteral(u"Party ") + Party + " (0)", "Spaced (0)", "Work (0)", "Work (0)",
                                     typed.last() + " (0)"}));
    actions.push_back(CloseManager());
    // Starts from a chosen project and selector index so the test can show that adding resets both
    // to "All Projects" (index 0, project id 0).
    state.CurrentProjectId = 2;
    desktop.mainWindow.projectSelector.projectIndex = 1;
    Manage(actions);

    // A second "Work" is a project of its own.
    EXPECT_EQ(ProjectNames(),
              (QStringList{"Default Project", "Work", "Garden", "Spaced", "Work", typed[3], typed[4], typed[5]}));
    EXPECT_TRUE(desktop.messages.isEmpty());
    // Eight projects plus the "All Projects" item make 9.
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectItems.size(), 9);
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectItems.first(), "All Projects");
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectIndex, 0);
    EXPECT_EQ(state.CurrentProjectId, 0);
    // After a save, the list, the selector and the task rows are refreshed before the sheet
    // closes. The label is recounted once afterwards: 48 − 8 = 40.
    EXPECT_EQ(LogFrom("sheet runs"),
              (QStringList{"sheet runs", "entries set", "project selector filled", "task rows set", "sheet closed",
                           "remaining: You can create 40 more Projects", "manager closed", "main window activated"}));
}

// boxes holds the expected message texts; an empty list means the name is dropped without a
// message.
struct RefusedAddCase {
    const char* name;
    QString typed;
    QStringList boxes;
};

TEST_F(ProjectManagerTest, BlankAndDefaultNamesAreNotAdded)
{
    // Blank and all-space names are dropped silently. The default name, in any letter case and
    // with outer spaces, gets an error box.
    const RefusedAddCase cases[] = {
        {"blank", "", {}},
        {"only spaces", "    ", {}},
        {"default name", "DEFAULT PROJECT", {"You cannot create another project named 'Default Project'.\n"}},
        {"default name with spaces",
         "  default project ",
         {"You cannot create another project named 'Default Project'.\n"}},
    };
    for (const RefusedAddCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        // desktop lasts for the whole test, so each case clears its messages. The database also
        // carries over, but since nothing is added, only the default remains.
        desktop.messages.clear();
        Manage({ClickAdd(), TypeName(refused.typed), ClickSave(), CloseManager()});
        EXPECT_EQ(desktop.MessageTexts(), refused.boxes);
        for (const ShownMessage& box : desktop.messages) {
            EXPECT_EQ(box.title, "Error!");
            EXPECT_EQ(box.kind, MessageKind::Error);
            EXPECT_TRUE(box.broughtToFront);
        }
        EXPECT_EQ(ProjectNames(), QStringList{"Default Project"});
    }

    desktop.messages.clear();
    // Cancel throws away the typed name without storing it.
    Manage({ClickAdd(), TypeName("Garden"), ClickCancel(), CloseManager()});
    EXPECT_EQ(ProjectNames(), QStringList{"Default Project"});
    EXPECT_TRUE(desktop.messages.isEmpty());
}

TEST_F(ProjectManagerTest, NoMoreThanFortyEightProjects)
{
    // Ids 2 to 47 plus the default make 47 projects, leaving room for exactly one more.
    for (int i = 2; i <= 47; ++i)
        InsertProject(path, QStringLiteral("Project %1").arg(i));

    Manage({
        OnManager([](ScriptedProjectManager& manager) {
            EXPECT_EQ(manager.remainingText, "You can create 1 more Projects");
        }),
        ClickAdd(),
        TypeName("The last one"),
        ClickSave(),
        OnManager([](ScriptedProjectManager& manager) {
            EXPECT_EQ(manager.remainingText, "You can create 0 more Projects");
        }),
        ClickAdd(),
        CloseManager(),
    });

    EXPECT_EQ(ProjectNames().size(), 48);
    // The second ClickAdd opened no sheet; it only showed the maximum box.
    EXPECT_EQ(desktop.log.count("sheet made: Enter a Project Name"), 1);
    ASSERT_EQ(desktop.messages.size(), 1);
    EXPECT_EQ(desktop.messages[0],
              (ShownMessage{"Error!", "You have reached the maximum of 48 Projects.\n", MessageKind::Error, true}));
    // After the box, the label is written again, still at 0.
    EXPECT_EQ(LogFrom("box: You have reached the maximum of 48 Projects.\n"),
              (QStringList{"box: You have reached the maximum of 48 Projects.\n",
                           "remaining: You can create 0 more Projects", "manager closed", "main window activated"}));
}

// field is what the name field keeps after typing, and counter is its label.
struct TypedNameCase {
    const char* name;
    QString typed;
    QString field;
    QString counter;
};

TEST_F(ProjectManagerTest, NameFieldsHoldNoMoreThanThirtyTwoUnits)
{
    const QString thirtyOne(31, u'a');
    // 31 units plus the two-unit character make 33. Cutting at 32 would split that character, so
    // the field keeps 31, with 1 left. Thirty units plus the character fill exactly 32, so "e" is
    // dropped.
    const TypedNameCase cases[] = {
        {"short", "abc", "abc", "29 chars remaining"},
        {"exactly the limit", QString(32, u'b'), QString(32, u'b'), "0 chars remaining"},
        {"pasted beyond the limit", QString(40, u'c'), QString(32, u'c'), "0 chars remaining"},
        {"emoji straddling the limit", thirtyOne + Party, thirtyOne, "1 chars remaining"},
        {"emoji ending on the limit", QString(30, u'd') + Party + "e", QString(30, u'd') + Party, "0 chars remaining"},
        {"emptied", "", "", "32 chars remaining"},
    };
    const qint64 work = InsertProject(path, "Work");
    // The add sheet and the rename sheet apply the same limit.
    for (const bool renaming : {false, true}) {
        for (const TypedNameCase& typed : cases) {
            SCOPED_TRACE(std::string(renaming ? "rename: " : "add: ") + typed.name);
            // Entry 1 is "Work", so Rename is allowed; Cancel leaves the database unchanged for
            // the next case.
            Manage({
                ClickEntry(1),
                renaming ? ClickRename() : ClickAdd(),
                TypeName(typed.typed),
                OnSheet([&typed](ScriptedNameSheet& sheet) {
                    EXPECT_EQ(sheet.name, typed.field);
                    EXPECT_EQ(sheet.counterText, typed.counter);
                }),
                ClickCancel(),
                CloseManager(),
            });
        }
    }

    // What is saved is what the field kept.
    Manage({ClickEntry(1), ClickRename(), TypeName(QString(40, u'x')), ClickSave(), CloseManager()});
    // The 40 typed units are saved as the 32 the field kept.
    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", QString(32, u'x')}));
    EXPECT_EQ(state.CurrentProjectId, work);
}

TEST_F(ProjectManagerTest, RenameStartsFromTheNameBeforeTheCount)
{
    const qint64 ab = InsertProject(path, "A (b)");
    InsertTask(path, {.projectId = ab});
    InsertTask(path, {.projectId = ab});

    // The rename sheet takes its name from the entry text, not the stored name. "A (b) (2)" is cut
    // at its first " (", giving "A" and a counter of 31.
    Manage({
        ExpectEntries({"A (b) (2)", "Default Project (0)"}),
        ClickEntry(0),
        ClickRename(),
        OnSheet([](ScriptedNameSheet& sheet) {
            EXPECT_EQ(sheet.caption, "Enter a New Project Name");
            EXPECT_EQ(sheet.name, "A");
            EXPECT_EQ(sheet.counterText, "31 chars remaining");
        }),
        ClickCancel(),
        CloseManager(),
    });
    // Cancel leaves the stored name untouched.
    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "A (b)"}));
}

TEST_F(ProjectManagerTest, RenameStoresTheNameAndShowsThatProject)
{
    const qint64 work = InsertProject(path, "Work");
    InsertProject(path, "Home");
    const qint64 task = InsertTask(path, {.projectId = work, .task = "Report"});

    // Entry 2 is "Work". The new name is saved with its outer spaces dropped, and it keeps its
    // task count of 1.
    Manage({
        ClickEntry(2),
        ClickRename(),
        TypeName("  It's the office  "),
        ClickSave(),
        ExpectEntries({"Default Project (0)", "Home (0)", "It's the office (1)"}),
        CloseManager(),
    });

    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "It's the office", "Home"}));
    // The selector is rebuilt and sorted by name, with "All Projects" first. Index 3 points at the
    // renamed project, which becomes current, and its task is shown.
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectItems,
              (QStringList{"All Projects", "Default Project", "Home", "It's the office"}));
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectIndex, 3);
    EXPECT_EQ(state.CurrentProjectId, work);
    EXPECT_EQ(state.TaskRowIds, QList<qint64>{task});
    // Renaming changes no count, so the label is not made again.
    EXPECT_EQ(desktop.log.filter("remaining:").size(), 1);
    EXPECT_EQ(LogFrom("sheet runs"),
              (QStringList{"sheet runs", "entries set", "project selector filled", "task rows set", "sheet closed",
                           "manager closed", "main window activated"}));
}

// broughtToFront tells whether the box is expected to be raised; the blank-name box is the only
// one that is not.
struct RefusedRenameCase {
    const char* name;
    QString typed;
    QString box;
    bool broughtToFront;
};

TEST_F(ProjectManagerTest, RenameRefusesBlankDefaultAndTakenNamesAndKeepsTheSheetOpen)
{
    InsertProject(path, "Home");
    InsertProject(path, "Work");
    // Entry 2 is Work. A name is taken if it matches any project after trimming, in any letter
    // case, Work's own name included.
    const RefusedRenameCase cases[] = {
        {"blank", "", "Please enter a valid project name.\n", false},
        {"only spaces", "   ", "Please enter a valid project name.\n", false},
        {"default name", "DEFAULT PROJECT", "You cannot rename any project to 'Default Project'.\n", true},
        {"default name with spaces", "  default project  ", "You cannot rename any project to 'Default Project'.\n",
         true},
        {"another project's name", "home", "A project with this name already exists!\n", true},
        {"its own name in other letters", "WORK", "A project with this name already exists!\n", true},
        {"its own name with spaces", " Work ", "A project with this name already exists!\n", true},
    };
    for (const RefusedRenameCase& refused : cases) {
        SCOPED_TRACE(refused.name);
        desktop.messages.clear();
        Manage({
            ClickEntry(2),
            ClickRename(),
            TypeName(refused.typed),
            ClickSave(),
            OnSheet([](ScriptedNameSheet& sheet) { EXPECT_FALSE(sheet.closed); }),
            ClickCancel(),
            CloseManager(),
        });
        ASSERT_EQ(desktop.messages.size(), 1);
        EXPECT_EQ(desktop.messages[0],
                  (ShownMessage{"Error!", refused.box, MessageKind::Error, refused.broughtToFront}));
        EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "Home", "Work"}));
    }
}

TEST_F(ProjectManagerTest, TheDefaultProjectCannotBeRenamedOrDeleted)
{
    const qint64 work = InsertProject(path, "Work");

    // With nothing selected, Rename and Delete show nothing. With the default selected, each shows
    // an error and opens no sheet.
    Manage({
        // Nothing selected: nothing happens.
        ClickRename(),
        ClickDelete(),
        ClickEntry(0),
        ClickRename(),
        ClickDelete(),
        CloseManager(),
    });

    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{
                  {"Error!", "You cannot rename the Default Project.\n", MessageKind::Error, true},
                  {"Error!", "You cannot delete the Default Project.\n", MessageKind::Error, true},
              }));
    EXPECT_EQ(desktop.log.filter("sheet").size(), 0);
    // Ids are compared rather than names, so this also shows the default keeps id 1.
    EXPECT_EQ(FirstColumn(path, "SELECT id FROM projects ORDER BY id"), (QStringList{"1", QString::number(work)}));
}

TEST_F(ProjectManagerTest, DeleteAsksFirstAndThenTakesTheProjectWithItsTasks)
{
    const qint64 work = InsertProject(path, "Work");
    InsertTask(path, {.projectId = work});
    InsertTask(path, {.projectId = work});
    const qint64 kept = InsertTask(path, {.projectId = 1});
    state.CurrentProjectId = work;
    // Seeds the selector as if Work were showing, so the test can see it reset after the delete.
    desktop.mainWindow.projectSelector.projectItems = QStringList{"All Projects", "Default Project", "Work"};
    desktop.mainWindow.projectSelector.projectIndex = 2;

    // Answers are used in order: the first question gets No, which keeps everything, and the
    // second gets Yes.
    desktop.answers = {MessageAnswer::No, MessageAnswer::Yes};
    // Default Project sorts first, so entry 1 is Work both times.
    Manage({
        ClickEntry(1),
        ClickDelete(),
        ExpectEntries({"Default Project (1)", "Work (2)"}),
        ClickEntry(1),
        ClickDelete(),
        ExpectEntries({"Default Project (1)"}),
        ExpectEditButtons(false),
        CloseManager(),
    });

    const ShownMessage question{
        "Confirmation", "Do you want to delete this Project and all its Tasks?\n\rNOTE: This cannot be undone.\n",
        MessageKind::Question, true};
    EXPECT_EQ(desktop.messages, (QList<ShownMessage>{question, question}));
    EXPECT_EQ(ProjectNames(), QStringList{"Default Project"});
    // Only the default project's task survives; Work's two tasks go with it.
    EXPECT_EQ(TaskIds(), QStringList{QString::number(kept)});
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectItems, (QStringList{"All Projects", "Default Project"}));
    EXPECT_EQ(desktop.mainWindow.projectSelector.projectIndex, 0);
    EXPECT_EQ(state.CurrentProjectId, 0);
    EXPECT_EQ(state.TaskRowIds, QList<qint64>{kept});
    // After Yes, the list and selector are refilled and the label is recounted (48 − 1 = 47). The
    // buttons go off, focus returns to the list, and the task rows are reloaded.
    EXPECT_EQ(LogFrom("box: " + question.text),
              (QStringList{"box: " + question.text, "entries set", "project selector filled",
                           "remaining: You can create 47 more Projects", "edit buttons off", "list focused",
                           "task rows set", "manager closed", "main window activated"}));
}

TEST_F(ProjectManagerTest, TheLastEntryInTheListCannotBeDeleted)
{
    const qint64 work = InsertProject(path, "Work");
    InsertTask(path, {.projectId = work});

    // The search leaves one visible entry, so Delete is refused even though two projects exist.
    Manage({TypeSearch("work"), ClickEntry(0), ClickDelete(), CloseManager()});

    EXPECT_EQ(
        desktop.messages,
        (QList<ShownMessage>{{"Error!", "You cannot delete the last remaining project.\n", MessageKind::Error, true}}));
    EXPECT_EQ(ProjectNames(), (QStringList{"Default Project", "Work"}));
    EXPECT_EQ(TaskIds().size(), 1);
}

// The add is refused with SQLite's reason, and the sheet keeps the typed name.
TEST_F(ProjectManagerTest, WithoutADatabaseTheListIsEmptyAndNothingIsStored)
{
    // With the file gone, the store cannot open a database, so nothing can be read or written.
    ASSERT_TRUE(QFile::remove(path));

    Manage({
        ExpectEntries({}),
        OnManager([](ScriptedProjectManager& manager) {
            // With no projects read, the label counts from zero and shows all 48.
            EXPECT_EQ(manager.remainingText, "You can create 48 more Projects");
        }),
        ClickAdd(),
        TypeName("Garden"),
        ClickSave(),
        ClickCancel(),
        ExpectEntries({}),
        CloseManager(),
    });

    // The failed add did not create the database file.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(desktop.messages,
              (QList<ShownMessage>{{"Error!", "The Project could not be added.\nunable to open database file\n",
                                    MessageKind::Error, true}}));
    EXPECT_TRUE(desktop.mainWindow.projectSelector.projectItems.isEmpty())
        << "nothing was added, so nothing is shown anew";
}

} // namespace
