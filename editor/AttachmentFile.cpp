#include "editor/AttachmentFile.h"

#include "editor/FileDescriptor.h"
#include "store/FileFailure.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace {

// A call on the file failed with error.
FileRead NotRead(int error)
{
    return {error == ENOENT || error == ENOTDIR ? FileReadOutcome::Missing : FileReadOutcome::Unreadable,
            {},
            FileFailure(error).text};
}

// What a file's type and size say about reading it; Read when it may be read.
FileReadOutcome Judge(const struct stat& status, qint64 maxSize)
{
    if (S_ISDIR(status.st_mode))
        return FileReadOutcome::Folder;
    if (!S_ISREG(status.st_mode))
        return FileReadOutcome::NotARegularFile;
    if (status.st_size > maxSize)
        return FileReadOutcome::TooLarge;
    if (status.st_size < 1)
        return FileReadOutcome::Empty;
    return FileReadOutcome::Read;
}

bool SameVersion(const struct stat& before, const struct stat& after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec
        && before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

// Reads until the buffer is full or the file ends; the count, or -1 on an error.
qint64 ReadInto(int descriptor, char* buffer, qint64 capacity)
{
    qint64 total = 0;
    while (total < capacity) {
        const ssize_t count = ::read(descriptor, buffer + total, static_cast<size_t>(capacity - total));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        total += count;
    }
    return total;
}

} // namespace

FileRead ReadWholeRegularFile(const QString& path, qint64 maxSize)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat chosen { };
    if (::stat(nativePath.constData(), &chosen) != 0)
        return NotRead(errno);
    if (const FileReadOutcome judged = Judge(chosen, maxSize); judged != FileReadOutcome::Read)
        return {judged, {}};

    const FileDescriptor file(::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        return NotRead(errno);
    // The path may name another file by now; what was opened is what counts.
    struct stat opened { };
    if (::fstat(file.Get(), &opened) != 0)
        return NotRead(errno);
    if (const FileReadOutcome judged = Judge(opened, maxSize); judged != FileReadOutcome::Read)
        return {judged, {}};

    // One byte more than the size: filling it means the file grew while it was read.
    QByteArray bytes(opened.st_size + 1, Qt::Uninitialized);
    const qint64 count = ReadInto(file.Get(), bytes.data(), bytes.size());
    if (count < 0)
        return NotRead(errno);
    struct stat afterwards { };
    if (::fstat(file.Get(), &afterwards) != 0)
        return NotRead(errno);
    if (count != opened.st_size || !SameVersion(opened, afterwards))
        return {count > maxSize ? FileReadOutcome::TooLarge : FileReadOutcome::ChangedWhileRead, {}};
    bytes.truncate(count);
    return {FileReadOutcome::Read, std::move(bytes)};
}

} // namespace tandrel
