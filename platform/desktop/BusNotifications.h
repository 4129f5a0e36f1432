#pragma once

#include "platform/interfaces/Notifications.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

namespace tandrel {

// Notifications through org.freedesktop.Notifications on a session bus.
// Every call is asynchronous: a service that is slow or missing never holds
// up the caller.
class BusNotifications : public QObject, public Notifications {
    Q_OBJECT
public:
    explicit BusNotifications(QDBusConnection bus);
    ~BusNotifications() override;

    void Notify(const Notification& notification, NotificationEnded ended) override;

private Q_SLOTS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    void End(uint id, const std::optional<QString>& chosenAction);

    QDBusConnection bus_;
    // The notifications shown and not ended yet, by the service's id.
    QHash<uint, NotificationEnded> shown_;
};

} // namespace tandrel
