/*
 * Checks how the CSV and JSON task exports react when the database or the target file fails. A
 * parameterized suite sets up one failure per case, runs the export with the dialog answering a
 * path inside a fresh "target" folder, and then compares the message boxes shown and whatever is
 * left in that folder. A second test checks that a failed export leaves an existing file byte for
 * byte. A third test calls WriteTaskExport directly and checks the status and the system's reason
 * text it returns.
 */
#include "export/TaskExport.h"
#include "export/TaskExportFile.h"
#include "tests/export/ExportFixture.h"
#include "tests/export/FileSystemLimits.h"

#include <QFile>

#include <functional>

namespace tandrel::test {
namespace {

// The two formats word their no-data box differently ("Uh Oh!" against "Uh oh!", "tasks" against
// "records"), so each case lists the exact text its format shows.
const QString CsvNoData = QStringLiteral("Uh Oh!: No tasks were exported. There may be no data available.\n");
const QString JsonNoData
    = QStringLiteral("Uh oh!: No records were exported. There may be no tasks in the selected project.\n");

// Each value is set up by its own branch of the switch in the test body before the export runs.
enum class Failure { DatabaseMissing, QueryFails, FolderWriteProtected, TargetIsAFolder, DiskFull };

struct FailureCase {
    const char* name;
    Failure failure;
    // True runs ExportTasksCsv and names the target "tasks.csv"; false runs ExportTasksJson with
    // "tasks.json".
    bool csv;
    // The boxes' texts, with %DB% and %PATH% standing for the database and the chosen file.
    QStringList boxes;
};

class ExportFailures : public ExportFixture, public ::testing::WithParamInterface<FailureCase> {
protected:
    // Reads the path field, so the test must set path before expanding any box; for example
    // "Error!: Could not create file: %PATH%" becomes that text followed by folder + "/tasks.csv".
    QString Expand(QString box) const
    {
        return box.replace(QStringLiteral("%DB%"), folders.DatabaseFile()).replace(QStringLiteral("%PATH%"), path);
    }

