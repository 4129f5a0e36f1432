/*
 * Runs the whole program and drives the project manager and the move dialog as a person would.
 * Dialog scripts are consumed in the order the dialogs open, so a name sheet's script runs while
 * the manager's script waits in its button press. Each test fills the database first. It then
 * checks the dialogs' lists and labels, the main window's selector and rows, the messages the
 * platform recorded and the rows left in the database.
 */
#include "tests/app/ProgramFixture.h"

#include "tests/store/StoreFixtures.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The project manager and the move dialog, opened from the main window and
// used as a person would, with the real windows.
class ProjectWindowsTest : public ProgramWithTasksFixture {
protected:
    QStringList ProjectNames() const
    {
        // Ordered by id, so a renamed project keeps its place and a new one comes last.
        return FirstColumn(folders.DatabaseFile(), "SELECT name FROM projects ORDER BY id");
    }

    // Reads the manager's list as shown, each name followed by its task count in brackets.
    static QStringList Entries(QDialog* manager)
    {
        QStringList entries;
        auto* list = In<QListWidget>(manager, "ProjectList");
        for (int row = 0; row < list->count(); ++row)
            entries.append(list->item(row)->text());
        return entries;
    }
};

TEST_F(ProjectWindowsTest, ManageAddsAndRenamesProjectsAndTheMainWindowFollows)
{
    AddTask({.task = QStringLiteral("In default")});
    const qint64 work = AddProject(QStringLiteral("Work"));
    AddTask({.projectId = work, .task = QStringLiteral("Report")});
    // Mixes an apostrophe, double quotes and escaped non-ASCII characters, one beyond the 16-bit
    // range, to check the name reaches the database and the selector intact.
    const QString quirky = QStringLiteral(u"Bob's \"Q\" \u05E9\u05DC\u05D5\u05DD \U0001F600");
    QStringList entriesOnOpening;
    QString remainingOnOpening;
    bool editButtonsOnOpening = true;
    QString remainingAfterAdd;
    QStringList selectorAfterAdd;
    bool modal = false;
    bool editButtonsForWork = false;

    // Three scripts in order: the manager itself, the name sheet opened by Add, then the one
    // opened by Rename.
    platform.dialogScripts = {
        [&] {
            QDialog* manager = Dialog("ProjectManagerWindow");
            // Modal here means application-modal, with the main window's central widget and menu
            // bar both disabled.
            modal = manager->windowModality() == Qt::ApplicationModal && !platform.window->centralWidget()->isEnabled()
                && !platform.window->menuBar()->isEnabled();
            entriesOnOpening = Entries(manager);
            remainingOnOpening = In<QLabel>(manager, "RemainingProjectsLabel")->text();
            // No entry is selected on opening, so the rename button is off.
            editButtonsOnOpening = In<QPushButton>(manager, "RenameProjectButton")->isEnabled();
            Press(manager, "AddProjectButton");
            // The remaining count drops by one per project added, from 46 to 45.
            remainingAfterAdd = In<QLabel>(manager, "RemainingProjectsLabel")->text();
            // The main window's selector already lists the new project while the manager is still
            // open.
            selectorAfterAdd = Items(Find<QComboBox>("ProjectSelector"));
            ClickEntry(manager, QStringLiteral("Work (1)"));
            editButtonsForWork = In<QPushButton>(manager, "DeleteProjectButton")->isEnabled();
            Press(manager, "RenameProjectButton");
            Press(manager, "CloseButton");
        },
        [&] { SaveName(quirky); },
        [&] { SaveName(QStringLiteral("Office")); },
    };

    bool buttonFocusedAfter = false;
    RunProgram([&] {
        // The click gives the button the keyboard.
        Click("ManageProjectsButton");
        buttonFocusedAfter = QApplication::focusWidget() == Find<QWidget>("ManageProjectsButton");
    });

    // An empty queue shows that all three dialogs opened.
    EXPECT_TRUE(platform.dialogScripts.empty());
    EXPECT_TRUE(modal) << "the main window is disabled and takes no input meanwhile";
    EXPECT_TRUE(buttonFocusedAfter) << "the keyboard goes back where it was";
    EXPECT_EQ(entriesOnOpening, QStringList({"Default Project (1)", "Work (1)"}));
    EXPECT_EQ(remainingOnOpening, "You can create 46 more Projects");
    EXPECT_FALSE(editButtonsOnOpening);
    EXPECT_EQ(remainingAfterAdd, "You can create 45 more Projects");
    EXPECT_TRUE(selectorAfterAdd.contains(quirky));
    EXPECT_TRUE(editButtonsForWork);
    // Work keeps its id under the new name Office, so it stays before the added project.
    EXPECT_EQ(ProjectNames(), QStringList({"Default Project", "Office", quirky}));
    EXPECT_EQ(State().CurrentProjectId, work) << "the renamed project is shown";
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ProjectWindowsTest, DeletingAProjectTakesItsTasksAndTheSelectorReturnsToAllProjects)
{
    AddTask({.task = QStringLiteral("Stays")});
    const qint64 work = AddProject(QStringLiteral("Work"));
    AddTask({.projectId = work, .task = QStringLiteral("Goes 1")});
    AddTask({.projectId = work, .task = QStringLiteral("Goes 2")});
    QStringList entriesAfterNo;
    QStringList entriesAfterYes;
    QStringList rows;

    platform.dialogScripts = {[&] {
        QDialog* manager = Dialog("ProjectManagerWindow");
        ClickEntry(manager, QStringLiteral("Work (2)"));
        // Answers are used in order: No for the first Delete press, Yes for the second.
        platform.answers = {MessageAnswer::No, MessageAnswer::Yes};
        Press(manager, "DeleteProjectButton");
        entriesAfterNo = Entries(manager);
        ClickEntry(manager, QStringLiteral("Work (2)"));
        Press(manager, "DeleteProjectButton");
        entriesAfterYes = Entries(manager);
        Press(manager, "CloseButton");
    }};

    RunProgram([&] {
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Work"));
        // Ctrl+M opens the project manager while Work is picked.
        PressKeys(Qt::Key_M, Qt::ControlModifier);
        rows = Rows();
    });

    EXPECT_EQ(entriesAfterNo, QStringList({"Default Project (1)", "Work (2)"}));
    EXPECT_EQ(entriesAfterYes, QStringList({"Default Project (1)"}));
    // Only the default project's task remains listed, and project id 0 is current.
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(State().CurrentProjectId, 0);
    EXPECT_EQ(ProjectNames(), QStringList({"Default Project"}));
    // Two messages, one question for each Delete press.
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].text,
              "Do you want to delete this Project and all its Tasks?\n\rNOTE: This cannot be undone.\n");
}

