/*
 * Checks the automatic backup made when the program ends: each way of ending it, with backups on
 * or off, and a start on a database found damaged. Each case writes the AutoBackups setting, runs
 * the program, then inspects the tandrel-*.db files in the backup folder, opening a backup to
 * check its integrity and its tasks. The damaged case seeds older backups first, to show which are
 * kept once the new one is added.
 */
#include "state/Settings.h"
#include "export/DatabaseBackups.h"
#include "export/DatabaseCopy.h"
#include "store/DatabaseFile.h"
#include "tests/app/ProgramFixture.h"
#include "tests/store/StoreFixtures.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// The ways the program is ended; CloseAndNoThenQuit declines the close question and then quits
// from the menu.
enum class WayOut { QuitCommand, CloseAndYes, Termination, CloseAndNoThenQuit };

// One row: the test name, how to end, the AutoBackups value written, and whether a backup must
// exist afterwards.
struct ShutdownCase {
    const char* name;
    WayOut wayOut;
    int autoBackups;
    bool backedUp;
};

class ShutdownBackupTest : public ProgramWithTasksFixture, public ::testing::WithParamInterface<ShutdownCase> {
protected:
    // Only files matching tandrel-*.db count, so other files in the folder are ignored.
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
        // Counted while running: a backup already here would have been made at start, not at
        // shutdown.
        backupsWhileRunning = int(Backups().size());
        switch (GetParam().wayOut) {
        case WayOut::QuitCommand:
            // MenuCommand2 is the action this case uses as its quit command.
            Find<QAction>("MenuCommand2")->trigger();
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
            Find<QAction>("MenuCommand2")->trigger();
            break;
        }
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(backupsWhileRunning, 0);
    const QStringList backups = Backups();
    ASSERT_EQ(backups.size(), GetParam().backedUp ? 1 : 0);
    const bool closed = GetParam().wayOut == WayOut::CloseAndYes || GetParam().wayOut == WayOut::CloseAndNoThenQuit;
    // Only the close cases ask a question; the backup itself shows no box.
    ASSERT_EQ(platform.messages.size(), closed ? 1 : 0) << "no box but the close question";
    if (closed)
        EXPECT_EQ(platform.messages[0].text, "Are you sure you want quit?\n");
    if (GetParam().backedUp) {
        const QString backup = BackupFolder(folders.DatabaseFile()) + backups[0];
        // The backup is opened as a database of its own: it must pass SQLite's integrity check and
        // hold the one task.
        EXPECT_EQ(FirstColumn(backup, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
        EXPECT_EQ(FirstColumn(backup, "SELECT task FROM tasks"), QStringList{QStringLiteral("kept safe")});
    }
}

INSTANTIATE_TEST_SUITE_P(WaysOut, ShutdownBackupTest,
                         ::testing::Values(ShutdownCase{"QuitCommand", WayOut::QuitCommand, 1, true},
                                           ShutdownCase{"CloseAndYes", WayOut::CloseAndYes, 1, true},
                                           ShutdownCase{"Termination", WayOut::Termination, 1, true},
                                           ShutdownCase{"CloseAndNoThenQuit", WayOut::CloseAndNoThenQuit, 1, true},
                                           ShutdownCase{"AnyNonZeroSetting", WayOut::QuitCommand, 2, true},
                                           ShutdownCase{"BackupsOff", WayOut::QuitCommand, 0, false},
                                           ShutdownCase{"BackupsOffOnTermination", WayOut::Termination, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class DamagedShutdownBackupTest : public ProgramWithTasksFixture { };

TEST_F(DamagedShutdownBackupTest, ADatabaseFoundDamagedAtStartNeverPushesOutTheLastGoodBackup)
{
    AddTask({.task = QStringLiteral("kept safe")});
    QDir().mkpath(folders.ConfigFolder());
    WriteSetting(folders.SettingsFile(), QStringLiteral("AutoBackups"), 1);
    const QString folder = BackupFolder(folders.DatabaseFile());
    QDir().mkpath(folder);
    // The oldest of three seeded backups, copied while the database is still whole.
    const QString lastGood = QStringLiteral("tandrel-2024-01-01-08-00-00.db");
    ASSERT_EQ(CopyDatabase(folders.DatabaseFile(), folder + lastGood).outcome, DatabaseCopyOutcome::Copied);
    // Two newer backups of the database once it was emptied.
    for (const char* emptied : {"tandrel-2024-01-02-08-00-00.db", "tandrel-2024-01-03-08-00-00.db"}) {
        ASSERT_EQ(CopyDatabase(folders.DatabaseFile(), folder + QLatin1String(emptied)).outcome,
                  DatabaseCopyOutcome::Copied);
        // The two newer copies then lose their tasks, so only the oldest name still holds the
        // task.
        RunStatement(folder + QLatin1String(emptied), "DELETE FROM tasks");
    }
    // After damaging, the integrity check must report a problem; the alert text expected below is
    // built from it.
    DamageIndexes(folders.DatabaseFile());
    const std::optional<QString> problem = CheckDatabaseIntegrity(folders.DatabaseFile()).ValueOr(std::nullopt);
    ASSERT_TRUE(problem.has_value());

    EXPECT_EQ(RunProgram([] {}), 0);

    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0].text, IntegrityAlertText(*problem));
    // QDir::Name sorts by name, and the time stamps in the names put the oldest first.
    const QStringList backups = QDir(folder).entryList({QStringLiteral("tandrel-*.db")}, QDir::Files, QDir::Name);
    // Once the new backup is added only KeptBackups remain; the one pushed out is the 2024-01-02
    // copy, not the last good one.
    ASSERT_EQ(backups.size(), KeptBackups);
    EXPECT_EQ(backups[0], lastGood);
    EXPECT_EQ(backups[1], QStringLiteral("tandrel-2024-01-03-08-00-00.db"));
    EXPECT_EQ(FirstColumn(folder + lastGood, "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(FirstColumn(folder + backups[2], "SELECT task FROM tasks"), QStringList{QStringLiteral("kept safe")})
        << "the damaged database is backed up all the same";
}

} // namespace
