#pragma once

#include "platform/interfaces/ScriptingService.h"

#include <QString>

#include <optional>

namespace tandrel {

// The eight requests other programs may send, in the order their codes are
// looked up.
enum class ScriptingRequest {
    CountTasks, // 'Cnt1'
    AddTask, // 'AddL'
    CountDueTasks, // 'Exp1': unfinished and due within seven days or overdue
    ListTasks, // 'LstL'
    ListDueTasks, // 'ExL1'
    CountFinishedTasks, // 'TskC'
    ListUnfinishedTasks, // 'TskA'
    ListFinishedTasks, // 'TskD'
};

// The reply to a code that names no request.
inline constexpr qint32 UnknownRequestReply = -1;
// The reply to 'AddL', whatever became of the new task.
inline constexpr qint32 TaskAddedReply = 1;

// The request a code names. The code is read as four characters: a shorter
// one is padded with spaces, characters after the fourth are not used.
std::optional<ScriptingRequest> ScriptingRequestForCode(const QString& code);

// The answer to a request, read from the database: a count (0 when the
// database cannot be opened or the query fails) or the titles in the query's
// order (none in those cases). AddTask reads nothing and answers
// TaskAddedReply: the caller adds the task.
ScriptingReply ReadScriptingReply(const QString& databasePath, ScriptingRequest request);

} // namespace tandrel
