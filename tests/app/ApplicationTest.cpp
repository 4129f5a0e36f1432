/*
 * Runs the whole program against the platform that ProgramFixture sets up, and checks start-up,
 * alerts, shutdown and appearance changes from outside. Each test first sets the platform's
 * screens, answers or callbacks. It then calls RunProgram with a callback that acts on the running
 * window, or calls application.Run when nothing needs to act. Afterwards it checks the recorded
 * messages, the files in the fixture's folders, and whether the window and the appearance watcher
 * were released. Settle lets queued events run, so tests use it to tell what happens at once from
 * what waits for the event loop.
 */
#include "app/ListAppearance.h"
#include "app/ScreenSizeCheck.h"
#include "store/DatabaseFile.h"
#include "tests/app/ProgramFixture.h"
#include "tests/store/StoreFixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QListView>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ApplicationTest : public ProgramFixture {
protected:
    // Fires the platform's termination watcher, the way a request from the system to end the
    // program would arrive.
    void RequestTermination() { platform.terminationWatcher(); }
    Rgb ListColour() const
    {
        // The Base role of the list's palette is the list's background, which appearance changes
        // recolour.
        const QColor colour = Find<QListView>("TaskList")->palette().color(QPalette::Base);
        return Rgb{colour.red(), colour.green(), colour.blue()};
    }
};

struct ScreenCase {
    int width;
    int height;
    bool accepted;
};

class ScreenSizeTest : public ApplicationTest, public ::testing::WithParamInterface<ScreenCase> { };

TEST_P(ScreenSizeTest, TooSmallAScreenIsRefusedBeforeAnyFileIsTouched)
{
    platform.screens = {QRect(0, 0, GetParam().width, GetParam().height)};
    bool windowShown = false;

    // windowShown stays false unless the callback finds the window both made and visible.
    const int status = RunProgram([&] { windowShown = platform.window && platform.window->isVisible(); });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(windowShown, GetParam().accepted);
    // After a refusal neither the database nor the settings file exists, because the size check
    // comes before either is made.
    EXPECT_EQ(QFileInfo::exists(folders.DatabaseFile()), GetParam().accepted);
    EXPECT_EQ(QFileInfo::exists(folders.SettingsFile()), GetParam().accepted);
    EXPECT_TRUE(platform.window.isNull()) << "the window is gone after the shutdown";
    if (GetParam().accepted) {
        EXPECT_TRUE(platform.messages.isEmpty());
    } else {
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.messages[0].title, "Error!");
        EXPECT_EQ(platform.messages[0].text,
                  "Sorry, the minimum screen resolution must be greater than 1470 pixels wide and 918 pixels high "
                  "to run this program.\n\rThe program will now quit.\n");
        EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
        // A refusal must bring the program to the front at least twice.
        EXPECT_GE(platform.bringToFrontCalls, 2);
        EXPECT_FALSE(platform.appearanceWatcher) << "the observer is released on the way out";
    }
}

// The cases sit on the edge: exactly 1470 by 918 passes, while one pixel less in width (1469) or
// height (917) is refused.
INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeTest,
                         ::testing::Values(ScreenCase{1470, 918, true}, ScreenCase{1920, 1080, true},
                                           ScreenCase{1469, 918, false}, ScreenCase{1470, 917, false},
                                           ScreenCase{800, 600, false}));

TEST_F(ApplicationTest, TheScreenUnderThePointerDecides)
{
    // The second screen is 1280 by 800, below both minimums, and the pointer at (2000, 100) lies
    // on it. The program is therefore refused although the first screen is large enough.
    platform.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800)};
    platform.pointer = QPoint(2000, 100);
    bool windowMade = false;

    EXPECT_EQ(RunProgram([&] { windowMade = !platform.window.isNull(); }), 0);

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_FALSE(windowMade);
}

TEST_F(ApplicationTest, ForeignDatabaseFileGetsTheIntegrityAlertAndStartUpGoesOn)
{
    QDir().mkpath(folders.DataFolder());
    const QByteArray notes = "My shopping list, not a database.\n";
    // Ordinary text sits where the database is expected, so the integrity check fails at once.
    WriteFileBytes(folders.DatabaseFile(), notes);
    bool windowShown = false;

    EXPECT_EQ(RunProgram([&] { windowShown = platform.window && platform.window->isVisible(); }), 0);

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_EQ(platform.messages[0].text,
              "Integrity check failed: file is not a database\n\rYou should restore from a backup.\n");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(windowShown);
    // Start-up goes on without writing over the foreign file; its bytes are unchanged.
    EXPECT_EQ(FileBytes(folders.DatabaseFile()), notes);
}

