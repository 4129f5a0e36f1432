#include "export/DatabaseCopy.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <thread>

namespace tandrel {

namespace {

constexpr int BusyTimeoutMilliseconds = 20000;
// Pages copied between two progress reports, and between two looks at a
// request to cancel: 16 MB with the program's page size.
constexpr int PagesPerStep = 4096;
constexpr int BusyPauseMilliseconds = 50;
constexpr int BusyRetries = BusyTimeoutMilliseconds / BusyPauseMilliseconds;
constexpr qsizetype FileCopyChunkBytes = 1 << 20;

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

// True when the database's write-ahead log holds no change: no log file, or an
// empty one. A log that only seems to hold changes sends the copy the slower way.
bool LogIsEmpty(const QString& databasePath)
{
    struct stat log {};
    if (::stat(QFile::encodeName(databasePath + QStringLiteral("-wal")).constData(), &log) != 0)
        return errno == ENOENT;
    return log.st_size == 0;
}

// One read transaction on the source for the whole copy. In write-ahead-log
// mode it never holds a writer up, and nothing another connection commits
// meanwhile reaches what it reads: the online backup, which starts over
// whenever the source changes between two of its steps, then sees no change.
class ReadTransaction {
public:
    explicit ReadTransaction(Connection& source)
        : source_(source)
        , begun_(source.Execute("BEGIN"))
        // BEGIN alone takes no lock; the first read does.
        , reading_(begun_ && source.Execute("SELECT COUNT(*) FROM sqlite_master"))
    {
    }
    ~ReadTransaction()
    {
        if (begun_)
            source_.Execute("COMMIT");
    }
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    bool Reading() const { return reading_; }

private:
    Connection& source_;
    const bool begun_;
    const bool reading_;
};

enum class CopyResult { Copied, Failed, Cancelled, NotPossible };

bool Cancelled(const DatabaseCopyOptions& options)
{
    return options.cancelled && options.cancelled();
}

// Waits for another program's lock as the busy timeout would, but gives up
// as soon as the copy is cancelled.
int WaitUnlessCancelled(void* options, int waitsSoFar)
{
    if (Cancelled(*static_cast<const DatabaseCopyOptions*>(options)) || waitsSoFar >= BusyRetries)
        return 0;
    sqlite3_sleep(BusyPauseMilliseconds);
    return 1;
}

// The database file's bytes, read through SQLite's own handle while the read
// transaction stands. With the log empty when it began, that transaction
// reads the file itself, and SQLite then lets no writer and no checkpoint
// change the file until it ends: the bytes are one committed state, copied
// at the speed of a plain file copy.
CopyResult CopyFileBytes(Connection& source, QFile& copy, const DatabaseCopyOptions& options)
{
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(source.handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return CopyResult::NotPossible;

    QByteArray chunk(FileCopyChunkBytes, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size; offset += chunk.size()) {
        if (Cancelled(options))
            return CopyResult::Cancelled;
        const int amount = int(std::min<sqlite3_int64>(chunk.size(), size - offset));
        if (file->pMethods->xRead(file, chunk.data(), amount, offset) != SQLITE_OK ||
            copy.write(chunk.constData(), amount) != amount)
            return CopyResult::Failed;
        if (options.progress)
            options.progress(double(offset + amount) / double(size));
    }
    return copy.flush() ? CopyResult::Copied : CopyResult::Failed;
}

// SQLite's online backup, page by page, which also reads the changes still in
// the log; the read transaction keeps every step on the same state.
CopyResult CopyPages(Connection& source, const QString& copyPath, const DatabaseCopyOptions& options)
{
    Connection copy;
    if (!copy.Open(copyPath))
        return CopyResult::Failed;
    // The file is thrown away whole when anything fails, so it needs no journal.
    if (!copy.Execute("PRAGMA journal_mode=OFF;") || !copy.Execute("PRAGMA synchronous=OFF;"))
        return CopyResult::Failed;
    sqlite3_backup* backup = sqlite3_backup_init(copy.handle, "main", source.handle, "main");
    if (!backup)
        return CopyResult::Failed;
    int result = SQLITE_OK;
    int busyRetries = 0;
    bool cancelled = false;
    while (!(cancelled = Cancelled(options))) {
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
        if (options.progress && pages > 0)
            options.progress(1.0 - double(sqlite3_backup_remaining(backup)) / pages);
    }
    const bool finished = sqlite3_backup_finish(backup) == SQLITE_OK;
    if (cancelled)
        return CopyResult::Cancelled;
    return result == SQLITE_DONE && finished ? CopyResult::Copied : CopyResult::Failed;
}

bool PassesQuickCheck(const QString& copyPath)
{
    Connection copy;
    if (!copy.Open(copyPath))
        return false;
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

// The check reads the copy from memory while the disk takes it in; both must succeed.
bool CheckAndFlush(const QString& copyPath)
{
    bool flushed = false;
    std::thread flush([&] { flushed = FlushToDisk(copyPath); });
    const bool passed = PassesQuickCheck(copyPath);
    flush.join();
    return passed && flushed;
}

CopyResult MakeCopy(Connection& source, const QString& sourcePath, QTemporaryFile& copy,
                    const DatabaseCopyOptions& options)
{
    const ReadTransaction snapshot(source);
    if (!snapshot.Reading())
        return Cancelled(options) ? CopyResult::Cancelled : CopyResult::Failed;
    // With changes in the log the file alone would miss them.
    if (LogIsEmpty(sourcePath)) {
        const CopyResult fileCopy = CopyFileBytes(source, copy, options);
        if (fileCopy != CopyResult::NotPossible)
            return fileCopy;
    }
    copy.close();
    return CopyPages(source, copy.fileName(), options);
}

} // namespace

DatabaseCopyOutcome CopyDatabase(const QString& source, const QString& target, const DatabaseCopyOptions& options)
{
    Connection from;
    if (!from.Open(source))
        return DatabaseCopyOutcome::SourceNotOpened;
    if (options.checkpointFirst)
        CheckpointWithoutWaiting(from);
    if (options.cancelled)
        sqlite3_busy_handler(from.handle, &WaitUnlessCancelled, const_cast<DatabaseCopyOptions*>(&options));

    const QFileInfo targetInfo(target);
    // Beside the target, so that the rename stays on one file system; hidden,
    // with a name no other program would pick.
    QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return DatabaseCopyOutcome::Failed;
    switch (MakeCopy(from, source, copy, options)) {
    case CopyResult::Copied:
        break;
    case CopyResult::Cancelled:
        return DatabaseCopyOutcome::Cancelled;
    case CopyResult::Failed:
    case CopyResult::NotPossible:
        return DatabaseCopyOutcome::Failed;
    }
    copy.close();
    if (!CheckAndFlush(copy.fileName()))
        return DatabaseCopyOutcome::Failed;
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return DatabaseCopyOutcome::Failed;
    copy.setAutoRemove(false);
    // The rename itself reaches the disk with the folder.
    FlushToDisk(targetInfo.absolutePath());
    return DatabaseCopyOutcome::Copied;
}

} // namespace tandrel
