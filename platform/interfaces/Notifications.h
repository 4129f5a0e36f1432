#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace tandrel {

// A desktop notification: a summary line, a body, and the actions offered
// on it, each as its key and the words on its button.
struct Notification {
    QString summary;
    QString body;
    QList<std::pair<QString, QString>> actions;
};

// Called once per notification: with the key of the action a person chose,
// or with nothing when it was closed without one or could not be shown.
using NotificationEnded = std::function<void(const std::optional<QString>& chosenAction)>;

// The desktop's notification service. Without one, nothing is shown and
// nothing else happens: no alert, no wait.
class Notifications {
public:
    virtual ~Notifications() = default;

    // Shows notification without waiting for the service; ended follows on
    // the thread that called, for as long as this object exists.
    virtual void Notify(const Notification& notification, NotificationEnded ended) = 0;
};

} // namespace tandrel
