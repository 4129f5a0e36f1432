#include "state/Settings.h"
#include "export/DatabaseBackups.h"
#include "tests/app/ProgramFixture.h"
#include "tests/store/StoreFixtures.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace tandrel;
using namespace tandrel::test;

namespace {

enum class WayOut { QuitCommand, CloseAndYes, Termination, CloseAndNoThenQuit };

struct ShutdownCase {
    const char* name;
    WayOut wayOut;
    int autoBackups;
    bool backedUp;
};

class ShutdownBackupTest : public ProgramWithTasksFixture, public ::testing::WithParamInterface<ShutdownCase> {
protected:
    QStringList Backups() const
    {
        return QDir(BackupFolder(folders.DatabaseFile())).entryList({QStringLiteral("tandrel-*.db")}, QDir::Files);
    }
};

TEST_P(ShutdownBackupTest, EveryWayOutMakesTheBackupWhileBackupsAreOn)
{
    AddTask({.task = QStringLiteral("kept safe")});
    QDir().mkpath(folders.ConfigFolder());
    WriteSetting(folders.SettingsFile(), QStringLiteral("AutoBackups"), GetParam().autoBackups);
    int backupsWhileRunning = -1;

    const int status = RunProgram([&] {
        backupsWhileRunning = int(Backups().size());
        switch (GetParam().wayOut) {
        case WayOut::QuitCommand:
            Find<QAction>("QuitAction")->trigger();
            break;
        case WayOut::CloseAndYes:
            platform.answers = {MessageAnswer::Yes};
            platform.window->close();
            break;
        case WayOut::Termination:
            // The fixture's termination request follows.
            break;
        case WayOut::CloseAndNoThenQuit:
            platform.answers = {MessageAnswer::No};
            platform.window->close();
            Settle();
            Find<QAction>("QuitAction")->trigger();
            break;
        }
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(backupsWhileRunning, 0);
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), GetParam().backedUp ? 1 : 0);
    const bool closed = GetParam().wayOut == WayOut::CloseAndYes || GetParam().wayOut == WayOut::CloseAndNoThenQuit;
    ASSERT_EQ(platform.messages.size(), closed ? 1 : 0) << "no box but the close question";
    if (closed)
        EXPECT_EQ(platform.messages[0].text, "Are you sure you want quit?\n");
    if (GetParam().backedUp) {
        const QString backup = BackupFolder(folders.DatabaseFile()) + backups[0];
        EXPECT_EQ(FirstColumn(backup, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        EXPECT_EQ(FirstColumn(backup, "SELECT task FROM tasks"), QStringList{QStringLiteral("kept safe")});
    }
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, ShutdownBackupTest,
    ::testing::Values(ShutdownCase{"QuitCommand", WayOut::QuitCommand, 1, true},
                      ShutdownCase{"CloseAndYes", WayOut::CloseAndYes, 1, true},
                      ShutdownCase{"Termination", WayOut::Termination, 1, true},
                      ShutdownCase{"CloseAndNoThenQuit", WayOut::CloseAndNoThenQuit, 1, true},
                      ShutdownCase{"AnyNonZeroSetting", WayOut::QuitCommand, 2, true},
                      ShutdownCase{"BackupsOff", WayOut::QuitCommand, 0, false},
                      ShutdownCase{"BackupsOffOnTermination", WayOut::Termination, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