// The check reads the whole file, so the window is filled and in use before
// it ends; what it finds is still told, as at the start.
TEST_F(ApplicationTest, ADamagedFileIsReportedOnceTheWindowIsFilled)
{
    // The database holds one task and has damaged indexes, so the integrity check finds a fault
    // while the task can still be listed.
    MakeTaskDatabase(folders.DatabaseFile());
    InsertTask(folders.DatabaseFile(), TaskFixture{.task = QStringLiteral("Listed all the same")});
    DamageIndexes(folders.DatabaseFile());
    QStringList rowsWhenTold;
    // Runs while the alert is open and takes the listed rows only if the window is already shown.
    // An empty rowsWhenTold therefore means the alert came first.
    platform.whileMessageShown = [&] {
        if (platform.window && platform.window->isVisible())
            rowsWhenTold = Rows();
    };

    EXPECT_EQ(RunProgram([] {}), 0);

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_TRUE(platform.messages[0].text.startsWith("Integrity check failed: "))
        << platform.messages[0].text.toStdString();
    EXPECT_TRUE(platform.messages[0].text.endsWith("\n\rYou should restore from a backup.\n"));
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(rowsWhenTold.size(), 1) << "the alert came before the window was filled";
}

// As in a read-only folder or on a read-only mount, where the log beside the
// file cannot be made: the list would show no task and no reason.
TEST_F(ApplicationTest, ADatabaseThatCannotBeReadIsReportedAtStartAndCommandsRefuse)
{
    MakeTaskDatabase(folders.DatabaseFile());
    InsertTask(folders.DatabaseFile(), TaskFixture{});
    // A directory where the write-ahead log would go keeps SQLite from making the log file.
    ASSERT_TRUE(QDir().mkpath(folders.DatabaseFile() + "-wal"));
    bool windowShown = false;

    EXPECT_EQ(RunProgram([&] {
                  windowShown = platform.window && platform.window->isVisible();
                  // Control+N asks for a new task, which must be refused with a second alert.
                  QTest::keyClick(platform.window.data(), Qt::Key_N, Qt::ControlModifier);
                  Settle();
              }),
              0);

    ASSERT_EQ(platform.messages.size(), 2) << "one at start, one for the refused new task";
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_EQ(platform.messages[0].text, "Unable to open database.\nunable to open database file\n");
    EXPECT_EQ(platform.messages[1].title, "Error!");
    EXPECT_TRUE(windowShown);
    // The directory is removed before the count is read, so the count shows the file as the
    // program left it. One task means the refused command added nothing.
    ASSERT_TRUE(QDir().rmdir(folders.DatabaseFile() + "-wal"));
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT COUNT(*) FROM tasks"), QStringList{"1"});
}

TEST_F(ApplicationTest, TerminationWhileAnAlertIsOpenStillEndsThroughShutdown)
{
    QDir().mkpath(folders.DataFolder());
    WriteFileBytes(folders.DatabaseFile(), "not a database");
    // The termination request arrives from inside the start-up alert about the non-database file.
    platform.whileMessageShown = [this] { RequestTermination(); };

    // Nothing acts once the loop runs: the request made during the alert must end the program.
    EXPECT_EQ(application.Run(), 0);

    // The shutdown still ran: the window and the appearance watcher are released.
    EXPECT_TRUE(platform.window.isNull());
    EXPECT_FALSE(platform.appearanceWatcher);
}

TEST_F(ApplicationTest, ClosingTheWindowAsksAndNoKeepsTheProgramRunning)
{
    // The answers are taken in order: the first close gets No, the second gets Yes.
    platform.answers = {MessageAnswer::No, MessageAnswer::Yes};
    bool runningAfterNo = false;
    bool shownUntilShutdown = false;

    const int status = RunProgram([&] {
        platform.window->close();
        Settle();
        // After the No, the window must still be visible and the program still running.
        runningAfterNo = platform.window && platform.window->isVisible();
        platform.window->close();
        // The loop ends once this handler returns; the window goes with the shutdown.
        shownUntilShutdown = platform.window && platform.window->isVisible();
    });

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(runningAfterNo);
    EXPECT_TRUE(shownUntilShutdown) << "the window stays until the shutdown closes it";
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].title, "Confirmation");
    EXPECT_EQ(platform.messages[0].text, "Are you sure you want quit?\n");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Question);
    EXPECT_TRUE(platform.window.isNull());
}

