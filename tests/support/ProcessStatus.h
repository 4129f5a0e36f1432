#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace tandrel::test {

// The value of one field of a process's /proc status ("VmRSS:", "SigCgt:"),
// trimmed; this process's own without an id. Empty when it cannot be read.
inline QByteArray ProcessStatusField(qint64 processId, const QByteArray& field)
{
    QFile status(processId > 0 ? QStringLiteral("/proc/%1/status").arg(processId)
                               : QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed();
    }
    return {};
}

// The resident memory of a running process in kB; this process's own
// without an id. 0 when it cannot be read.
inline qint64 ResidentKilobytes(qint64 processId = 0)
{
    return ProcessStatusField(processId, "VmRSS:").split(' ').value(0).toLongLong();
}

} // namespace tandrel::test
