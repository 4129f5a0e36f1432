/*
 * Drives the running program's window by menus, keys and clicks to test undo and redo. The long
 * case issues seeded random writing commands, then chooses Undo until it disables and Redo until
 * it disables, and compares text dumps of the database's tasks and projects at each stage. The
 * short cases check the Edit menu's captions and the reselection after an undo, the refusal of an
 * undo over another program's write, and that a focused text field keeps Ctrl+Z for itself. Each
 * helper that acts lets the event loop settle, so the next step sees the last one's effects.
 */
#include "tests/app/ProgramFixture.h"

#include "projects/ProjectStore.h"
#include "store/TaskStore.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <random>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class UndoRedoWindowTest : public ProgramWithTasksFixture {
protected:
    QAction* MenuItem(Command command) const
    {
        // Menu actions carry the object name MenuCommand followed by the command's integer value;
        // the expectation prints that number when no action matches.
        auto* item = platform.window->findChild<QAction*>(QStringLiteral("MenuCommand%1").arg(int(command)));
        EXPECT_NE(item, nullptr) << int(command);
        return item;
    }

    // Chooses a menu item as a person does; a disabled one does nothing.
    void Choose(Command command) const
    {
        MenuItem(command)->trigger();
        // Settling after the trigger lets queued work finish before the caller checks enabled
        // states or dumps the file.
        Settle();
    }

    // How many times the item could be chosen before it was disabled.
    int ChooseUntilDisabled(Command command) const
    {
        int chosen = 0;
        // The cap of 2000 ends the loop should the item never disable; the random run issues at
        // most 200 commands, so a passing run stops well below it. The count returned is what undo
        // and redo are compared by.
        while (MenuItem(command)->isEnabled() && chosen < 2000) {
            Choose(command);
            ++chosen;
        }
        return chosen;
    }

    // A change made through the project store, as the project windows make them.
    template <typename Change> void ChangeProjects(Change&& change) const
    {
        // Each change opens its own store on the same database file the running window uses. A
        // failing ASSERT returns only from this void helper, as gtest's fatal assertions do, but
        // still fails the test.
        Result<TaskStore> store = OpenTaskStore(folders.DatabaseFile());
        ASSERT_TRUE(store);
        ASSERT_TRUE(change(*store));
    }

    QStringList Dump() const { return DumpTasksAndProjects(folders.DatabaseFile()); }
};

