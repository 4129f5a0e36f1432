/*
 * Tests ExportDatabase through the fake platform and folders of ExportFixture. Each test sets
 * platform.fileAnswers to the paths the save dialog will return, one per call, and calls
 * ExportDatabase(state, platform). It then checks the files left in exportFolder, the boxes,
 * message kinds and sounds recorded on platform, and the bring-to-front count. The fixture seeds
 * the tasks "first" and "second", so any copy can be checked by its content. Parameterised suites
 * cover the default file name for two locales and three ways the write can fail.
 */
#include "export/DatabaseExport.h"
#include "tests/export/ExportFixture.h"
#include "tests/export/FileSystemLimits.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QPushButton>

#include <sqlite3.h>

namespace tandrel::test {
namespace {

class DatabaseExportTest : public ExportFixture {
protected:
    DatabaseExportTest()
    {
        for (const char* title : {"first", "second"})
            AddTask({.task = QLatin1String(title)});
    }
    // Puts back the default locale that previousLocale_ captured at construction, so a locale set
    // by a parameterised test does not carry over to later tests.
    ~DatabaseExportTest() override { QLocale::setDefault(previousLocale_); }

    // The exact text of the box expected when the copy to path fails.
    QString FailureBox(const QString& path) const
    {
        return QStringLiteral("Error!: Could not back up the Task database to:\n") + path;
    }

    // A default-constructed QLocale is the default locale at the moment the fixture is built,
    // before any test changes it.
    QLocale previousLocale_;
};

TEST_F(DatabaseExportTest, CopiesTheDatabaseUnderTheNameTypedWithoutAddingAnExtension)
{
    // The name has no extension, so the test can see that the export does not append ".db".
    platform.fileAnswers = {Target("copy")};
    ExportDatabase(state, platform);
    EXPECT_EQ(Entries(exportFolder.path()), QStringList{QStringLiteral("copy")});
    // integrity_check answers with the single row "ok" only when the copied file is sound.
    EXPECT_EQ(FirstColumn(Target("copy"), "PRAGMA integrity_check"), QStringList{QStringLiteral("ok")});
    EXPECT_EQ(FirstColumn(Target("copy"), "SELECT task FROM tasks ORDER BY id"), (QStringList{"first", "second"}));
    // A successful export plays the attention sound once, shows one notice box whose text ends in
    // a newline, and brings the window to the front once.
    EXPECT_EQ(platform.sounds, QList<SystemSound>{SystemSound::Attention});
    EXPECT_EQ(Boxes(),
              QStringList{QStringLiteral("Success!: Task database backup created at:\n") + Target("copy")
                          + QStringLiteral("\n")});
    EXPECT_EQ(platform.messages.value(0).kind, MessageKind::Notice);
    EXPECT_EQ(platform.bringToFrontCalls, 1);
}

TEST_F(DatabaseExportTest, CancellingTheCopyLeavesNothingAndSaysNothing)
{
    // Another program's lock holds the copy up until its progress window is up.
    sqlite3* blocker = nullptr;
    // A second connection to the live database file, separate from the exporter's.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(folders.DatabaseFile()).constData(), &blocker, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    // With exclusive locking mode, the lock taken by this SELECT stays held until the connection
    // closes.
    ASSERT_EQ(
        sqlite3_exec(blocker, "PRAGMA locking_mode = EXCLUSIVE; SELECT COUNT(*) FROM tasks", nullptr, nullptr, nullptr),
        SQLITE_OK);
    // Runs once the progress window is shown. It clicks every visible cancel button first and only
    // then closes the blocker, so the copy cannot finish before it sees the cancel.
    platform.whileProgressShown = [&](int) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* cancel = window->findChild<QPushButton*>(QStringLiteral("CancelButton"));
            if (cancel && cancel->isVisible())
                cancel->click();
        }
        sqlite3_close_v2(blocker);
        // Nulled so the close after ExportDatabase does nothing when this callback has already
        // run.
        blocker = nullptr;
    };
    platform.fileAnswers = {Target("copy.db")};

    ExportDatabase(state, platform);
    // Releases the lock if the progress window never appeared.
    sqlite3_close_v2(blocker);

    ASSERT_EQ(platform.progressWindows.size(), 1);
    EXPECT_TRUE(platform.progressWindows[0].cancellable);
    // After a cancel the folder must be empty, so no partial copy is left at the target.
    EXPECT_EQ(Entries(exportFolder.path()), QStringList());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.sounds.isEmpty());
}

TEST_F(DatabaseExportTest, ReplacesAFileAtTheChosenPath)
{
    // A 50000-byte file that is not a database sits at the target; reading the two titles back
    // shows that the database copy replaced it.
    WriteFileBytes(Target("tasks.db"), QByteArray(50000, 'x'));
    platform.fileAnswers = {Target("tasks.db")};
    ExportDatabase(state, platform);
    EXPECT_EQ(FirstColumn(Target("tasks.db"), "SELECT task FROM tasks ORDER BY id"), (QStringList{"first", "second"}));
    EXPECT_EQ(Entries(exportFolder.path()), QStringList{QStringLiteral("tasks.db")});
}

struct StampCase {
    const char* locale;
    const char* pattern;
};

class DatabaseExportDialog : public DatabaseExportTest, public ::testing::WithParamInterface<StampCase> { };