TEST_F(ProjectWindowsTest, MoveStaysOpenReportsEachMoveAndShowsTheDestination)
{
    const qint64 work = AddProject(QStringLiteral("Work"));
    const qint64 id = AddTask({.task = QStringLiteral("Wanders")});
    QStringList offered;
    QString rowAfterFirstMove;
    QString shownProject;

    platform.dialogScripts = {[&] {
        QDialog* dialog = Dialog("MoveTaskDialog");
        auto* selector = In<QComboBox>(dialog, "MoveProjectSelector");
        offered = Items(selector);
        // Work is chosen by index alone; nothing moves until MoveButton is pressed.
        selector->setCurrentIndex(selector->findText(QStringLiteral("Work")));
        Press(dialog, "MoveButton");
        // The main list is read between the two moves, while the dialog stays open.
        rowAfterFirstMove = Rows().value(0);
        // A second move to the same project still reports, so two identical messages are recorded.
        Press(dialog, "MoveButton");
        Press(dialog, "CloseButton");
    }};

    RunProgram([&] {
        // Ctrl+Shift+M opens the move dialog for the only task.
        PressKeys(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        shownProject = Find<QComboBox>("ProjectSelector")->currentText();
    });

    EXPECT_EQ(offered, QStringList({"Default Project", "Work"}));
    EXPECT_EQ(Stored(id, "project_id"), QString::number(work));
    EXPECT_EQ(rowAfterFirstMove, QStringLiteral(u"\U0001F53A Wanders"));
    EXPECT_EQ(shownProject, "Work");
    EXPECT_EQ(State().CurrentProjectId, work);
    ASSERT_EQ(platform.messages.size(), 2);
    for (const ShownMessage& message : platform.messages) {
        EXPECT_EQ(message.title, "Task Moved!");
        EXPECT_EQ(message.text, "The Task was moved to the selected Project!\n");
    }
}

TEST_F(ProjectWindowsTest, MovingWithoutATaskOnlyAsksForOne)
{
    // With no task selected the button only shows a message; no dialog script is queued.
    RunProgram([&] { Click("MoveTaskButton"); });

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "No Task Selected!");
    EXPECT_EQ(platform.messages[0].text, "Please select a Task to move.\n");
}

} // namespace
