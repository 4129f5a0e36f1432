/*
 * Test helpers that give export and backup tests a folder they cannot write to and a disk with
 * little room. This still works when the tests run as root, whose file-permission overrides would
 * otherwise win. Each helper sets up its limit in the constructor, records what it changed, and
 * undoes only that in the destructor, so it must be destroyed on the thread that built it.
 */
#include "tests/export/FileSystemLimits.h"

#include <QFile>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tandrel::test {

namespace {

// Total size of the tmpfs; the room asked for is carved out of it.
constexpr qint64 TmpfsBytes = 64 * 1024;

struct Capabilities {
    // Capability format version 3, with pid 0 meaning the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

// Capabilities belong to each thread; the raw calls change only this one's.
bool SetOverrideEffective(bool effective)
{
    Capabilities capabilities;
    if (syscall(SYS_capget, &capabilities.header, capabilities.data) != 0)
        return false;
    // Both capability numbers are below 32, so they live in the first data word.
    const __u32 overrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (effective)
        capabilities.data[0].effective |= overrides & capabilities.data[0].permitted;
    else
        capabilities.data[0].effective &= ~overrides;
    return syscall(SYS_capset, &capabilities.header, capabilities.data) == 0;
}

bool CanCreateFileIn(const QString& folder)
{
    const QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.write-probe"));
    // O_EXCL with a probe name makes the check create a fresh file instead of opening one that
    // already exists.
    const int descriptor = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    ::unlink(probe.constData());
    return true;
}

} // namespace

WriteProtectedFolder::WriteProtectedFolder(const QString& folder)
    : folder_(folder)
{
    ::chmod(QFile::encodeName(folder).constData(), 0555);
    // Only root has the overrides to set aside; for other users the mode change is enough.
    if (geteuid() == 0)
        capabilitiesLowered_ = SetOverrideEffective(false);
    // Protection is judged by trying to create a file, since neither chmod nor the capability
    // calls are checked.
    protected_ = !CanCreateFileIn(folder);
}

WriteProtectedFolder::~WriteProtectedFolder()
{
    if (capabilitiesLowered_)
        SetOverrideEffective(true);
    ::chmod(QFile::encodeName(folder_).constData(), 0755);
}

SmallDisk::SmallDisk(const QString& folder, qint64 room)
    : folder_(folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const QByteArray options = "size=" + QByteArray::number(TmpfsBytes) + ",mode=0755";
    // Mounting needs privilege; where it fails, the fallback below is a limit on file size.
    if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0) {
        mounted_ = true;
        QFile filler(folder + QStringLiteral("/filler"));
        if (filler.open(QIODevice::WriteOnly))
            filler.write(QByteArray(TmpfsBytes - room, 'x'));
        filler.close();
        // What the filler could not take stays free as well: the room is at most what was asked.
        kind_ = QStringLiteral("a %1-byte tmpfs").arg(TmpfsBytes);
        return;
    }
    rlimit previous{};
    if (getrlimit(RLIMIT_FSIZE, &previous) != 0)
        return;
    rlimit limited = previous;
    limited.rlim_cur = rlim_t(room);
    // SIGXFSZ is ignored before the limit applies, so a write past it fails instead of ending the
    // test process.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    if (setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        // If setrlimit fails, previousLimit_ stays empty, so the destructor restores neither the
        // limit nor the handler.
        std::signal(SIGXFSZ, previousHandler_);
        return;
    }
    previousLimit_ = previous;
    kind_ = QStringLiteral("a file size limit of %1 bytes").arg(room);
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    if (previousLimit_) {
        setrlimit(RLIMIT_FSIZE, &*previousLimit_);
        std::signal(SIGXFSZ, previousHandler_);
    }
}

} // namespace tandrel::test
