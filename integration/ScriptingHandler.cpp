/*
 * Routes the scripting service's events to the database and the main window. RequestReceived turns
 * a code into a request, runs 'AddL' through the addTask callback and answers every other known
 * code from the database. Activation and start requests pass straight to their callbacks.
 */
#include "integration/ScriptingHandler.h"

#include "integration/ScriptingRequests.h"

namespace tandrel {

ScriptingHandler::ScriptingHandler(const QString& databasePath, std::function<void()> addTask,
                                   std::function<void()> showWindow, std::function<void(StartRequest)> carryOut,
                                   std::function<bool()> commandRunning)
    : databasePath_(databasePath)
    , addTask_(std::move(addTask))
    , showWindow_(std::move(showWindow))
    , carryOut_(std::move(carryOut))
    , commandRunning_(std::move(commandRunning))
{
}

ScriptingReply ScriptingHandler::RequestReceived(const QString& code)
{
    const std::optional<ScriptingRequest> request = ScriptingRequestForCode(code);
    if (!request)
        return UnknownRequestReply;
    // AddTask is the one request that changes tasks, so it alone goes to the window;
    // RequestChangesTasks tests for the same code.
    if (*request == ScriptingRequest::AddTask) {
        addTask_();
        return TaskAddedReply;
    }
    return ReadScriptingReply(databasePath_, *request);
}

bool ScriptingHandler::RequestChangesTasks(const QString& code) const
{
    return ScriptingRequestForCode(code) == ScriptingRequest::AddTask;
}

bool ScriptingHandler::CommandRunning() const
{
    return commandRunning_();
}

void ScriptingHandler::ActivationRequested()
{
    showWindow_();
}

void ScriptingHandler::StartRequested(StartRequest request)
{
    carryOut_(request);
}

} // namespace tandrel