// Every command that writes, in a seeded random order, with the person
// selecting rows in between: undoing them all gives back the file's tasks
// and projects exactly, and redoing them all gives the end again.
TEST_F(UndoRedoWindowTest, UndoingSeededRandomCommandsGivesBackTheStartAndRedoingThemGivesTheEnd)
{
    AddProject(QStringLiteral("Work"));
    AddTask({.task = QStringLiteral("Milk")});
    // This projectId and the later cases take "Work" to be project 2, with the default project as
    // 1.
    AddTask({.projectId = 2, .task = QStringLiteral("Report"), .status = QStringLiteral("Done")});
    const QString attachment = folders.DataFolder() + QStringLiteral("/scan.pdf");
    // The length is passed explicitly so the embedded zero byte does not cut the data short.
    WriteFileBytes(attachment, QByteArray("%PDF-1.4 \x00\xff scan", 18));
    // Dumped before the program starts, so undoing everything must return to exactly this.
    const QStringList start = Dump();
    QStringList end;
    QStringList afterUndo;
    QStringList afterRedo;
    int undone = 0;
    int redone = 0;

    RunProgram([&] {
        // The fixed seed makes every run issue the same command sequence. pick(n) yields 0 to n-1
        // by modulo, so pick(13) chooses one of the 13 cases below.
        std::mt19937 random(20261213);
        const auto pick = [&](int below) { return int(random() % unsigned(below)); };
        for (int command = 0; command < 200; ++command) {
            // Half the time a random row is selected first; the rows > 0 check keeps pick from
            // taking a modulo by zero.
            if (const int rows = platform.window->TaskList().RowCount(); rows > 0 && pick(2) == 0)
                SelectRow(pick(rows));
            // Read after the possible selection; cases that need a task do nothing without one, so
            // not every iteration writes.
            const bool selected = State().SelectedTaskId > 0;
            switch (pick(13)) {
            case 0:
                PressKeys(Qt::Key_N, Qt::ControlModifier);
                break;
            case 1:
                if (selected)
                    PressKeys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case 2:
                if (selected && platform.window->TaskList().RowCount() > 0) {
                    // The Yes is queued before Ctrl+D so the delete's confirmation finds its
                    // answer.
                    platform.answers.push_back(MessageAnswer::Yes);
                    PressKeys(Qt::Key_D, Qt::ControlModifier);
                }
                break;
            case 3:
                PressKeys(Qt::Key_K, Qt::ControlModifier);
                break;
            case 4:
                PressKeys(Qt::Key_L, Qt::ControlModifier);
                break;
            case 5:
                PressKeys(Qt::Key_U, Qt::ControlModifier);
                break;
            case 6:
                if (selected) {
                    auto* title = Find<QLineEdit>("TaskTitleField");
                    title->selectAll();
                    // The iteration number makes each edited title differ from the stored one
                    // before Ctrl+S saves it.
                    title->insert(QStringLiteral("Edited %1").arg(command));
                    PressKeys(Qt::Key_S, Qt::ControlModifier);
                }
                break;
            case 7:
                if (selected && Find<QPushButton>("AttachButton")->isEnabled()) {
                    // The path is queued as the file dialog's answer before the click opens it.
                    platform.fileAnswers.push_back(attachment);
                    Click("AttachButton");
                }
                break;
            case 8:
                if (Find<QPushButton>("DetachButton")->isEnabled())
                    Click("DetachButton");
                break;
            case 9:
                if (selected) {
                    const qint64 taskId = State().SelectedTaskId;
                    // Moves the selected task to project 1 or 2 through the store.
                    const qint64 project = 1 + pick(2);
                    ChangeProjects([&](TaskStore& store) { return AssignTaskToProject(store, taskId, project); });
                }
                break;
            case 10:
                ChangeProjects([&](TaskStore& store) {
                    // The tandrel:: qualifier picks the store function over the fixture's own
                    // AddProject; the iteration number makes every rename change the stored name.
                    return pick(2) == 0 ? tandrel::AddProject(store, QStringLiteral("Project %1").arg(command))
                                        : RenameProject(store, 2, QStringLiteral("Work %1").arg(command));
                });
                break;
            case 11:
                if (pick(4) == 0) {
                    ChangeProjects([&](TaskStore& store) {
                        // Deletes the newest project above the first two; with none, MAX gives
                        // NULL and 0 is passed.
                        return DeleteProjectWithTasks(
                            store, store.QueryInteger("SELECT MAX(id) FROM projects WHERE id > 2").ValueOr(0));
                    });
                }
                break;
            case 12:
                if (pick(8) == 0 && MenuItem(Command::DeleteAllTasks)->isEnabled()) {
                    platform.answers.push_back(MessageAnswer::Yes);
                    Choose(Command::DeleteAllTasks);
                }
                break;
            }
        }
        end = Dump();
        undone = ChooseUntilDisabled(Command::Undo);
        afterUndo = Dump();
        redone = ChooseUntilDisabled(Command::Redo);
        afterRedo = Dump();
    });

    ASSERT_NE(start, end);
    EXPECT_GT(undone, 50);
    EXPECT_EQ(redone, undone);
    EXPECT_EQ(afterUndo, start);
    EXPECT_EQ(afterRedo, end);
    // A refused undo anywhere in the run would show this title.
    for (const ShownMessage& message : platform.messages)
        EXPECT_NE(message.title, "Undo Not Possible") << message.text.toStdString();
}

