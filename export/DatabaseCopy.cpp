#include "export/DatabaseCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tandrel {

namespace {

constexpr int BusyTimeoutMilliseconds = 20000;
// Pages copied between two progress reports: 16 MB with the program's page size.
constexpr int PagesPerStep = 4096;
constexpr int BusyPauseMilliseconds = 50;
constexpr int BusyRetries = BusyTimeoutMilliseconds / BusyPauseMilliseconds;

class Connection {
public:
    Connection() = default;
    ~Connection() { sqlite3_close_v2(handle); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Open(const QString& path)
    {
        const bool opened =
            sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        sqlite3_busy_timeout(handle, BusyTimeoutMilliseconds);
        return opened;
    }
    bool Execute(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* handle = nullptr;
};

// A checkpoint that would have to wait for another writer is left out: the
// copy reads the committed changes from the log all the same.
void CheckpointWithoutWaiting(Connection& source)
{
    sqlite3_busy_timeout(source.handle, 0);
    source.Execute("PRAGMA wal_checkpoint(TRUNCATE);");
    sqlite3_busy_timeout(source.handle, BusyTimeoutMilliseconds);
}

bool CopyPages(Connection& source, Connection& copy, const std::function<void(double)>& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle, "main", source.handle, "main");
    if (!backup)
        return false;
    int result = SQLITE_OK;
    int busyRetries = 0;
    while (true) {
        result = sqlite3_backup_step(backup, PagesPerStep);
        if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
            if (++busyRetries > BusyRetries)
                break;
            sqlite3_sleep(BusyPauseMilliseconds);
            continue;
        }
        if (result != SQLITE_OK)
            break;
        const int pages = sqlite3_backup_pagecount(backup);
        if (progress && pages > 0)
            progress(1.0 - double(sqlite3_backup_remaining(backup)) / pages);
    }
    const bool finished = sqlite3_backup_finish(backup) == SQLITE_OK;
    return result == SQLITE_DONE && finished;
}

bool PassesQuickCheck(Connection& copy)
{
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(copy.handle, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return false;
    bool passed = sqlite3_step(check) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") == 0;
    // A second row is a second problem.
    passed = passed && sqlite3_step(check) == SQLITE_DONE;
    sqlite3_finalize(check);
    return passed;
}

bool FlushToDisk(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool flushed = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return flushed;
}

// Makes the copy in the file at path: pages, check, disk.
bool MakeCheckedCopy(Connection& source, const QString& path, const std::function<void(double)>& progress)
{
    Connection copy;
    if (!copy.Open(path))
        return false;
    // The file is thrown away whole when anything fails, so it needs no journal.
    if (!copy.Execute("PRAGMA journal_mode=OFF;") || !copy.Execute("PRAGMA synchronous=OFF;"))
        return false;
    return CopyPages(source, copy, progress) && PassesQuickCheck(copy);
}

} // namespace

DatabaseCopyOutcome CopyDatabase(const QString& source, const QString& target, const DatabaseCopyOptions& options)
{
    Connection from;
    if (!from.Open(source))
        return DatabaseCopyOutcome::SourceNotOpened;
    if (options.checkpointFirst)
        CheckpointWithoutWaiting(from);

    const QFileInfo targetInfo(target);
    // Beside the target, so that the rename stays on one file system; hidden,
    // with a name no other program would pick.
    QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return DatabaseCopyOutcome::Failed;
    copy.close();
    if (!MakeCheckedCopy(from, copy.fileName(), options.progress) || !FlushToDisk(copy.fileName()))
        return DatabaseCopyOutcome::Failed;
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return DatabaseCopyOutcome::Failed;
    copy.setAutoRemove(false);
    // The rename itself reaches the disk with the folder.
    FlushToDisk(targetInfo.absolutePath());
    return DatabaseCopyOutcome::Copied;
}

} // namespace tandrel
