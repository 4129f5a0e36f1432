/*
 * Starts the window program that lies in the same folder as this executable, handing it the
 * person's arguments unchanged, by replacing this process with execv.
 */
#include "app/terminal/WindowProgram.h"

#include <QByteArray>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tandrel {

namespace {

QByteArray WindowProgramPath()
{
    // The folder comes from the running file itself, not from the working directory or argv[0].
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return QFileInfo(self).absolutePath().toLocal8Bit() + "/" TANDREL_WINDOW_PROGRAM;
}

} // namespace

ExitStatus RunWindowProgram(const QStringList& arguments, QTextStream& err)
{
    const QByteArray window = WindowProgramPath();
    // The window program's argv[0] is its own full path, followed by the arguments in order.
    std::vector<QByteArray> words{window};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // argv points into the buffers of words, so words must outlive the execv call.
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(window.constData(), argv.data());
    // Reached only when execv failed, since a successful execv does not return.
    err << "tandrel: the window program " << QString::fromLocal8Bit(window)
        << " could not be started: " << std::strerror(errno) << "\n";
    err.flush();
    return ExitStatus::Refused;
}

} // namespace tandrel
