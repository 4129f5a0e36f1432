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
    // brings it to the front; carryOut runs what another start asks for.
    ScriptingHandler(const QString& databasePath, std::function<void()> addTask, std::function<void()> showWindow,
                     std::function<void(StartRequest)> carryOut);

    ScriptingReply RequestReceived(const QString& code) override;
    bool RequestChangesTasks(const QString& code) const override;
    void ActivationRequested() override;
    void StartRequested(StartRequest request) override;

private:
    const QString& databasePath_;
    std::function<void()> addTask_;
    std::function<void()> showWindow_;
    std::function<void(StartRequest)> carryOut_;
};

} // namespace tandrel
