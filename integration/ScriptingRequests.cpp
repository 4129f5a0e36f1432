/*
 * Maps four-character scripting codes to requests and answers each with one SQL statement. A fixed
 * table pairs every request with its code, reply kind and statement. ScriptingRequestForCode scans
 * the table in order, and ReadScriptingReply finds the request's row and reads either a count or a
 * list of titles. Every reply opens a store of its own, so no connection is kept from one request
 * to the next.
 */
#include "integration/ScriptingRequests.h"

#include "store/OuterSpaces.h"
#include "store/TaskStore.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tandrel {

namespace {

constexpr qsizetype CodeLength = 4;

enum class ReplyKind {
    Count,
    // Titles as stored; only an empty one is left out.
    TitlesAsStored,
    // Titles without their outer spaces; one that is then empty is left out.
    TitlesWithoutOuterSpaces,
    // Not read from the database: the caller adds the task.
    TaskAdded,
};

// One row of the table; the statement is empty for AddTask, whose reply is not read from the
// database.
struct RequestDefinition {
    ScriptingRequest request;
    QLatin1StringView code;
    ReplyKind kind;
    std::string_view sql;
};

// In the order the codes are looked up.
constexpr std::array<RequestDefinition, 8> Requests = {{
    {ScriptingRequest::CountTasks, QLatin1StringView("Cnt1"), ReplyKind::Count, "SELECT COUNT(*) FROM tasks"},
    {ScriptingRequest::AddTask, QLatin1StringView("AddL"), ReplyKind::TaskAdded, {}},
    {ScriptingRequest::CountDueTasks, QLatin1StringView("Exp1"), ReplyKind::Count,
     "SELECT COUNT(*) FROM tasks WHERE due_date IS NOT NULL AND TRIM(due_date) <> '' AND "
     "DATE(due_date) <= DATE('now', '+7 day') AND LOWER(status) NOT IN ('completed','done','finished');"},
    {ScriptingRequest::ListTasks, QLatin1StringView("LstL"), ReplyKind::TitlesAsStored,
     "SELECT task FROM tasks ORDER BY task COLLATE NOCASE;"},
    {ScriptingRequest::ListDueTasks, QLatin1StringView("ExL1"), ReplyKind::TitlesAsStored,
     "SELECT task FROM tasks WHERE due_date IS NOT NULL AND TRIM(due_date) <> '' AND "
     "DATE(due_date) <= DATE('now', '+7 day') AND LOWER(status) NOT IN ('completed','done','finished') "
     "ORDER BY due_date;"},
    {ScriptingRequest::CountFinishedTasks, QLatin1StringView("TskC"), ReplyKind::Count,
     "SELECT COUNT(*) FROM tasks WHERE LOWER(status) IN ('completed','done','finished');"},
    {ScriptingRequest::ListUnfinishedTasks, QLatin1StringView("TskA"), ReplyKind::TitlesWithoutOuterSpaces,
     "SELECT task FROM tasks WHERE status IS NULL OR TRIM(LOWER(status)) NOT IN ('completed','done','finished') "
     "ORDER BY task COLLATE NOCASE;"},
    {ScriptingRequest::ListFinishedTasks, QLatin1StringView("TskD"), ReplyKind::TitlesWithoutOuterSpaces,
     "SELECT task FROM tasks WHERE status IS NOT NULL AND TRIM(LOWER(status)) IN ('completed','done','finished') "
     "ORDER BY task COLLATE NOCASE;"},
}};

// Each of the eight requests has a row in Requests, so the search always finds one and the
// dereference is of a real entry.
const RequestDefinition& DefinitionOf(ScriptingRequest request)
{
    return *std::find_if(Requests.begin(), Requests.end(),
                         [request](const RequestDefinition& definition) { return definition.request == request; });
}

// A failure to open the store or to run the query reads as a count of 0, the same answer an empty
// table gives.
qint32 ReadCount(const QString& databasePath, std::string_view sql)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return 0;
    // A count beyond 32 bits keeps its low 32 bits: the reply's type holds no more.
    return qint32(store->QueryInteger(sql).ValueOr(0));
}

// A failure part of the way through gives no titles at all, not some of them.
QStringList ReadTitles(const QString& databasePath, std::string_view sql, ReplyKind kind)
{
    Result<TaskStore> store = OpenTaskStore(databasePath);
    if (!store)
        return {};
    Result<Statement> rows = store->Query(sql);
    if (!rows)
        return {};
    QStringList titles;
    // Titles are gathered as the rows arrive; with TitlesWithoutOuterSpaces a stored "  Buy milk "
    // becomes "Buy milk", and a title of spaces only becomes empty and is skipped.
    const Outcome read = rows->EachRow([&](const Statement& row) {
        const QString stored = row.Text(0);
        const QString title = kind == ReplyKind::TitlesAsStored ? stored : WithoutOuterSpaces(stored);
        if (!title.isEmpty())
            titles.append(title);
    });
    return read ? titles : QStringList();
}

} // namespace

std::optional<ScriptingRequest> ScriptingRequestForCode(const QString& code)
{
    // Example: "Cnt1x" is cut to "Cnt1" and names CountTasks, while "Cnt" is padded to "Cnt " and
    // matches no code.
    const QString fourCharacters = code.left(CodeLength).leftJustified(CodeLength, u' ');
    for (const RequestDefinition& definition : Requests) {
        if (fourCharacters == definition.code)
            return definition.request;
    }
    return std::nullopt;
}

ScriptingReply ReadScriptingReply(const QString& databasePath, ScriptingRequest request)
{
    const RequestDefinition& definition = DefinitionOf(request);
    switch (definition.kind) {
    case ReplyKind::Count:
        return ReadCount(databasePath, definition.sql);
    case ReplyKind::TitlesAsStored:
    case ReplyKind::TitlesWithoutOuterSpaces:
        // Both title kinds share ReadTitles, which takes its trimming from the kind.
        return ReadTitles(databasePath, definition.sql, definition.kind);
    // AddTask has no statement, so it leaves the switch and gets the fixed reply.
    case ReplyKind::TaskAdded:
        break;
    }
    return TaskAddedReply;
}

} // namespace tandrel
