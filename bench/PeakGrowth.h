#pragma once

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace tandrel::bench {

// Measures how far the process's resident memory rises above where it stood
// at Start: the kernel's peak mark is set back to now first, so each
// benchmark shows what it adds itself. The largest rise of all runs counts.
class PeakGrowth {
public:
    void Start()
    {
        QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
        if (clearRefs.open(QIODevice::WriteOnly))
            clearRefs.write("5");
        before_ = StatusKilobytes("VmRSS:");
    }
    void Stop() { megabytes_ = std::max(megabytes_, (StatusKilobytes("VmHWM:") - before_) / 1024.0); }
    double Megabytes() const { return megabytes_; }

private:
    // Kilobytes of one line of /proc/self/status.
    static double StatusKilobytes(const QByteArray& field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(field.size()).trimmed().split(' ').value(0).toDouble();
        }
        return 0;
    }

    double before_ = 0;
    double megabytes_ = 0;
};

} // namespace tandrel::bench
