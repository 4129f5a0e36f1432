// Runs the real program in its own process, as a desktop session would.
#include "tests/process/ProgramProcess.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

using namespace tandrel::test;

namespace {

// The parameter is the signal sent to end the program.
class TerminationTest : public ProgramTest, public ::testing::WithParamInterface<int> { };

TEST_P(TerminationTest, FirstStartCreatesItsFilesAndEndsCleanlyOnTheSignal)
{
    Start();
    // The settings file appearing shows the start had gone far enough to write its files before
    // the signal.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(folders.SettingsFile()); }, 20000));

    SendAndExpectCleanExit(GetParam());

    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT name FROM projects"), QStringList{"Default Project"});
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "PRAGMA journal_mode"), QStringList{"wal"});
    // SQLite removes the write-ahead log file when the last connection to the database closes.
    EXPECT_FALSE(QFileInfo::exists(folders.DatabaseFile() + "-wal")) << "the last connection was closed";
    EXPECT_EQ(QSettings(folders.SettingsFile(), QSettings::IniFormat).value("DueDates").toInt(), 3);
}

// The default also covers SIGHUP, the only other value the suites pass.
std::string SignalName(const ::testing::TestParamInfo<int>& info)
{
    switch (info.param) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    default:
        return "SIGHUP";
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP), SignalName);

TEST_P(TerminationTest, MakesTheAutomaticBackupOnTheWayOut)
{
    QDir().mkpath(folders.DataFolder());
    MakeDatabase(folders.DatabaseFile(),
                 {"CREATE TABLE projects (id INTEGER PRIMARY KEY, name TEXT)",
                  "INSERT INTO projects (name) VALUES ('Default Project')",
                  "CREATE TABLE tasks (id INTEGER PRIMARY KEY, project_id INTEGER, task TEXT)",
                  "INSERT INTO tasks (project_id, task) VALUES (1, 'kept safe')"});
    QDir().mkpath(folders.ConfigFolder());
    {
        QSettings settings(folders.SettingsFile(), QSettings::IniFormat);
        // Scoped so QSettings writes the file when destroyed, before the program is started.
        settings.setValue("AutoBackups", 1);
    }

    Start();
    SendAndExpectCleanExit(GetParam());

    const QString folder = folders.DataFolder() + "/Tandrel_Backups";
    // Exactly one backup must exist, and it must be readable and hold the task row.
    const QStringList backups = QDir(folder).entryList({"tandrel-*.db"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(FirstColumn(folder + "/" + backups[0], "PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(FirstColumn(folder + "/" + backups[0], "SELECT task FROM tasks"), QStringList{"kept safe"});
}

TEST_F(ProgramTest, ForeignDatabaseFileSurvivesAStartAndATermination)
{
    QDir().mkpath(folders.DataFolder());
    const QByteArray notes = "Not a database, and it must stay as it is.\n";
    // Text that is no SQLite database, placed where the database belongs; its bytes must be
    // unchanged after a start and SIGTERM.
    WriteFileBytes(folders.DatabaseFile(), notes);

    Start();
    SendAndExpectCleanExit(SIGTERM);

    EXPECT_EQ(FileBytes(folders.DatabaseFile()), notes);
}

// Details another program made 200,000,000 characters long: the program
// starts as quickly as with any task and stays small, and a termination
// request at any moment of its start still ends it through the shutdown.
class HugeDetailsTest : public ProgramTest, public ::testing::WithParamInterface<int> { };

TEST_P(HugeDetailsTest, StartsSmallAndEndsCleanlyWhenAskedAtAnyMoment)
{
    QDir().mkpath(folders.DataFolder());
    MakeTaskDatabase(folders.DatabaseFile());
    const qint64 id = InsertTask(folders.DatabaseFile(), TaskFixture{});
    const std::string where = " WHERE id=" + std::to_string(id);
    // SQLite builds the 200,000,000 'x' characters itself, so the test never holds them in its own
    // memory.
    RunStatement(folders.DatabaseFile(), "UPDATE tasks SET details=printf('%.*c', 200000000, 'x')" + where);

    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Catches(SIGTERM); }, 20000));
    // The parameter, from 0 to 1000 ms, sets the moment of start-up at which memory is read and
    // the signal is sent.
    QTest::qWait(GetParam());
    const qint64 resident = ResidentKilobytes(program.processId());
    SendAndExpectCleanExit(SIGTERM);

    // 150 * 1024 kB is 150 MiB, less than the 200,000,000 bytes of details, so the text cannot
    // have been loaded whole.
    EXPECT_LT(resident, 150 * 1024) << "kB resident, " << GetParam() << " ms after the signal handler was in place";
    EXPECT_EQ(FirstColumn(folders.DatabaseFile(), "SELECT length(details) FROM tasks" + where),
              QStringList{"200000000"});
}

INSTANTIATE_TEST_SUITE_P(MomentsOfStartUp, HugeDetailsTest, ::testing::Values(0, 50, 200, 1000),
                         [](const auto& info) { return "After" + std::to_string(info.param) + "ms"; });

TEST_F(ProgramTest, RefusedStartTouchesNoFileAndEndsWithStatusZero)
{
    // At this screen size the program refuses to start.
    Start(1469, 918);
    // The refusal alert waits for an answer; the request to end must still end it cleanly.
    SendAndExpectCleanExit(SIGTERM);

    EXPECT_FALSE(QFileInfo::exists(folders.DatabaseFile()));
    EXPECT_FALSE(QFileInfo::exists(folders.SettingsFile()));
}

} // namespace
