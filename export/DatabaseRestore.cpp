#include "export/DatabaseRestore.h"

#include "export/BackupContent.h"
#include "export/DatabaseBackups.h"
#include "export/DatabaseCopy.h"
#include "store/DatabaseFile.h"
#include "store/OnlineBackup.h"
#include "store/ReadOnlyDatabase.h"
#include "store/ReadSnapshot.h"
#include "store/TaskStore.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

namespace tandrel {

namespace {

// Pages copied in between two progress reports: 4 MB with the program's page size.
constexpr int PagesPerStep = 1024;
// The share of the work the copy of what the database held takes; the copy in takes the rest.
constexpr double KeepingShare = 0.5;

RestoreResult Ended(RestoreOutcome outcome, QString reason)
{
    return {outcome, std::move(reason)};
}

// A copy of the backup vacuumed to the database's page size, removed with this.
struct RestoreSource {
    std::unique_ptr<QTemporaryFile> vacuumed;
    std::optional<ReadOnlyDatabase> database;
};

Result<qint64> PageSize(TaskStore& store)
{
    return store.QueryInteger("PRAGMA page_size");
}

// The statement that asks for a page size; nothing for a size SQLite does not
// have. A pragma takes no bound value, so each size has its own text.
std::optional<std::string_view> PageSizeSetting(qint64 pageSize)
{
    static constexpr std::array<std::string_view, 8> Settings{
        "PRAGMA page_size = 512",  "PRAGMA page_size = 1024",  "PRAGMA page_size = 2048",  "PRAGMA page_size = 4096",
        "PRAGMA page_size = 8192", "PRAGMA page_size = 16384", "PRAGMA page_size = 32768", "PRAGMA page_size = 65536"};
    for (std::size_t power = 0; power < Settings.size(); ++power) {
        if (pageSize == qint64(512) << power)
            return Settings[power];
    }
    return std::nullopt;
}

Result<RestoreSource> SourceForPageSize(ReadOnlyDatabase& backup, qint64 pageSize, const QString& folder)
{
    const std::optional<std::string_view> setting = PageSizeSetting(pageSize);
    if (!setting)
        return StoreError{QStringLiteral("the database has a page size SQLite does not make"), 0};
    RestoreSource source;
    source.vacuumed = std::make_unique<QTemporaryFile>(folder + QStringLiteral(".restore-XXXXXX"));
    // VACUUM INTO takes an empty file.
    if (!source.vacuumed->open())
        return StoreError{source.vacuumed->errorString(), 0};
    source.vacuumed->close();
    // Asked for before the vacuum, the page size is the one its copy gets.
    const Outcome vacuumed = backup.Store().Execute(*setting).AndThen(
        [&] { return backup.Store().Execute("VACUUM INTO ?", source.vacuumed->fileName()); });
    if (!vacuumed)
        return vacuumed.Error();
    Result<ReadOnlyDatabase> copy = ReadOnlyDatabase::Open(source.vacuumed->fileName());
    if (!copy)
        return copy.Error();
    source.database.emplace(std::move(*copy));
    return source;
}

// Copies every page of source into target in one write transaction of target's.
Outcome CopyPagesInto(TaskStore& source, TaskStore& target, const std::function<void(double)>& progress)
{
    // One state of the source for every step.
    const ReadSnapshot snapshot(source);
    Result<OnlineBackup> backup = OnlineBackup::Begin(source, target);
    if (!backup)
        return backup.Error();
    for (;;) {
        const Result<bool> done = backup->Step(PagesPerStep);
        if (!done)
            return done.Error();
        if (*done) {
            Outcome finished = backup->Finish();
            if (finished)
                progress(1);
            return finished;
        }
        progress(backup->ShareCopied());
    }
}

// Replaces the content of the database at databasePath with backup's.
Outcome ReplaceContent(const QString& databasePath, ReadOnlyDatabase& backup, const QString& folder,
                       const std::function<void(double)>& progress)
{
    Result<TaskStore> live = OpenTaskStore(databasePath);
    if (!live)
        return live.Error();
    const Result<qint64> livePageSize = PageSize(*live);
    if (!livePageSize)
        return livePageSize.Error();
    const Result<qint64> backupPageSize = PageSize(backup.Store());
    if (!backupPageSize)
        return backupPageSize.Error();
    std::optional<Result<RestoreSource>> resized;
    if (*livePageSize != *backupPageSize) {
        resized.emplace(SourceForPageSize(backup, *livePageSize, folder));
        if (!*resized)
            return resized->Error();
    }
    Outcome copied = CopyPagesInto(resized ? (*resized)->database->Store() : backup.Store(), *live, progress);
    if (copied)
        // The main file takes the new content now rather than at some later checkpoint.
        live->CheckpointWithoutWaiting();
    return copied;
}

} // namespace

RestoreResult RestoreDatabase(const QString& databasePath, const QString& backupPath, const QDateTime& moment,
                              const std::function<void(double)>& progress)
{
    const auto report = [&progress](double share) {
        if (progress)
            progress(share);
    };
    if (QFileInfo(backupPath) == QFileInfo(databasePath))
        return Ended(RestoreOutcome::Refused, TheDatabaseItself);
    Result<ReadOnlyDatabase> backup = ReadOnlyDatabase::Open(backupPath);
    if (!backup)
        return Ended(RestoreOutcome::Refused, backup.Error().text);
    const BackupContent content = ReadBackupContent(backup->Store());
    if (content.problem)
        return Ended(RestoreOutcome::Refused, *content.problem);

    const QString folder = BackupFolder(databasePath);
    if (!MakeBackupFolder(folder))
        return Ended(RestoreOutcome::CurrentNotKept, QStringLiteral("The backup folder could not be made."));
    const DatabaseCopyResult kept = CopyDatabase(
        databasePath, folder + BeforeRestoreFileName(moment),
        {.checkpointFirst = true, .progress = [&](double share) { report(share * KeepingShare); }, .cancelled = {}});
    if (kept.outcome != DatabaseCopyOutcome::Copied)
        return Ended(RestoreOutcome::CurrentNotKept, kept.reason);

    if (const Outcome replaced = ReplaceContent(
            databasePath, *backup, folder, [&](double share) { report(KeepingShare + share * (1 - KeepingShare)); });
        !replaced)
        return Ended(RestoreOutcome::Failed, replaced.Error().text);
    // The program's other connections and its listeners learn of the change through the count of rows written.
    CountRowsWritten(quint64(content.tasks + content.projects) + 1);
    PrepareDatabase(databasePath);
    report(1);
    return Ended(RestoreOutcome::Restored, {});
}

} // namespace tandrel