    QString path;
};

TEST_P(ExportFailures, AreReportedAndLeaveNoFileUnderTheName)
{
    const FailureCase& failure = GetParam();
    // Long enough that the file cannot fit the full disk's room.
    AddTask({.details = QString(4000, u'd')});
    // With the task above this makes 21 tasks, each holding 4000 characters of details, so the
    // details alone come to 84000 characters.
    for (int i = 0; i < 20; ++i)
        AddTask({.details = QString(4000, u'd')});
    const QString extension = failure.csv ? QStringLiteral(".csv") : QStringLiteral(".json");
    const QString folder = exportFolder.filePath(QStringLiteral("target"));
    // A dedicated subfolder lets the protection or the disk limit apply to it alone, and lets
    // Entries list only what the export left there.
    QDir().mkdir(folder);
    path = folder + QStringLiteral("/tasks") + extension;

    // Only the case that needs one constructs it, and each is undone when it is destroyed or
    // reset.
    std::optional<WriteProtectedFolder> protectedFolder;
    std::optional<SmallDisk> disk;
    switch (failure.failure) {
    case Failure::DatabaseMissing:
        // Removes the database together with its "-wal" and "-shm" side files, so no part of it is
        // left to open.
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(folders.DatabaseFile() + QLatin1String(suffix));
        break;
    case Failure::QueryFails:
        // The file still opens as a database, but the export's query then has no tasks table to
        // read.
        RunStatement(folders.DatabaseFile(), "DROP TABLE tasks");
        break;
    case Failure::FolderWriteProtected:
        protectedFolder.emplace(folder);
        // When the protection does not take hold for this process, the case cannot fail as
        // intended, so it is skipped rather than reported as a failure.
        if (!protectedFolder->Protected())
            GTEST_SKIP() << "this process can write to any folder";
        break;
    case Failure::TargetIsAFolder:
        // A directory under the chosen name means the export cannot create a file there.
        QDir().mkdir(path);
        break;
    case Failure::DiskFull:
        disk.emplace(folder, 40000);
        // An empty Kind means no way of limiting the room was found.
        if (disk->Kind().isEmpty())
            GTEST_SKIP() << "neither a small tmpfs nor a file size limit is available here";
        break;
    }

    // The fake save dialog answers with this path.
    platform.fileAnswers = {path};
    if (failure.csv)
        ExportTasksCsv(state, std::nullopt, platform);
    else
        ExportTasksJson(state, std::nullopt, platform);
    // Lifts the protection as soon as the export returns, before the folder is listed and checked.
    protectedFolder.reset();

    QStringList expected;
    for (const QString& box : failure.boxes)
        expected.append(Expand(box));
    EXPECT_EQ(Boxes(), expected);
    // Each box shown brings the window to the front once, so the count must equal the number of
    // boxes.
    EXPECT_EQ(platform.bringToFrontCalls, expected.size());
    const QStringList left = Entries(folder);
    // The folder put in the way must be the only entry. A full disk may leave nothing or only
    // SmallDisk's "filler". Every other case must leave the folder empty, with no partial file.
    if (failure.failure == Failure::TargetIsAFolder)
        EXPECT_EQ(left, QStringList{QStringLiteral("tasks") + extension}) << "only the folder that was there";
    else if (failure.failure == Failure::DiskFull)
        EXPECT_TRUE(left.isEmpty() || left == QStringList{QStringLiteral("filler")}) << left.join(u' ').toStdString();
    else
        EXPECT_EQ(left, QStringList());
}

// The CSV export shows the error and then its no-data box. The JSON export shows only the no-data
// box when the database fails, and only the error, ending in a line feed, when the file fails. The
// lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportFailures,
    ::testing::Values(FailureCase{"CsvDatabaseMissing",
                                  Failure::DatabaseMissing,
                                  true,
                                  {QStringLiteral("Error!: Unable to open database: %DB%"), CsvNoData}},
                      FailureCase{"JsonDatabaseMissing", Failure::DatabaseMissing, false, {JsonNoData}},
                      FailureCase{"CsvQueryFails",
                                  Failure::QueryFails,
                                  true,
                                  {QStringLiteral("Error!: Could not query database."), CsvNoData}},
                      FailureCase{"JsonQueryFails", Failure::QueryFails, false, {JsonNoData}},
                      FailureCase{"CsvFolderWriteProtected",
                                  Failure::FolderWriteProtected,
                                  true,
                                  {QStringLiteral("Error!: Could not create file: %PATH%"), CsvNoData}},
                      FailureCase{"JsonFolderWriteProtected",
                                  Failure::FolderWriteProtected,
                                  false,
                                  {QStringLiteral("Error!: Could not create file: %PATH%\n")}},
                      FailureCase{"CsvTargetIsAFolder",
                                  Failure::TargetIsAFolder,
                                  true,
                                  {QStringLiteral("Error!: Could not create file: %PATH%"), CsvNoData}},
                      FailureCase{"JsonTargetIsAFolder",
                                  Failure::TargetIsAFolder,
                                  false,
                                  {QStringLiteral("Error!: Could not create file: %PATH%\n")}},
                      FailureCase{"CsvDiskFull",
                                  Failure::DiskFull,
                                  true,
                                  {QStringLiteral("Error!: Could not create file: %PATH%"), CsvNoData}},
                      FailureCase{"JsonDiskFull",
                                  Failure::DiskFull,
                                  false,
                                  {QStringLiteral("Error!: Could not create file: %PATH%\n")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExportFixture, AFailedExportLeavesTheFileAlreadyThereAsItWas)
{
    AddTask({});
    const QString folder = exportFolder.filePath(QStringLiteral("target"));
    QDir().mkdir(folder);
    const QString path = folder + QStringLiteral("/tasks.csv");
    // The earlier contents that must survive the failed export unchanged.
    WriteFileBytes(path, "earlier export\n");
    {
        // The block scope ends the protection before the file is read back.
        WriteProtectedFolder protectedFolder(folder);
        if (!protectedFolder.Protected())
            GTEST_SKIP() << "this process can write to any folder";
        platform.fileAnswers = {path};
        ExportTasksCsv(state, std::nullopt, platform);
    }
    EXPECT_EQ(FileBytes(path), QByteArray("earlier export\n"));
    EXPECT_EQ(Boxes().value(0), QStringLiteral("Error!: Could not create file: ") + path);
}

class TaskExportReasons : public ExportFixture { };

// Each failed export carries the reason the system gave, SQLite's or the file
// system's, beside what failed.
TEST_F(TaskExportReasons, AFailedExportCarriesTheSystemsReason)
{
    AddTask({});
    const QString folderInTheWay = exportFolder.filePath(QStringLiteral("taken"));
    QDir().mkdir(folderInTheWay);
    const QString garbage = exportFolder.filePath(QStringLiteral("garbage.db"));
    // 8192 bytes of 'x' make a file that exists but is not in SQLite's format, so it opens and the
    // first query fails.
    WriteFileBytes(garbage, QByteArray(8192, 'x'));
    // Each case names the database and the target to use, and the status and reason
    // WriteTaskExport must return.
    const struct {
        const char* name;
        QString database;
        QString target;
        TaskExportResult::Status status;
        const char* reason;
    } cases[] = {
        {"no database", exportFolder.filePath(QStringLiteral("missing.db")),
         exportFolder.filePath(QStringLiteral("a.csv")), TaskExportResult::Status::DatabaseNotOpened,
         "unable to open database file"},
        {"not a database", garbage, exportFolder.filePath(QStringLiteral("b.csv")),
         TaskExportResult::Status::QueryFailed, "file is not a database"},
        {"a folder under the name", folders.DatabaseFile(), folderInTheWay, TaskExportResult::Status::FileNotWritten,
         "Filename refers to a directory"},
    };
    for (const auto& exportCase : cases) {
        SCOPED_TRACE(exportCase.name);
        // Called without any dialog or boxes, so only the returned result is checked.
        const TaskExportResult result
            = WriteTaskExport(exportCase.database, std::nullopt, ExportFormat::Csv, exportCase.target);
        EXPECT_EQ(result.status, exportCase.status);
        EXPECT_EQ(result.reason, QString::fromUtf8(exportCase.reason));
    }
}

} // namespace
} // namespace tandrel::test
