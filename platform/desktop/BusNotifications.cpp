#include "platform/desktop/BusNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace tandrel {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");

// The service's flat list of actions: key, words, key, words.
QStringList ActionList(const Notification& notification)
{
    QStringList actions;
    for (const auto& [key, words] : notification.actions)
        actions << key << words;
    return actions;
}

} // namespace

BusNotifications::BusNotifications(QDBusConnection bus)
    : bus_(std::move(bus))
{
    // The service announces every program's actions and closings; only the ids this object was given count.
    bus_.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this, SLOT(ActionInvoked(uint, QString)));
    bus_.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(NotificationClosed(uint, uint)));
}

BusNotifications::~BusNotifications()
{
    bus_.disconnect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                    SLOT(ActionInvoked(uint, QString)));
    bus_.disconnect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                    SLOT(NotificationClosed(uint, uint)));
}

void BusNotifications::Notify(const Notification& notification, NotificationEnded ended)
{
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), QStringLiteral("com.kelvo.Tandrel")}};
    // Replacing none, and kept until the person dismisses it (-1: the service's own time-out).
    call.setArguments({QStringLiteral("Tandrel"), uint(0), QStringLiteral("com.kelvo.Tandrel"), notification.summary,
                       notification.body, ActionList(notification), hints, int(-1)});
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, ended = std::move(ended)](QDBusPendingCallWatcher* answered) {
                answered->deleteLater();
                const QDBusPendingReply<uint> reply = *answered;
                if (reply.isError() || reply.value() == 0) {
                    ended(std::nullopt);
                    return;
                }
                shown_.insert(reply.value(), ended);
            });
}

void BusNotifications::ActionInvoked(uint id, const QString& actionKey)
{
    End(id, actionKey);
}

void BusNotifications::NotificationClosed(uint id, uint /*reason*/)
{
    End(id, std::nullopt);
}

void BusNotifications::End(uint id, const std::optional<QString>& chosenAction)
{
    // The service closes a notification after its action too; the first word counts.
    const NotificationEnded ended = shown_.take(id);
    if (ended)
        ended(chosenAction);
}

} // namespace tandrel
