#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tandrel::bench {

// Runs a program to its end, its output into outputFile (thrown away by
// default); false when it did not start, crashed or exited with a failure.
inline bool RunToEnd(const QString& program, const QStringList& arguments,
                     const QString& outputFile = QProcess::nullDevice())
{
    QProcess process;
    process.setStandardOutputFile(outputFile);
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace tandrel::bench
