#pragma once

#include "platform/Platform.h"

#include <QString>

#include <functional>

namespace tandrel {

// Answers the scripting requests from the database; 'AddL' adds a task the
// way the main window's command does, without its per-project limit.
class ScriptingHandler : public ScriptingEvents {
public:
    // addTask runs the new-task command on the main window; showWindow brings it to the front.
    ScriptingHandler(const QString& databasePath, std::function<void()> addTask, std::function<void()> showWindow);

    ScriptingReply RequestReceived(const QString& code) override;
    bool RequestChangesTasks(const QString& code) const override;
    void ActivationRequested() override;

private:
    const QString& databasePath_;
    std::function<void()> addTask_;
    std::function<void()> showWindow_;
};

} // namespace tandrel