TEST_F(ApplicationTest, QuitCommandEndsWithoutAQuestion)
{
    // Triggering MenuCommand2 ends the program with no confirmation message.
    EXPECT_EQ(RunProgram([this] { Find<QAction>("MenuCommand2")->trigger(); }), 0);

    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.window.isNull());
    EXPECT_FALSE(platform.appearanceWatcher);
}

TEST_F(ApplicationTest, WindowThatCannotBeCreatedEndsTheProgramQuietly)
{
    // Window creation fails, and the program ends with status 0 and no alert.
    platform.failWindowCreation = true;

    EXPECT_EQ(application.Run(), 0);

    EXPECT_TRUE(platform.messages.isEmpty());
    // The database was opened, and so made, before the window was attempted.
    EXPECT_TRUE(QFileInfo::exists(folders.DatabaseFile()));
}

TEST_F(ApplicationTest, AppearanceChangesRecolourTheListWhenTheEventArrives)
{
    QList<Rgb> colours;

    const int status = RunProgram([&] {
        colours.append(ListColour());
        platform.dark = true;
        // Switches the platform to dark and fires the watcher. The expected colours are white and
        // white before the loop runs, then dark after Settle.
        platform.appearanceWatcher();
        // The colour changes when the loop takes the event, not inside the observer.
        colours.append(ListColour());
        Settle();
        colours.append(ListColour());
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(colours, QList<Rgb>({Rgb{255, 255, 255}, Rgb{255, 255, 255}, Rgb{41, 38, 32}}));
}

// A modal window and how a person opens it: a button, or else a menu item.
struct ModalWindowCase {
    const char* name;
    const char* button;
    const char* menuItem;
};

class AppearanceWhileModal : public ApplicationTest, public ::testing::WithParamInterface<ModalWindowCase> { };

// A modal window's own loop delivers posted events; the program holds its
// custom events until the command that opened the window has returned.
TEST_P(AppearanceWhileModal, IsAppliedWhenTheWindowCloses)
{
    QList<Rgb> colours;
    // Runs inside the modal window's own loop. Even after Settle the colour recorded there stays
    // light, because the held event waits for the opening command to return.
    platform.dialogScripts.push_back([&] {
        platform.dark = true;
        platform.appearanceWatcher();
        Settle();
        colours.append(ListColour());
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // Closes the modal window through its CloseButton so that the command returns.
        QTest::mouseClick(dialog->findChild<QAbstractButton*>(QStringLiteral("CloseButton")), Qt::LeftButton);
    });

    RunProgram([&] {
        colours.append(ListColour());
        if (GetParam().button)
            QTest::mouseClick(Find<QAbstractButton>(GetParam().button), Qt::LeftButton);
        else
            Find<QAction>(GetParam().menuItem)->trigger();
        // This colour, taken right after the command returns, is still light. Only the Settle
        // below applies the dark colour, giving light, light, light, dark.
        colours.append(ListColour());
        Settle();
        colours.append(ListColour());
    });

    const Rgb light{255, 255, 255};
    const Rgb dark{41, 38, 32};
    EXPECT_EQ(colours, QList<Rgb>({light, light, light, dark}));
}

// The project manager opens by its button and the preferences by the MenuCommand207 action; each
// case's name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(Windows, AppearanceWhileModal,
                         ::testing::Values(ModalWindowCase{"ProjectManager", "ManageProjectsButton", nullptr},
                                           ModalWindowCase{"Preferences", nullptr, "MenuCommand207"}),
                         [](const ::testing::TestParamInfo<ModalWindowCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ListBackground, FollowsAppearanceAndContrast)
{
    // In light appearance, contrast changes nothing. In dark appearance, contrast picks 30, 30, 30
    // instead of 41, 38, 32.
    EXPECT_EQ(ListBackground(false, false), (Rgb{255, 255, 255}));
    EXPECT_EQ(ListBackground(false, true), (Rgb{255, 255, 255}));
    EXPECT_EQ(ListBackground(true, false), (Rgb{41, 38, 32}));
    EXPECT_EQ(ListBackground(true, true), (Rgb{30, 30, 30}));
}

} // namespace
