#pragma once

#include "tests/support/PrivateSessionBus.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace tandrel::test {

// Runs the real program in its own process, as a desktop session would, in
// fresh user folders and on a session bus of the test's own.
class ProgramTest : public ::testing::Test {
protected:
    void Start(int screenWidth = 1920, int screenHeight = 1080) { Start(program, screenWidth, screenHeight); }

    // Starts another copy of the program in the same folders, with arguments.
    void Start(QProcess& copy, int screenWidth = 1920, int screenHeight = 1080,
               const QStringList& arguments = {"--ignored-argument"})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", folders.DataFolder());
        environment.insert("XDG_CONFIG_HOME", folders.ConfigFolder());
        environment.insert("QT_QPA_PLATFORM", OffscreenPlatformWithScreen(folders.Root(), screenWidth, screenHeight));
        // The update check at start asks a local port where nothing listens, never the maker's site.
        environment.insert("TANDREL_SITE_URL", "http://127.0.0.1:9");
        copy.setProcessEnvironment(environment);
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start(TANDREL_EXECUTABLE, arguments);
        ASSERT_TRUE(copy.waitForStarted(10000));
    }

    // True once the program has put its own handler on the signal, so that
    // sending it tests the program and not the default action.
    bool Catches(int signal) const
    {
        const QByteArray caught = ProcessStatusField(program.processId(), "SigCgt:");
        return !caught.isEmpty() && (caught.toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }

    void SendAndExpectCleanExit(int signal)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Catches(signal); }, 20000));
        ::kill(pid_t(program.processId()), signal);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    PrivateSessionBus bus;
    UserFolders folders;
    QProcess program;
};

} // namespace tandrel::test