TEST_P(DatabaseExportDialog, ProposesANameStampedByTheLocale)
{
    // The destructor restores the previous default locale.
    QLocale::setDefault(QLocale(QLatin1String(GetParam().locale)));
    // An empty answer acts as a cancelled dialog, so no message may follow.
    platform.fileAnswers = {QString()};
    // The time is read before and after the call because the seconds may tick over in between; the
    // proposed name must match one of the two readings.
    const QDateTime before = QDateTime::currentDateTime();
    ExportDatabase(state, platform);
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_EQ(platform.fileDialogs.size(), 1);
    EXPECT_EQ(platform.fileDialogs[0].title, QStringLiteral("Export Task Database"));
    EXPECT_EQ(platform.fileDialogs[0].filter, QStringLiteral("SQLite DB|*.db|All Files|*.*"));
    const QString pattern = QLatin1String(GetParam().pattern);
    EXPECT_TRUE(platform.fileDialogs[0].defaultName == before.toString(pattern)
                || platform.fileDialogs[0].defaultName == after.toString(pattern))
        << platform.fileDialogs[0].defaultName.toStdString();
    EXPECT_TRUE(platform.messages.isEmpty());
}

// Quoted text in a QDateTime pattern is literal. For example, 14:07:09 on 5 March 2025 gives
// "03052025_140709_td_tasks_backup.db" for en_US and "05032025_140709_td_tasks_backup.db" for
// en_GB.
INSTANTIATE_TEST_SUITE_P(Locales, DatabaseExportDialog,
                         ::testing::Values(StampCase{"en_US", "MMddyyyy_HHmmss'_td_tasks_backup.db'"},
                                           StampCase{"en_GB", "ddMMyyyy_HHmmss'_td_tasks_backup.db'"}));

TEST_F(DatabaseExportTest, DoesNothingWhileTheListIsEmpty)
{
    // With no task rows the export returns before it opens the save dialog.
    state.TaskRowIds.clear();
    ExportDatabase(state, platform);
    EXPECT_TRUE(platform.fileDialogs.isEmpty());
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(DatabaseExportTest, AMissingOrEmptyDatabaseIsReportedWithoutComingToTheFront)
{
    // Removes the WAL and shared-memory files so that the zero-length main file is all that
    // exists.
    for (const char* suffix : {"-wal", "-shm"})
        QFile::remove(folders.DatabaseFile() + QLatin1String(suffix));
    WriteFileBytes(folders.DatabaseFile(), {});
    QFile::remove(Target("empty.db"));
    // The first answer is used with the empty database file and the second after that file is
    // removed; both calls must give the same error.
    platform.fileAnswers = {Target("empty.db"), Target("missing.db")};
    ExportDatabase(state, platform);
    QFile::remove(folders.DatabaseFile());
    ExportDatabase(state, platform);
    EXPECT_EQ(Boxes(),
              (QStringList{QStringLiteral("Error!: No Task database file to back up.\n"),
                           QStringLiteral("Error!: No Task database file to back up.\n")}));
    // Unlike a success, an error does not bring the window to the front.
    EXPECT_EQ(platform.bringToFrontCalls, 0);
    EXPECT_EQ(Entries(exportFolder.path()), QStringList());
}

enum class Obstacle { TargetIsAFolder, FolderWriteProtected, DiskFull };

struct ObstacleCase {
    const char* name;
    Obstacle obstacle;
};

class DatabaseExportFailures : public DatabaseExportTest, public ::testing::WithParamInterface<ObstacleCase> { };

TEST_P(DatabaseExportFailures, AreReportedAndLeaveWhatWasThere)
{
    // Twenty tasks with 4000-character details make the database larger than the 40000-byte disk
    // set up below.
    for (int i = 0; i < 20; ++i)
        AddTask({.details = QString(4000, u'd')});
    const QString folder = exportFolder.filePath(QStringLiteral("target"));
    QDir().mkdir(folder);
    const QString path = folder + QStringLiteral("/tasks.db");
    std::optional<WriteProtectedFolder> protectedFolder;
    std::optional<SmallDisk> disk;
    switch (GetParam().obstacle) {
    case Obstacle::TargetIsAFolder:
        // A directory at the target path itself.
        QDir().mkdir(path);
        break;
    case Obstacle::FolderWriteProtected:
        WriteFileBytes(path, "earlier copy");
        protectedFolder.emplace(folder);
        // A process that can write to any folder, for example one running as root, cannot exercise
        // this case.
        if (!protectedFolder->Protected())
            GTEST_SKIP() << "this process can write to any folder";
        break;
    case Obstacle::DiskFull:
        // Limits writes in the folder to 40000 bytes; an empty Kind means neither way of limiting
        // was available.
        disk.emplace(folder, 40000);
        if (disk->Kind().isEmpty())
            GTEST_SKIP() << "neither a small tmpfs nor a file size limit is available here";
        WriteFileBytes(path, "earlier copy");
        break;
    }
    // The listing taken before the export, later compared to show that no stray file was left.
    const QStringList before = Entries(folder);

    platform.fileAnswers = {path};
    ExportDatabase(state, platform);
    // Lifts the write protection before the folder is read again.
    protectedFolder.reset();

    EXPECT_EQ(Boxes(), QStringList{FailureBox(path)});
    EXPECT_EQ(platform.messages.value(0).kind, MessageKind::Error);
    EXPECT_TRUE(platform.sounds.isEmpty());
    EXPECT_EQ(Entries(folder), before);
    // When the target is a folder there are no file bytes to compare.
    if (GetParam().obstacle != Obstacle::TargetIsAFolder) {
        EXPECT_EQ(FileBytes(path), QByteArray("earlier copy"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DatabaseExportFailures,
                         ::testing::Values(ObstacleCase{"TargetIsAFolder", Obstacle::TargetIsAFolder},
                                           ObstacleCase{"FolderWriteProtected", Obstacle::FolderWriteProtected},
                                           ObstacleCase{"DiskFull", Obstacle::DiskFull}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tandrel::test
