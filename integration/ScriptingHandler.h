#pragma once

#include "platform/interfaces/ScriptingService.h"

#include <QString>

#include <functional>

namespace tandrel {

// Answers the scripting requests from the database; 'AddL' adds a task the
// way the main window's command does, without its per-project limit.
class ScriptingHandler : public ScriptingEvents {
public:
    // addTask runs the new-task command on the main window; showWindow
    // brings it to the front; carryOut runs what another start asks for;
    // commandRunning tells whether a command of the window runs.
    ScriptingHandler(const QString& databasePath, std::function<void()> addTask, std::function<void()> showWindow,
                     std::function<void(StartRequest)> carryOut, std::function<bool()> commandRunning);

    ScriptingReply RequestReceived(const QString& code) override;
    bool RequestChangesTasks(const QString& code) const override;
    bool CommandRunning() const override;
    void ActivationRequested() override;
    void StartRequested(StartRequest request) override;

private:
    const QString& databasePath_;
    std::function<void()> addTask_;
    std::function<void()> showWindow_;
    std::function<void(StartRequest)> carryOut_;
    std::function<bool()> commandRunning_;
};

} // namespace tandrel
