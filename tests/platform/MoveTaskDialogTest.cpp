/*
 * Tests the modal "Move Task" dialog: its fixed size and controls, the program-side setters that
 * change what it shows without reporting anything, and the person's actions, each reported through
 * MoveTaskEvents while the dialog stays open. The fixture builds the dialog over a main window. A
 * MoveEventLog records every callback, and a PersonAtTheDialog stands in for the modal loop. Open
 * stores the scripted actions in that loop before Run, so they play inside Run once the dialog is
 * the active window. One test uses the real ExecModalLoop, acting from a zero-delay timer while
 * Run blocks. Another checks that the desktop platform parents the dialog to the main window it
 * created.
 */
#include "app/CommandTable.h"
#include "tests/platform/DescribedControls.h"
#include "tests/support/QtPrinting.h"
#include "tests/platform/DialogControls.h"
#include "tests/platform/PersonAtTheDialog.h"
#include "tests/platform/RecordingEvents.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ExecModalLoop.h"
#include "platform/desktop/MoveTaskDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::ExpectControls;
using tandrel::test::FindControl;
using tandrel::test::PersonAtTheDialog;

namespace {

// Records each callback by name, so a test can compare the whole sequence, or its absence, with
// one QStringList.
struct MoveEventLog : MoveTaskEvents {
    QStringList log;

    void MoveClicked() override { log << QStringLiteral("MoveClicked"); }
    void CloseClicked() override { log << QStringLiteral("CloseClicked"); }
};

// Three names, so index 2 is "Work" and one Down press from index 0 lands on index 1.
const QStringList SomeProjects = {QStringLiteral("Default Project"), QStringLiteral("Garden"), QStringLiteral("Work")};

QComboBox* SelectorOf(MoveTaskDialog& dialog)
{
    return FindControl<QComboBox>(dialog, "MoveProjectSelector");
}

class MoveTaskDialogTest : public ::testing::Test {
protected:
    // Shows the dialog through its modal loop, with what the person does there.
    void Open(std::function<void(QDialog&)> person = nullptr)
    {
        // This must be set before Run, because PersonAtTheDialog calls it from inside Run and
        // clears it with std::exchange, so each script plays once.
        loop.person = std::move(person);
        dialog.Run();
    }

    QComboBox* Selector() { return SelectorOf(dialog); }

