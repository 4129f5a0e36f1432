#include "export/DatabaseCopy.h"

#include "store/OnlineBackup.h"
#include "store/QuickCheck.h"
#include "store/ReadSnapshot.h"
#include "store/TaskStore.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>
#include <tuple>

namespace tandrel {

namespace {

// Pages copied between two progress reports, and between two looks at a
// request to cancel: 16 MB with the program's page size.
constexpr int PagesPerStep = 4096;
constexpr auto BusyPause = std::chrono::milliseconds(50);
// As long as a connection's busy timeout of 20000 ms.
constexpr int BusyRetries = 400;
constexpr qsizetype FileCopyChunkBytes = 1 << 20;

DatabaseCopyResult FailedBecause(QString reason)
{
    return {DatabaseCopyOutcome::Failed, std::move(reason)};
}

DatabaseCopyResult FailedBecause(const StoreError& error)
{
    return FailedBecause(error.text);
}

// The file system's words for the failure errno holds.
QString SystemReason()
{
    return qt_error_string(errno);
}

const DatabaseCopyResult Copied{DatabaseCopyOutcome::Copied, {}};
const DatabaseCopyResult CopyCancelled{DatabaseCopyOutcome::Cancelled, {}};

bool CancelRequested(const DatabaseCopyOptions& options)
{
    return options.cancelled && options.cancelled();
}

// True when the database's write-ahead log holds no change: no log file, or an
// empty one. A log that only seems to hold changes sends the copy the slower way.
bool LogIsEmpty(const QString& databasePath)
{
    struct stat log { };
    if (::stat(QFile::encodeName(databasePath + QStringLiteral("-wal")).constData(), &log) != 0)
        return errno == ENOENT;
    return log.st_size == 0;
}

// The database file's bytes, read through SQLite's own handle while the read
// transaction stands. With the log empty when it began, that transaction
// reads the file itself, and SQLite then lets no writer and no checkpoint
// change the file until it ends: the bytes are one committed state, copied
// at the speed of a plain file copy, which on the largest file is more than
// twice as fast as the online backup. Nothing when the file's handle cannot
// be had, so that the online backup copies instead.
std::optional<DatabaseCopyResult> CopyFileBytes(TaskStore& source, QFile& copy, const DatabaseCopyOptions& options)
{
    const Result<qint64> size = source.FileSize();
    if (!size)
        return std::nullopt;
    QByteArray chunk(FileCopyChunkBytes, Qt::Uninitialized);
    for (qint64 offset = 0; offset < *size; offset += chunk.size()) {
        if (CancelRequested(options))
            return CopyCancelled;
        const int amount = int(std::min<qint64>(chunk.size(), *size - offset));
        if (Outcome read = source.ReadFileBytes(offset, chunk.data(), amount); !read)
            return FailedBecause(read.Error());
        if (copy.write(chunk.constData(), amount) != amount)
            return FailedBecause(copy.errorString());
        if (options.progress)
            options.progress(double(offset + amount) / double(*size));
    }
    return copy.flush() ? Copied : FailedBecause(copy.errorString());
}

// SQLite's online backup, page by page, which also reads the changes still in
// the log; the read transaction keeps every step on the same state.
DatabaseCopyResult CopyPages(TaskStore& source, const QString& copyPath, const DatabaseCopyOptions& options)
{
    Result<TaskStore> copy = OpenTaskStore(copyPath);
    if (!copy)
        return FailedBecause(copy.Error());
    // The file is thrown away whole when anything fails, so it needs no journal.
    for (const char* setting : {"PRAGMA journal_mode=OFF;", "PRAGMA synchronous=OFF;"}) {
        if (Outcome set = copy->Execute(setting); !set)
            return FailedBecause(set.Error());
    }
    Result<OnlineBackup> backup = OnlineBackup::Begin(source, *copy);
    if (!backup)
        return FailedBecause(backup.Error());
    int busyRetries = 0;
    while (!CancelRequested(options)) {
        const Result<bool> done = backup->Step(PagesPerStep);
        if (!done) {
            const int code = done.Error().code;
            if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) || ++busyRetries > BusyRetries)
                return FailedBecause(done.Error());
            std::this_thread::sleep_for(BusyPause);
            continue;
        }
        if (*done) {
            const Outcome finished = backup->Finish();
            return finished ? Copied : FailedBecause(finished.Error());
        }
        if (options.progress)
            options.progress(backup->ShareCopied());
    }
    return CopyCancelled;
}

