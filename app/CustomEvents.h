#pragma once

#include <QObject>

#include <deque>
#include <functional>

namespace tandrel {

// The last two are the program's own: a check the person asked for could not
// be made, and the integrity check of start-up found the file damaged.
enum class CustomEventCode {
    AppearanceChanged = 67424,
    UpdateAvailable = 69626,
    UpToDate = 69627,
    UpdateCheckFailed = 69628,
    IntegrityCheckFailed = 69629
};

// The program's own events and the one place they are handled. An event is
// handled only between the program's handlers, as the event loop takes it:
// while a handler runs (and so while any modal window or alert it opened is
// open) arriving events wait, and once the last handler has returned they
// are handled in the order they were posted. None is lost.
class CustomEventQueue : public QObject {
    Q_OBJECT
public:
    explicit CustomEventQueue(std::function<void(CustomEventCode)> handler);
    ~CustomEventQueue() override;

    // Queues the event; may be called from any thread.
    void Post(CustomEventCode code);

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
    std::deque<CustomEventCode> waiting_;
};

} // namespace tandrel
