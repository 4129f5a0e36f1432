#pragma once

#include "app/Application.h"
#include "platform/MainWindow.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tandrel::test {

// Runs the whole program on the platform double with the real main window,
// in fresh user folders.
class ProgramFixture : public ::testing::Test {
protected:
    // Runs the program; whenRunning acts once the event loop has started,
    // then the program is asked to quit. The exit status.
    int RunProgram(std::function<void()> whenRunning)
    {
        // Tied to the program, so a start that never reaches the loop leaves nothing behind for the next test.
        QTimer::singleShot(0, &application, [this, whenRunning] {
            Settle();
            whenRunning();
            if (platform.terminationWatcher)
                platform.terminationWatcher();
        });
        return application.Run();
    }

    // Lets the events the last action queued (row selections) reach the program.
    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
    }

    template <typename Control>
    Control* Find(const char* name) const
    {
        auto* control = platform.window ? platform.window->findChild<Control*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    const ApplicationState& State() const { return application.State(); }

    UserFolders folders;
    ScriptedPlatform platform;
    Application application{platform};
};

} // namespace tandrel::test