TEST_F(UndoRedoWindowTest, TheEditMenuNamesTheChangeAndAfterAnUndoTheTaskIsSelected)
{
    AddProject(QStringLiteral("Home"));
    const qint64 id = AddTask({.task = QStringLiteral("Milk")});
    QString undoCaption;
    QString redoCaption;
    QString shownProject;
    QString selectedTitle;

    // Runs when the move dialog opens: chooses Home, moves the task, and closes the dialog.
    platform.dialogScripts = {[&] {
        QDialog* dialog = Dialog("MoveTaskDialog");
        auto* selector = In<QComboBox>(dialog, "MoveProjectSelector");
        selector->setCurrentIndex(selector->findText(QStringLiteral("Home")));
        Press(dialog, "MoveButton");
        Press(dialog, "CloseButton");
    }};
    RunProgram([&] {
        // Shows the default project so Milk is row 0.
        Pick(Find<QComboBox>("ProjectSelector"), QStringLiteral("Default Project"));
        SelectRow(0);
        PressKeys(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
        undoCaption = MenuItem(Command::Undo)->text();
        // Focus on the task list lets Ctrl+Z reach the window's undo rather than a text field's
        // own.
        Find<QListView>("TaskList")->setFocus();
        PressKeys(Qt::Key_Z, Qt::ControlModifier);
        redoCaption = MenuItem(Command::Redo)->text();
        shownProject = Find<QComboBox>("ProjectSelector")->currentText();
        selectedTitle = Title();
    });

    EXPECT_EQ(undoCaption, "&Undo Move to “Home”");
    EXPECT_EQ(redoCaption, "&Redo Move to “Home”");
    EXPECT_EQ(Stored(id, "project_id"), "1");
    // The undo moves the view back to the project the task returned to and selects the task again.
    EXPECT_EQ(shownProject, "Default Project");
    EXPECT_EQ(selectedTitle, "Milk");
}

// The sqlite3 shell or another program changed the task after the pin: the
// undo would overwrite that, so it is refused, named, and nothing moves.
TEST_F(UndoRedoWindowTest, AnUndoOverAnotherProgramsChangeIsRefusedWithTheTaskNamed)
{
    const qint64 id = AddTask({.task = QStringLiteral("Milk")});
    RunProgram([&] {
        SelectRow(0);
        PressKeys(Qt::Key_U, Qt::ControlModifier);
        // A write from outside the program, made after the pin.
        RunStatement(folders.DatabaseFile(), "UPDATE tasks SET task='Oat milk'");
        Choose(Command::Undo);
    });
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Undo Not Possible");
    EXPECT_EQ(platform.messages[0].text,
              "“Pin Task” cannot be undone: the task “Oat milk” was changed by another program since.\n");
    // The pin stays and the outside title is kept: the refused undo changed nothing.
    EXPECT_EQ(Stored(id, "pinned"), "1");
    EXPECT_EQ(Stored(id, "task"), "Oat milk");
}

// The title field keeps Ctrl+Z for its own text; the change stays.
TEST_F(UndoRedoWindowTest, ATextFieldWithTheKeyboardUndoesItsOwnTyping)
{
    const qint64 id = AddTask({.task = QStringLiteral("Milk")});
    QString title;
    RunProgram([&] {
        SelectRow(0);
        // The pin puts a step on the window's undo, so a Ctrl+Z that reached the window would
        // clear it.
        PressKeys(Qt::Key_U, Qt::ControlModifier);
        auto* field = Find<QLineEdit>("TaskTitleField");
        field->setFocus();
        QTest::keyClick(field, Qt::Key_X);
        PressKeys(Qt::Key_Z, Qt::ControlModifier);
        title = field->text();
    });
    EXPECT_EQ(title, "Milk");
    // Still pinned: only the field's own undo ran.
    EXPECT_EQ(Stored(id, "pinned"), "1");
}

} // namespace