    QMainWindow mainWindow;
    MoveEventLog events;
    PersonAtTheDialog loop;
    // Declared after mainWindow, events and loop so those exist before the dialog takes them, and
    // are destroyed after it.
    MoveTaskDialog dialog{&mainWindow, events, loop};
};

TEST_F(MoveTaskDialogTest, IsAFixedModalDialogOverTheMainWindowUntilTheProgramClosesIt)
{
    Open();

    EXPECT_EQ(dialog.windowTitle(), "Move Task");
    EXPECT_EQ(dialog.size(), QSize(300, 150));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the dialog cannot be resized";
    EXPECT_EQ(dialog.parentWidget(), &mainWindow);
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    ExpectControls(dialog,
                   {
                       {"MoveTaskCaption", "Select a Project to move this Task to", {20, 20, 260, 24}},
                       {"MoveProjectSelector", "", {20, 50, 260, 24}},
                       {"CloseButton", "Close", {100, 110, 90, 25}},
                       {"MoveButton", "Move", {200, 110, 80, 25}},
                   });
    // Close is the default button, so Return reports a close request; the PressingReturn case
    // relies on this.
    EXPECT_TRUE(FindControl<QPushButton>(dialog, "CloseButton")->isDefault());
    EXPECT_FALSE(FindControl<QPushButton>(dialog, "MoveButton")->isDefault());

    // Close is the program's way to end the dialog, and the empty log below shows it reports no
    // CloseClicked.
    dialog.Close();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(events.log, QStringList());
}

TEST_F(MoveTaskDialogTest, ProjectNamesReplaceTheOldWithNoneSelected)
{
    Open();
    dialog.SetProjectNames({QStringLiteral("Old")});
    // Index 0 would still be valid in the new list, so the test proves SetProjectNames drops the
    // selection rather than merely keeping an index in range.
    dialog.SelectProject(0);

    dialog.SetProjectNames(SomeProjects);

    EXPECT_EQ(dialog.SelectedProject(), -1);
    EXPECT_EQ(Selector()->currentText(), "");
    ASSERT_EQ(Selector()->count(), 3);
    for (int index = 0; index < SomeProjects.size(); ++index)
        EXPECT_EQ(Selector()->itemText(index), SomeProjects[index]);
}

TEST_F(MoveTaskDialogTest, ProgramSettersShowTheirValuesAndReportNothing)
{
    Open();
    dialog.SetProjectNames(SomeProjects);
    // Focus is moved away first, so the later check proves FocusProjectSelector moved it.
    FindControl(dialog, "MoveButton")->setFocus(Qt::OtherFocusReason);

    dialog.SelectProject(2);
    dialog.FocusProjectSelector();

    EXPECT_EQ(dialog.SelectedProject(), 2);
    EXPECT_EQ(Selector()->currentText(), "Work");
    // Waits, because the focus change may only land once events are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Selector()->hasFocus(); }));
    EXPECT_EQ(events.log, QStringList());
}

// One scripted action, the events it must report, and the selected index expected afterwards.
struct MoveAction {
    const char* name;
    std::function<void(MoveTaskDialog&)> act;
    QStringList reported;
    int selectedAfter;
};

class MoveActionTest : public MoveTaskDialogTest, public ::testing::WithParamInterface<MoveAction> { };

// Each thing a person does is reported once, as itself, and none of them
// ends the dialog: that is the program's to decide.
TEST_P(MoveActionTest, ReportsExactlyItsEventAndLeavesTheDialogOpen)
{
    // Set up while the dialog is hidden; selecting 0 means Down gives 1 and every other action
    // leaves 0.
    dialog.SetProjectNames(SomeProjects);
    dialog.SelectProject(0);
    dialog.FocusProjectSelector();

    // The loop hands over a QDialog&, so the action casts it back; it runs only after the dialog
    // is the active window.
    Open([](QDialog& shown) { GetParam().act(static_cast<MoveTaskDialog&>(shown)); });

    EXPECT_EQ(events.log, GetParam().reported);
    EXPECT_EQ(dialog.SelectedProject(), GetParam().selectedAfter);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
}

void Click(MoveTaskDialog& dialog, const char* button)
{
    QTest::mouseClick(FindControl<QPushButton>(dialog, button), Qt::LeftButton);
}

// The name function turns each case's name into its test name, e.g. MoveActionTest.ClickingMove.
INSTANTIATE_TEST_SUITE_P(
    PersonActions, MoveActionTest,
    ::testing::Values(
        MoveAction{"ChoosingAnotherProject",
                   [](MoveTaskDialog& dialog) { QTest::keyClick(SelectorOf(dialog), Qt::Key_Down); },
                   {},
                   1},
        MoveAction{"ClickingMove", [](MoveTaskDialog& dialog) { Click(dialog, "MoveButton"); }, {"MoveClicked"}, 0},
        MoveAction{"ClickingClose", [](MoveTaskDialog& dialog) { Click(dialog, "CloseButton"); }, {"CloseClicked"}, 0},
        MoveAction{"PressingReturn",
                   [](MoveTaskDialog& dialog) { QTest::keyClick(SelectorOf(dialog), Qt::Key_Return); },
                   {"CloseClicked"},
                   0},
        MoveAction{"PressingEscape",
                   [](MoveTaskDialog& dialog) { QTest::keyClick(SelectorOf(dialog), Qt::Key_Escape); },
                   {"CloseClicked"},
                   0},
        MoveAction{"ClosingTheWindowItself", [](MoveTaskDialog& dialog) { dialog.close(); }, {"CloseClicked"}, 0}),
    [](const ::testing::TestParamInfo<MoveAction>& info) { return std::string(info.param.name); });

// On the desktop the dialog's own event loop serves it: Run returns only once
// the program closes the dialog, and Escape within it is only a request.
TEST(ExecModalLoop, ServesTheDialogUntilTheProgramClosesIt)
{
    ExecModalLoop loop;
    MoveEventLog events;
    MoveTaskDialog dialog(nullptr, events, loop);
    QStringList seenWhileRunning;
    // A zero-delay timer fires only once the dialog's own event loop is running, so this code runs
    // inside the blocking Run.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // Visibility is sampled right after Escape, to tell a mere request apart from an ended
        // dialog.
        seenWhileRunning << (dialog.isVisible() ? QStringLiteral("open after Escape")
                                                : QStringLiteral("ended by Escape"));
        // Only the program's Close lets Run return; without it the test would block.
        dialog.Close();
    });

    dialog.Run();

    EXPECT_EQ(seenWhileRunning, QStringList({"open after Escape"}));
    EXPECT_EQ(events.log, QStringList({"CloseClicked"}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(DesktopPlatformMoveTask, StandsOverTheMainWindow)
{
    DesktopPlatform platform;
    test::RecordingEvents mainEvents;
    // The main window is created first so that the platform has a parent for the dialog.
    const std::unique_ptr<MainWindowView> mainWindow = platform.CreateMainWindow(mainEvents, CommandControls());
    MoveEventLog events;

    const std::unique_ptr<MoveTaskView> move = platform.CreateMoveTaskDialog(events);

    // The view must be the Qt dialog itself; a null cast stops the test before dereferencing.
    auto* dialog = dynamic_cast<MoveTaskDialog*>(move.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), dynamic_cast<QWidget*>(mainWindow.get()));
}

// A screen reader names every control the keyboard reaches, and the mouse finds a tooltip on each.
TEST_F(MoveTaskDialogTest, EveryControlHasANameAndATooltip)
{
    // An empty list means no control lacks an accessible name or a tooltip.
    EXPECT_EQ(test::UndescribedControls(&dialog), QStringList());
}

} // namespace
