#pragma once

#include <QString>

#include <sys/resource.h>

#include <csignal>
#include <optional>

// Folders the program cannot write to and disks without room, for the
// failure cases of the export and backup tests. The tests may run as root,
// whom file permissions do not stop by themselves.
namespace tandrel::test {

// While it lives, folder has mode 0555 and this thread, with the threads it
// starts meanwhile, has no power to override file permissions (root's
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH are set aside, not given up).
class WriteProtectedFolder {
public:
    explicit WriteProtectedFolder(const QString& folder);
    ~WriteProtectedFolder();
    WriteProtectedFolder(const WriteProtectedFolder&) = delete;
    WriteProtectedFolder& operator=(const WriteProtectedFolder&) = delete;

    // False when the folder could still be written to; the test is then skipped.
    bool Protected() const { return protected_; }

private:
    QString folder_;
    bool capabilitiesLowered_ = false;
    bool protected_ = false;
};

// While it lives, files in folder can grow to about room bytes in all: a
// small tmpfs mounted on the folder, filled up to leave that room, where this
// process may mount; else a file size limit for the whole process (SIGXFSZ
// ignored, so a write past it fails instead of ending the process).
class SmallDisk {
public:
    // folder must exist and be empty.
    SmallDisk(const QString& folder, qint64 room);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Empty when neither way works here; else what stands for the full disk.
    QString Kind() const { return kind_; }

private:
    QString folder_;
    QString kind_;
    bool mounted_ = false;
    std::optional<rlimit> previousLimit_;
    void (*previousHandler_)(int) = SIG_DFL;
};

} // namespace tandrel::test
