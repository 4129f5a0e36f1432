#pragma once

#include <QEvent>

namespace tandrel {

// The program's own events. Their numbers lie beyond Qt's user range, so they
// travel inside one registered Qt event type.
enum class CustomEventCode { AppearanceChanged = 67424, UpdateAvailable = 69626, UpToDate = 69627 };

class CustomEvent : public QEvent {
public:
    explicit CustomEvent(CustomEventCode code);
    CustomEventCode Code() const { return code_; }
    static QEvent::Type Type();

private:
    CustomEventCode code_;
};

// Queues the event for receiver; it is handled when the event loop takes it.
void PostCustomEvent(QObject* receiver, CustomEventCode code);

} // namespace tandrel
