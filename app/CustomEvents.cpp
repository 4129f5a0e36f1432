#include "app/CustomEvents.h"

#include <QCoreApplication>
#include <QEvent>

#include <optional>

namespace tandrel {

namespace {

// The event numbers lie beyond Qt's user range, so they travel inside one
// registered Qt event type. An event without a code only asks the queue to
// handle what waits.
class CustomEvent : public QEvent {
public:
    explicit CustomEvent(std::optional<CustomEventCode> code)
        : QEvent(Type())
        , code(code)
    {
    }

    static QEvent::Type Type()
    {
        static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    const std::optional<CustomEventCode> code;
};

} // namespace

CustomEventQueue::CustomEventQueue(std::function<void(CustomEventCode)> handler)
    : handler_(std::move(handler))
{
}

CustomEventQueue::~CustomEventQueue() = default;

void CustomEventQueue::Post(CustomEventCode code)
{
    QCoreApplication::postEvent(this, new CustomEvent(code));
}

CustomEventQueue::HandlerRunning::HandlerRunning(CustomEventQueue& queue)
    : queue_(queue)
{
    ++queue_.runningHandlers_;
}

CustomEventQueue::HandlerRunning::~HandlerRunning()
{
    // What waited is handled from the event loop, after this handler has fully returned.
    if (--queue_.runningHandlers_ == 0 && !queue_.waiting_.empty())
        QCoreApplication::postEvent(&queue_, new CustomEvent(std::nullopt));
}

void CustomEventQueue::customEvent(QEvent* event)
{
    if (event->type() != CustomEvent::Type())
        return;
    // Every event passes through the waiting line, so the order of posting holds.
    if (const auto code = static_cast<CustomEvent*>(event)->code)
        waiting_.emplace_back([this, code = *code] { handler_(code); });
    HandleWaiting();
}

void CustomEventQueue::HandleAfterHandlers(std::function<void()> handle)
{
    waiting_.push_back(std::move(handle));
    // Without a handler to end, the event loop takes it in turn.
    if (runningHandlers_ == 0)
        QCoreApplication::postEvent(this, new CustomEvent(std::nullopt));
}

void CustomEventQueue::HandleWaiting()
{
    while (runningHandlers_ == 0 && !waiting_.empty()) {
        const std::function<void()> handle = std::move(waiting_.front());
        waiting_.pop_front();
        const HandlerRunning running(*this);
        handle();
    }
}

} // namespace tandrel
