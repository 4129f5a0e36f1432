#pragma once

#include "state/ApplicationState.h"
#include "app/CommandDispatch.h"
#include "platform/MainWindowView.h"

#include <QObject>

#include <memory>

namespace tandrel {

class Platform;

// The program from start-up to shutdown: it prepares the database and the
// settings, runs the event loop and dispatches what reaches it.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(Platform& platform);
    ~Application() override;

    // Start-up, the event loop and Shutdown. The exit status, 0 on every path.
    int Run();

    // Leaves the event loop; Shutdown follows. Safe to call at any moment,
    // also before the loop runs and while an alert is open.
    void Quit();

    const ApplicationState& State() const { return state_; }

protected:
    void customEvent(QEvent* event) override;

private:
    bool Startup();
    void PrepareTaskStore();
    bool BuildMainWindow();
    void SelectFirstTask();
    void ApplyListAppearance();
    void Shutdown();

    Platform& platform_;
    ApplicationState state_;
    CommandDispatch dispatch_;
    std::unique_ptr<MainWindowView> mainWindow_;
    bool quitRequested_ = false;
};

} // namespace tandrel