// Nothing when the copy passes SQLite's quick check; otherwise what the check,
// or the opening of the copy, found.
std::optional<QString> QuickCheckProblem(const QString& copyPath)
{
    Result<TaskStore> copy = OpenTaskStore(copyPath);
    if (!copy)
        return copy.Error().text;
    return QuickCheckProblem(*copy);
}

// Nothing once the file at path has reached the disk; otherwise why not.
std::optional<QString> FlushToDisk(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return SystemReason();
    std::optional<QString> problem;
    if (::fsync(descriptor) != 0)
        problem = SystemReason();
    ::close(descriptor);
    return problem;
}

// The check reads the copy from memory while the disk takes it in; both must succeed.
DatabaseCopyResult CheckAndFlush(const QString& copyPath)
{
    std::optional<QString> notFlushed;
    std::thread flush([&] { notFlushed = FlushToDisk(copyPath); });
    const std::optional<QString> problem = QuickCheckProblem(copyPath);
    flush.join();
    if (problem)
        return FailedBecause(*problem);
    return notFlushed ? FailedBecause(*notFlushed) : Copied;
}

DatabaseCopyResult MakeCopy(TaskStore& source, const QString& sourcePath, QTemporaryFile& copy,
                            const DatabaseCopyOptions& options)
{
    const ReadSnapshot snapshot(source);
    // BEGIN alone takes no lock; the first read does.
    if (const Result<qint64> reading = source.QueryInteger("SELECT COUNT(*) FROM sqlite_master"); !reading)
        return CancelRequested(options) ? CopyCancelled : FailedBecause(reading.Error());
    if (!snapshot.Begun())
        return FailedBecause(QStringLiteral("no read transaction could begin on the database"));
    // With changes in the log the file alone would miss them.
    if (LogIsEmpty(sourcePath)) {
        if (std::optional<DatabaseCopyResult> fileCopy = CopyFileBytes(source, copy, options))
            return *fileCopy;
    }
    copy.close();
    return CopyPages(source, copy.fileName(), options);
}

} // namespace

DatabaseCopyResult CopyDatabase(const QString& source, const QString& target, const DatabaseCopyOptions& options)
{
    Result<TaskStore> from = OpenTaskStore(source);
    if (!from)
        return {DatabaseCopyOutcome::SourceNotOpened, from.Error().text};
    if (options.checkpointFirst)
        from->CheckpointWithoutWaiting();
    if (options.cancelled)
        from->StopWaitingWhen([&options] { return CancelRequested(options); });

    const QFileInfo targetInfo(target);
    // Beside the target, so that the rename stays on one file system; hidden,
    // with a name no other program would pick.
    QTemporaryFile copy(targetInfo.absolutePath() + QStringLiteral("/.") + targetInfo.fileName()
                        + QStringLiteral(".XXXXXX"));
    if (!copy.open())
        return FailedBecause(copy.errorString());
    if (DatabaseCopyResult made = MakeCopy(*from, source, copy, options); made.outcome != DatabaseCopyOutcome::Copied)
        return made;
    copy.close();
    if (DatabaseCopyResult checked = CheckAndFlush(copy.fileName()); checked.outcome != DatabaseCopyOutcome::Copied)
        return checked;
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return FailedBecause(SystemReason());
    copy.setAutoRemove(false);
    // The rename itself reaches the disk with the folder.
    std::ignore = FlushToDisk(targetInfo.absolutePath());
    return Copied;
}

} // namespace tandrel
