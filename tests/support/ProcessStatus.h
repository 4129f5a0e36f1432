#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

namespace tandrel::test {

// The resident memory of a running process in kB, as /proc tells it; this
// process's own without an id. 0 when it cannot be read.
inline qint64 ResidentKilobytes(qint64 processId = 0)
{
    QFile status(processId > 0 ? QStringLiteral("/proc/%1/status").arg(processId) : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace tandrel::test
