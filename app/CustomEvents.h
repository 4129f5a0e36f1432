#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace tandrel {

// The last four are the program's own: a check the person asked for could
// not be made, the person chose "Open" on the reminder, another program
// changed the database, and the integrity check of start-up found the file
// damaged.
enum class CustomEventCode {
    AppearanceChanged = 67424,
    UpdateAvailable = 69626,
    UpToDate = 69627,
    UpdateCheckFailed = 69628,
    ReminderOpened = 69629,
    DatabaseChangedElsewhere = 69630,
    IntegrityCheckFailed = 69631
};

// The program's own events and the one place they are handled. An event is
// handled only between the program's handlers, as the event loop takes it:
// while a handler runs (and so while any modal window or alert it opened is
// open, or while it waits for the database) arriving events wait, and once
// the last handler has returned they are handled in the order they were
// posted. None is lost. What the main window reports while a command waits
// for the database waits in the same line (see CommandDispatch).
class CustomEventQueue : public QObject {
    Q_OBJECT
public:
    explicit CustomEventQueue(std::function<void(CustomEventCode)> handler);
    ~CustomEventQueue() override;

    // Queues the event; may be called from any thread.
    void Post(CustomEventCode code);

    // Runs handle once the handlers running have returned, in turn with the
    // events that wait. On the queue's thread only.
    void HandleAfterHandlers(std::function<void()> handle);

    // While a handler of the program runs.
    bool HandlerIsRunning() const { return runningHandlers_ > 0; }

    // Marks a handler of the program as running for as long as it exists.
    class HandlerRunning {
    public:
        explicit HandlerRunning(CustomEventQueue& queue);
        ~HandlerRunning();
        HandlerRunning(const HandlerRunning&) = delete;
        HandlerRunning& operator=(const HandlerRunning&) = delete;

    private:
        CustomEventQueue& queue_;
    };

protected:
    void customEvent(QEvent* event) override;

private:
    void HandleWaiting();

    std::function<void(CustomEventCode)> handler_;
    int runningHandlers_ = 0;
    std::deque<std::function<void()>> waiting_;
};

} // namespace tandrel
