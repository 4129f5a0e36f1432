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
// Pages copied between two progress reports: 16 MB with the program's page size.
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

enum class FileCopy { Copied, Failed, NotPossible };

// The database file's bytes, read through SQLite's own handle while a read
// transaction stands. With the log empty when it began, that transaction
// reads the file itself, and SQLite then lets no writer and no checkpoint
// change the file until it ends: the bytes are one committed state, copied
// at the speed of a plain file copy. With changes in the log the file alone
// would miss them, and the copy is not possible this way.
FileCopy CopyFileWhileReading(Connection& source, const QString& sourcePath, QFile& copy,
                              const std::function<void(double)>& progress)
{
    if (!source.Execute("BEGIN") || !source.Execute("SELECT COUNT(*) FROM sqlite_master"))
        return FileCopy::Failed;
    struct EndTransaction {
        Connection& source;
        ~EndTransaction() { source.Execute("COMMIT"); }
    } endTransaction{source};
    if (!LogIsEmpty(sourcePath))
        return FileCopy::NotPossible;
    sqlite3_file* file = nullptr;
    sqlite3_int64 size = 0;
    if (sqlite3_file_control(source.handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return FileCopy::NotPossible;

    QByteArray chunk(FileCopyChunkBytes, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size; offset += chunk.size()) {
        const int amount = int(std::min<sqlite3_int64>(chunk.size(), size - offset));
        if (file->pMethods->xRead(file, chunk.data(), amount, offset) != SQLITE_OK ||
            copy.write(chunk.constData(), amount) != amount)
            return FileCopy::Failed;
        if (progress)
            progress(double(offset + amount) / double(size));
    }
    return copy.flush() ? FileCopy::Copied : FileCopy::Failed;
}

// SQLite's online backup, page by page, which also reads the changes still in the log.
bool CopyPages(Connection& source, const QString& copyPath, const std::function<void(double)>& progress)
{
    Connection copy;
    if (!copy.Open(copyPath))
        return false;
    // The file is thrown away whole when anything fails, so it needs no journal.
    if (!copy.Execute("PRAGMA journal_mode=OFF;") || !copy.Execute("PRAGMA synchronous=OFF;"))
        return false;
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

bool MakeCopy(Connection& source, const QString& sourcePath, QTemporaryFile& copy,
              const std::function<void(double)>& progress)
{
    const FileCopy fileCopy = CopyFileWhileReading(source, sourcePath, copy, progress);
    copy.close();
    if (fileCopy == FileCopy::NotPossible)
        return CopyPages(source, copy.fileName(), progress);
    return fileCopy == FileCopy::Copied;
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
    if (!copy.open() || !MakeCopy(from, source, copy, options.progress) || !CheckAndFlush(copy.fileName()))
        return DatabaseCopyOutcome::Failed;
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return DatabaseCopyOutcome::Failed;
    copy.setAutoRemove(false);
    // The rename itself reaches the disk with the folder.
    FlushToDisk(targetInfo.absolutePath());
    return DatabaseCopyOutcome::Copied;
}

} // namespace tandrel
