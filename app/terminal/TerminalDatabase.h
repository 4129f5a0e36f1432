#pragma once

#include "app/terminal/TerminalArguments.h"
#include "app/terminal/TerminalSession.h"
#include "editor/StoredTask.h"
#include "store/Result.h"
#include "store/TaskStore.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <variant>

namespace tandrel {

// The session's database for one command. A file that is not there yet is
// first made as the window's start makes it; SQLite's reason on standard
// error when it cannot be opened.
std::optional<TaskStore> OpenTerminalDatabase(TerminalSession& session);

// Tells the person on standard error what was not done, as the window's alert
// would tell it, and gives the status of a refusal.
ExitStatus Refuse(TerminalSession& session, const QString& text);

// Tells the person on standard error how the command was misused.
ExitStatus WrongUsage(TerminalSession& session, const QString& command, const QString& problem);

// The task id a word names: a whole number above 0.
std::optional<qint64> TaskIdFrom(const QString& word);

// The id of the command's one word; nothing, after telling the person how to
// use the command, for anything else.
std::optional<qint64> TaskIdArgument(TerminalSession& session, const QString& command,
                                     const CommandArguments& arguments);

// "There is no task 12."
QString NoSuchTaskText(qint64 taskId);

// The task with this id; nothing, after telling the person why, when there is
// no such task or it cannot be read.
std::optional<StoredTask> ReadTask(TerminalSession& session, TaskStore& store, qint64 taskId);

// The task a command's one word names, and the session's database it was
// read from, open for the command's change.
struct NamedTask {
    qint64 id;
    TaskStore store;
    StoredTask task;
};

// The task the command's one word names; otherwise, having told the person
// why, the status to exit with: wrong usage for a word that is no task id, a
// refusal when the database or the task cannot be read.
std::variant<NamedTask, ExitStatus> OpenNamedTask(TerminalSession& session, const QString& command,
                                                  const CommandArguments& arguments);

// The id of the project named name, letter case aside; nothing when there is
// no such project (said on standard error).
std::optional<qint64> ProjectNamed(TerminalSession& session, TaskStore& store, const QString& name);

} // namespace tandrel
