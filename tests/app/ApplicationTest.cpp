#include "app/Application.h"
#include "app/ListAppearance.h"
#include "app/ScreenTest.h"
#include "store/DatabaseFile.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Runs the program; whenRunning acts once the event loop has started.
    int RunProgram(std::function<void()> whenRunning)
    {
        QTimer::singleShot(0, [whenRunning] { whenRunning(); });
        return application.Run();
    }
    void RequestTermination() { platform.terminationWatcher(); }

    UserFolders folders;
    ScriptedPlatform platform;
    Application application{platform};
};

struct ScreenCase {
    int width;
    int height;
    bool accepted;
};

class ScreenSizeTest : public ApplicationTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenSizeTest, TooSmallAScreenIsRefusedBeforeAnyFileIsTouched)
{
    platform.screens = {QRect(0, 0, GetParam().width, GetParam().height)};

    const int status = RunProgram([this] { RequestTermination(); });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(platform.window.activated, GetParam().accepted);
    EXPECT_EQ(QFileInfo::exists(folders.DatabaseFile()), GetParam().accepted);
    EXPECT_EQ(QFileInfo::exists(folders.SettingsFile()), GetParam().accepted);
    if (GetParam().accepted) {
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_TRUE(platform.window.closed);
    } else {
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_EQ(platform.messages[0].title, "Error!");
        EXPECT_EQ(platform.messages[0].text,
                  "Sorry, the minimum screen resolution must be greater than 1470 pixels wide and 918 pixels high "
                  "to run this program.\n\rThe program will now quit.\n");
        EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
        EXPECT_GE(platform.bringToFrontCalls, 2);
        EXPECT_FALSE(platform.appearanceWatcher) << "the observer is released on the way out";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenSizeTest,
                         ::testing::Values(ScreenCase{1470, 918, true}, ScreenCase{1920, 1080, true},
                                           ScreenCase{1469, 918, false}, ScreenCase{1470, 917, false},
                                           ScreenCase{800, 600, false}));

TEST_F(ApplicationTest, TheScreenUnderThePointerDecides)
{
    platform.screens = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 800)};
    platform.pointer = QPoint(2000, 100);

    EXPECT_EQ(RunProgram([this] { RequestTermination(); }), 0);

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_FALSE(platform.window.activated);
}

TEST_F(ApplicationTest, ForeignDatabaseFileGetsTheIntegrityAlertAndStartUpGoesOn)
{
    QDir().mkpath(folders.DataFolder());
    const QByteArray notes = "My shopping list, not a database.\n";
    WriteFileBytes(folders.DatabaseFile(), notes);

    EXPECT_EQ(RunProgram([this] { RequestTermination(); }), 0);

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_EQ(platform.messages[0].text,
              "Integrity check failed: file is not a database\n\rYou should restore from a backup.\n");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(platform.window.activated);
    EXPECT_EQ(FileBytes(folders.DatabaseFile()), notes);
}

TEST_F(ApplicationTest, TerminationWhileAnAlertIsOpenStillEndsThroughShutdown)
{
    QDir().mkpath(folders.DataFolder());
    WriteFileBytes(folders.DatabaseFile(), "not a database");
    platform.whileMessageShown = [this] { RequestTermination(); };

    // Nothing acts once the loop runs: the request made during the alert must end the program.
    EXPECT_EQ(application.Run(), 0);

    EXPECT_TRUE(platform.window.closed);
}

TEST_F(ApplicationTest, ClosingTheWindowAsksAndNoKeepsTheProgramRunning)
{
    platform.answers = {MessageAnswer::No, MessageAnswer::Yes};
    bool runningAfterNo = false;

    const int status = RunProgram([&] {
        application.CloseRequested();
        runningAfterNo = !platform.window.closed;
        QTimer::singleShot(0, [&] { application.CloseRequested(); });
    });

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(runningAfterNo);
    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].title, "Confirmation");
    EXPECT_EQ(platform.messages[0].text, "Are you sure you want quit?\n");
    EXPECT_EQ(platform.messages[0].kind, MessageKind::Question);
    EXPECT_TRUE(platform.window.closed);
}

TEST_F(ApplicationTest, QuitCommandEndsWithoutAQuestion)
{
    EXPECT_EQ(RunProgram([this] { application.QuitRequested(); }), 0);

    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.window.closed);
    EXPECT_FALSE(platform.appearanceWatcher);
}

TEST_F(ApplicationTest, WindowThatCannotBeCreatedEndsTheProgramQuietly)
{
    platform.failWindowCreation = true;

    EXPECT_EQ(application.Run(), 0);

    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folders.DatabaseFile()));
}

TEST_F(ApplicationTest, AppearanceChangesRecolourTheListWhenTheEventArrives)
{
    const int status = RunProgram([this] {
        platform.dark = true;
        platform.appearanceWatcher();
        // The colour changes when the loop takes the event, not inside the observer.
        EXPECT_EQ(platform.window.backgrounds.size(), 1);
        QTimer::singleShot(0, [this] { RequestTermination(); });
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(platform.window.backgrounds, QList<Rgb>({Rgb{255, 255, 255}, Rgb{41, 38, 32}}));
}

TEST(ListBackground, FollowsAppearanceAndContrast)
{
    EXPECT_EQ(ListBackground(false, false), (Rgb{255, 255, 255}));
    EXPECT_EQ(ListBackground(false, true), (Rgb{255, 255, 255}));
    EXPECT_EQ(ListBackground(true, false), (Rgb{41, 38, 32}));
    EXPECT_EQ(ListBackground(true, true), (Rgb{30, 30, 30}));
}

} // namespace
