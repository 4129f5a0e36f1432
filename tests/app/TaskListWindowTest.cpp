/*
 * Drives the running program's task list window: each test seeds tasks, projects or settings
 * before start, runs the program with a lambda that acts on widgets found by object name, copies
 * what it sees into locals, and asserts on them after RunProgram returns. The platform fake
 * records badges, alerts, messages, sounds and opened URLs, and answers alerts from a queued list.
 * Settle is called after actions whose effect arrives later, so reads see the refreshed list. The
 * tests cover list order, empty-list guards, project and filter narrowing, background list reads
 * and keyboard focus around the about box.
 */
#include "tests/app/ProgramFixture.h"

#include "state/Settings.h"
#include "store/TaskStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Adds object-name lookups for the three controls the tests pick from or type into; everything
// else comes from ProgramWithTasksFixture.
class TaskListWindowTest : public ProgramWithTasksFixture {
protected:
    QComboBox* ProjectSelector() const { return Find<QComboBox>("ProjectSelector"); }
    QComboBox* FilterValueSelector() const { return Find<QComboBox>("FilterValueSelector"); }
    QLineEdit* SearchField() const { return Find<QLineEdit>("SearchField"); }

    // Chooses a filter segment by its visible caption, whether "FilterSegments" is a QTabBar or a
    // container of buttons, so the tests hold for either layout. A caption that matches nothing
    // changes nothing; with duplicate tab captions the last match wins.
    void ChooseFilterSegment(const QString& caption) const
    {
        auto* segments = Find<QWidget>("FilterSegments");
        if (auto* bar = qobject_cast<QTabBar*>(segments)) {
            for (int index = 0; index < bar->count(); ++index) {
                if (bar->tabText(index) == caption)
                    bar->setCurrentIndex(index);
            }
        } else {
            for (auto* button : segments->findChildren<QAbstractButton*>()) {
                if (button->text() == caption)
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        // Waits here so the filter value selector has been refilled for the new segment before the
        // caller reads its items.
        Settle();
    }
};

TEST_F(TaskListWindowTest, StartUpListsTheTasksAndLoadsTheFirstOne)
{
    // Tasks of different priority and status, added so the expected order differs from insertion
    // order.
    AddTask({.task = QStringLiteral("Water plants"), .priority = QStringLiteral("Low")});
    AddTask({.task = QStringLiteral("Pay rent"), .priority = QStringLiteral("Critical")});
    AddTask({.task = QStringLiteral("Old chore"), .status = QStringLiteral("Completed")});
    QStringList rows;
    QString title;
    QString count;
    QString badge;
    bool deleteEnabled = false;
    bool hintShown = true;
    bool exportEnabled = false;

    // The lambda runs while the program is up; values are only copied out here and checked after
    // it ends.
    RunProgram([&] {
        rows = Rows();
        title = Title();
        count = Find<QLabel>("TaskCountLabel")->text();
        badge = Find<QLabel>("BadgeLabel")->text();
        deleteEnabled = Find<QWidget>("DeleteTaskButton")->isEnabled();
        hintShown = Find<QWidget>("EmptyListHint")->isVisible();
        exportEnabled = Find<QAction>("MenuCommand203")->isEnabled();
    });

    // Each row is a marker followed by the title; the Critical task sorts above the Low one and
    // the Completed task comes last, and the first row is the one loaded into the editor.
    EXPECT_EQ(rows,
              QStringList({QStringLiteral("\u203C\uFE0F Pay rent"), QStringLiteral("\U0001F539 Water plants"),
                           QStringLiteral("\u2713\uFE0F Old chore")}));
    EXPECT_EQ(title, "Pay rent");
    EXPECT_EQ(count, "3 Tasks found");
    // Three tasks, one Completed, so the open count is 2, both in the label and in the last badge
    // sent to the platform.
    EXPECT_EQ(badge, "2") << "by default the badge counts the open tasks";
    ASSERT_FALSE(platform.badges.isEmpty());
    EXPECT_EQ(platform.badges.last().count, 2);
    EXPECT_TRUE(deleteEnabled);
    EXPECT_FALSE(hintShown);
    EXPECT_TRUE(exportEnabled);
}

TEST_F(TaskListWindowTest, AnEmptyListHidesTheEditorAndGuardsTheCommandsThatNeedTasks)
{
    // Written before start; with this setting the badge on an empty list is expected to read
    // "0.0%" rather than the open-task count seen by default.
    QSettings(folders.SettingsFile(), QSettings::IniFormat).setValue(QStringLiteral("DockTasks"), 1);
    bool editorShown = true;
    bool hintShown = false;
    bool deleteEnabled = true;
    QList<bool> taskItems;
    QList<bool> otherItems;
    QString count;
    QString badge;

    RunProgram([&] {
        editorShown = Find<QWidget>("TaskTitleField")->isVisible();
        hintShown = Find<QWidget>("EmptyListHint")->isVisible() && Find<QWidget>("UserGuideButton")->isVisible();
        deleteEnabled = Find<QWidget>("DeleteTaskButton")->isEnabled();
        // With no tasks these six actions must be disabled while the three read below stay
        // enabled.
        for (const char* item : {"MenuCommand203", "MenuCommand204", "MenuCommand205", "MenuCommand206",
                                 "MenuCommand208", "MenuCommand209"})
            taskItems.append(Find<QAction>(item)->isEnabled());
        for (const char* item : {"MenuCommand202", "MenuCommand207", "MenuCommand210"})
            otherItems.append(Find<QAction>(item)->isEnabled());
        // Each shortcut is pressed to show it is ignored on an empty list: no message appears and
        // Ctrl+S plays no save sound.
        PressKeys(Qt::Key_D, Qt::ControlModifier);
        PressKeys(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        PressKeys(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        PressKeys(Qt::Key_S, Qt::ControlModifier);
        count = Find<QLabel>("TaskCountLabel")->text();
        badge = Find<QLabel>("BadgeLabel")->text();
    });

    EXPECT_FALSE(editorShown);
    EXPECT_TRUE(hintShown);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_EQ(taskItems, QList<bool>(6, false));
    EXPECT_EQ(otherItems, QList<bool>(3, true));
    EXPECT_EQ(count, "0 Tasks found");
    EXPECT_EQ(badge, "0.0%");
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.sounds.isEmpty()) << "nothing is saved without a selected task";
}

TEST_F(TaskListWindowTest, ChoosingAProjectNarrowsTheListAndCtrlOCyclesBackToAllProjects)
{
    // The expected selector order puts "home" before "Work", which plain character order would
    // reverse, after the fixed "All Projects" and "Default Project" entries.
    const qint64 work = AddProject(QStringLiteral("Work"));
    const qint64 home = AddProject(QStringLiteral("home"));
    AddTask({.projectId = work, .task = QStringLiteral("Report")});
    AddTask({.projectId = work, .task = QStringLiteral("Budget")});
    AddTask({.projectId = home, .task = QStringLiteral("Dishes")});
    AddTask({.task = QStringLiteral("Inbox")});
    QStringList projects;
    QStringList workRows;
    QString loadedAfterPick;
    QStringList cycle;

    RunProgram([&] {
        projects = Items(ProjectSelector());
        Pick(ProjectSelector(), QStringLiteral("Work"));
        workRows = Rows();
        loadedAfterPick = Title();
        // Three Ctrl+O presses from Work give All Projects, then Default Project, then home: the
        // selector wraps from its last entry to the first. Inbox, added with no project id, shows
        // under Default Project.
        for (int press = 0; press < 3; ++press) {
            PressKeys(Qt::Key_O, Qt::ControlModifier);
            cycle.append(ProjectSelector()->currentText() + QLatin1Char(':') + Rows().join(','));
        }
    });

    EXPECT_EQ(projects, QStringList({"All Projects", "Default Project", "home", "Work"}));
    // Within a project, rows of equal priority sort by title, so Budget comes first and is the
    // task loaded after the pick.
    EXPECT_EQ(workRows, QStringList({QStringLiteral("\U0001F53A Budget"), QStringLiteral("\U0001F53A Report")}));
    EXPECT_EQ(loadedAfterPick, "Budget");
    EXPECT_EQ(
        cycle,
        QStringList({QStringLiteral("All Projects:\U0001F53A Budget,\U0001F53A Dishes,\U0001F53A Inbox,"
                                    "\U0001F53A Report"),
                     QStringLiteral("Default Project:\U0001F53A Inbox"), QStringLiteral("home:\U0001F53A Dishes")}));
}

TEST_F(TaskListWindowTest, AFilterValueLastsOneRefreshAndReplacesTheSearch)
{
    AddTask({.task = QStringLiteral("Alpha abc"), .priority = QStringLiteral("High")});
    AddTask({.task = QStringLiteral("Beta abc"), .priority = QStringLiteral("Low")});
    AddTask({.task = QStringLiteral("Gamma"), .priority = QStringLiteral("High")});
    AddTask({.task = QStringLiteral("Delta"), .priority = QStringLiteral("Critical")});
    QStringList values;
    QStringList searched;
    QStringList filtered;
    QStringList afterSave;
    QString selectorAfterSave;
    QStringList cleared;

    RunProgram([&] {
        // "abc" narrows the list to the two titles that contain it before any filter is chosen.
        QTest::keyClicks(SearchField(), QStringLiteral("abc"));
        Settle();
        searched = Rows();
        // Picking a filter value replaces the search: the High list includes Gamma, which does not
        // contain "abc".
        ChooseFilterSegment(QStringLiteral("Priority"));
        values = Items(FilterValueSelector());
        Pick(FilterValueSelector(), QStringLiteral("High"));
        filtered = Rows();
        // Ctrl+Shift+Down selects the last row so the save has a task to store. After the save the
        // list holds all four tasks again while the selector still reads High.
        PressKeys(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        ClickSave();
        afterSave = Rows();
        selectorAfterSave = FilterValueSelector()->currentText();
        // Typing a character and then deleting all the text refreshes back to the full list of
        // four.
        QTest::keyClicks(SearchField(), QStringLiteral("x"));
        SearchField()->selectAll();
        QTest::keyClick(SearchField(), Qt::Key_Backspace);
        Settle();
        cleared = Rows();
    });

    EXPECT_EQ(searched, QStringList({QStringLiteral("\u2757\uFE0F Alpha abc"), QStringLiteral("\U0001F539 Beta abc")}));
    EXPECT_EQ(values, QStringList({"All", "Critical", "High", "Low"})) << "the priorities in use, in character order";
    EXPECT_EQ(filtered, QStringList({QStringLiteral("\u2757\uFE0F Alpha abc"), QStringLiteral("\u2757\uFE0F Gamma")}))
        << "the search text no longer applies";
    EXPECT_EQ(afterSave.size(), 4) << "a save shows every task again";
    EXPECT_EQ(selectorAfterSave, "High");
    EXPECT_EQ(cleared.size(), 4);
}

TEST_F(TaskListWindowTest, TagValuesMergeLetterCaseAndTheAttachmentsToggleNarrowsTheList)
{
    // "Home" is met first whichever way the database walks the rows: by id or by tags text.
    AddTask({.task = QStringLiteral("One"), .tags = QStringLiteral("Home")});
    // "home, Work" is split into two tags; "home" merges with "Home" under the first spelling met,
    // so the values are All, Home, Work.
    AddTask({.task = QStringLiteral("Two"), .tags = QStringLiteral("home, Work")});
    // Only this task has an attachment; its row gains a marker after the title, and the toggle
    // keeps just this row until it is clicked again.
    AddTask({.task = QStringLiteral("Three"),
             .attachmentBlob = QStringLiteral("aGVsbG8="),
             .attachmentFilename = QStringLiteral("hello.txt"),
             .tags = QStringLiteral("home")});
    QStringList tagValues;
    QStringList tagged;
    QStringList attachmentsOnly;
    QStringList allAgain;

    RunProgram([&] {
        ChooseFilterSegment(QStringLiteral("Tag"));
        tagValues = Items(FilterValueSelector());
        Pick(FilterValueSelector(), QStringLiteral("Work"));
        tagged = Rows();
        QTest::mouseClick(Find<QAbstractButton>("AttachmentsOnlyToggle"), Qt::LeftButton);
        Settle();
        attachmentsOnly = Rows();
        QTest::mouseClick(Find<QAbstractButton>("AttachmentsOnlyToggle"), Qt::LeftButton);
        Settle();
        allAgain = Rows();
    });

    EXPECT_EQ(tagValues, QStringList({"All", "Home", "Work"}));
    EXPECT_EQ(tagged, QStringList({QStringLiteral("\U0001F53A Two")}));
    EXPECT_EQ(attachmentsOnly, QStringList({QStringLiteral("\U0001F53A Three \U0001F4CE")}));
    EXPECT_EQ(allAgain.size(), 3);
}

TEST_F(TaskListWindowTest, FirstAndLastRowShortcutsLoadTheirTask)
{
    // Five tasks with equal default priority list as A1 to A5. Ctrl+Shift+Down selects zero-based
    // row 4 and loads A5; Ctrl+Shift+Up loads A1.
    for (const char* title : {"A1", "A2", "A3", "A4", "A5"})
        AddTask({.task = QString::fromLatin1(title)});
    QStringList loaded;

    RunProgram([&] {
        PressKeys(Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        loaded.append(Title());
        loaded.append(QString::number(Find<QListView>("TaskList")->currentIndex().row()));
        PressKeys(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        loaded.append(Title());
    });

    EXPECT_EQ(loaded, QStringList({"A5", "4", "A1"}));
}

TEST_F(TaskListWindowTest, ATaskWhoseProjectIsGoneSwitchesTheSelectorToAllProjects)
{
    const qint64 errands = AddProject(QStringLiteral("Errands"));
    const qint64 id = AddTask({.projectId = errands, .task = QStringLiteral("Post office")});
    QString before;
    QString after;

    RunProgram([&] {
        Pick(ProjectSelector(), QStringLiteral("Errands"));
        before = ProjectSelector()->currentText();
        // A second store connection changes the task's project id to 77 while the window still
        // shows Errands; the next load of that task switches the selector to All Projects and sets
        // CurrentProjectId to 0.
        auto store = OpenTaskStore(folders.DatabaseFile());
        ASSERT_TRUE(store->Execute("UPDATE tasks SET project_id=? WHERE id=?", qint64(77), id));
        PressKeys(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        after = ProjectSelector()->currentText();
    });

    EXPECT_EQ(before, "Errands");
    EXPECT_EQ(after, "All Projects");
    EXPECT_EQ(State().CurrentProjectId, 0);
}

TEST_F(TaskListWindowTest, AboutBoxOffersTheMakersOtherApps)
{
    // Answers are used in order: the first about box gets 1, "See My Other Apps", which opens the
    // URL; the second gets 2, "Ok", which opens nothing, so one URL is recorded.
    platform.alertAnswers = {1, 2};

    RunProgram([&] {
        Find<QAction>("MenuCommand1")->trigger();
        Find<QAction>("MenuCommand1")->trigger();
    });

    ASSERT_EQ(platform.alerts.size(), 2);
    EXPECT_EQ(platform.alerts[0].title, "Tandrel 1.02\n(Intel)");
    EXPECT_TRUE(platform.alerts[0].message.startsWith("A lightweight Task management app\nmade with great angst\n\r"));
    EXPECT_TRUE(platform.alerts[0].message.endsWith("\n\rLicence: GPL-3.0-or-later"));
    EXPECT_EQ(platform.alerts[0].icon, AlertIcon::Note);
    EXPECT_EQ(platform.alerts[0].defaultButton, 2);
    EXPECT_EQ(platform.alerts[0].button1, "See My Other Apps");
    EXPECT_EQ(platform.alerts[0].button2, "Ok");
    EXPECT_EQ(platform.openedUrls, QStringList({"https://www.kelvo.com/apps/"})) << "only the first answer opens it";
}

// Parameterised by the object name of the control that has focus before the about box opens.
class AboutBoxFocusTest : public TaskListWindowTest, public ::testing::WithParamInterface<const char*> { };

// Text typed after the about box lands where it was being typed before.
TEST_P(AboutBoxFocusTest, GivesTheKeyboardBackToTheControlThatHadIt)
{
    AddTask({.task = QStringLiteral("Call")});
    // A single "Ok" answer, so the box closes without opening anything.
    platform.alertAnswers = {2};
    QWidget* control = nullptr;
    QWidget* focusAfter = nullptr;

    RunProgram([&] {
        control = Find<QWidget>(GetParam());
        // The window has to be active before focus can land on a control, and focus arrives
        // through events, hence the two waits.
        platform.window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(platform.window));
        control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return control->hasFocus(); }));
        Find<QAction>("MenuCommand1")->trigger();
        Settle();
        focusAfter = QApplication::focusWidget();
    });

    EXPECT_EQ(platform.alerts.size(), 1);
    EXPECT_NE(control, nullptr);
    EXPECT_EQ(focusAfter, control);
}

INSTANTIATE_TEST_SUITE_P(FocusPlaces, AboutBoxFocusTest,
                         ::testing::Values("TaskTitleField", "DetailsEditor", "SearchField", "TaskList"));

// Typing asks for the searched list in the background; a command that fills
// the list before that list arrives keeps its own.
TEST_F(TaskListWindowTest, ASearchOvertakenByAnotherFillIsNeverShown)
{
    AddTask({.task = QStringLiteral("Alpha abc")});
    AddTask({.task = QStringLiteral("Beta")});
    QString typed;
    QStringList searched;
    QStringList shown;

    RunProgram([&] {
        // "abc" is settled and shown, then "x" starts a fresh background search. Ctrl+O fills the
        // list for Default Project before that result arrives, and the "abcx" result, which would
        // match no task, must be dropped.
        QTest::keyClicks(SearchField(), QStringLiteral("abc"));
        Settle();
        searched = Rows();
        QTest::keyClicks(SearchField(), QStringLiteral("x"));
        typed = SearchField()->text();
        PressKeys(Qt::Key_O, Qt::ControlModifier);
        Settle();
        shown = Rows();
    });

    EXPECT_EQ(searched, QStringList({QStringLiteral("\U0001F53A Alpha abc")}));
    EXPECT_EQ(typed, "abcx") << "the field took the character at once";
    EXPECT_EQ(shown, QStringList({QStringLiteral("\U0001F53A Alpha abc"), QStringLiteral("\U0001F53A Beta")}))
        << "the next project's list, not the search for abcx";
}

// A command's list is read off the window's thread, as a typed search's is:
// the command returns at once, the window shows the rows it had until the
// new ones arrive, and the task the command made is the one in the editor.
TEST_F(TaskListWindowTest, ACommandsListIsReadInTheBackgroundAndShownWhenItArrives)
{
    AddTask({.task = QStringLiteral("Existing")});
    bool readingAfterCommand = false;
    QStringList rowsAfterCommand;
    QStringList rowsArrived;
    QString editedTitle;

    RunProgram([&] {
        // The key goes straight to the window. Right after it the read is still pending and the
        // old single row is shown; after Settle the new task, id 2, is listed, selected and
        // loaded.
        QTest::keyClick(platform.window.data(), Qt::Key_N, Qt::ControlModifier);
        readingAfterCommand = application.TaskListReadPending();
        rowsAfterCommand = Rows();
        Settle();
        rowsArrived = Rows();
        editedTitle = Find<QLineEdit>("TaskTitleField")->text();
    });

    EXPECT_TRUE(readingAfterCommand);
    EXPECT_EQ(rowsAfterCommand.size(), 1) << "the list before the command, until the new one arrives";
    EXPECT_EQ(rowsArrived.size(), 2);
    EXPECT_EQ(State().SelectedTaskId, 2);
    EXPECT_EQ(editedTitle, Stored(2, "task"));
}

TEST_F(TaskListWindowTest, CtrlFPutsTheKeyboardInTheSearchField)
{
    AddTask({});
    bool searchFocused = false;

    RunProgram([&] {
        // Activated first so the shortcut can move keyboard focus inside this window.
        platform.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(platform.window));
        PressKeys(Qt::Key_F, Qt::ControlModifier);
        searchFocused = SearchField()->hasFocus();
    });

    EXPECT_TRUE(searchFocused);
}

} // namespace
