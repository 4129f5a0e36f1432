/*
 * Serves org.freedesktop.Notifications on the connection it is given. Notify records each call in
 * shown and numbers it by its position, 1, 2, 3. The test answers a notification through Dismiss
 * or ChooseAction, which emit the standard's signals. With answerAtOnce set, that answer is
 * scheduled for every new notification.
 */
#include "tests/support/RecordingNotifications.h"

#include <QTimer>

namespace tandrel::test {

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
// The reasons NotificationClosed gives, as the freedesktop notification standard numbers them.
constexpr uint DismissedByThePerson = 2;
// The reason given when the program itself closes a notification through CloseNotification.
constexpr uint ClosedByCall = 3;

} // namespace

RecordingNotifications::RecordingNotifications(QDBusConnection bus)
    : bus_(std::move(bus))
{
    // Ready only when both the object path and the service name were registered; the name fails if
    // it already has an owner on that bus.
    ready_ = bus_.registerObject(Path, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        && bus_.registerService(Service);
}

RecordingNotifications::~RecordingNotifications()
{
    // Frees the name and the path, so another instance can take them on the same bus.
    bus_.unregisterService(Service);
    bus_.unregisterObject(Path);
}

uint RecordingNotifications::Notify(const QString& appName, uint /*replacesId*/, const QString& appIcon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int /*expireTimeout*/)
{
    // Ids follow the count of recorded notifications and replacesId is ignored, so a replacement
    // still gets a new id.
    const uint id = uint(shown.size()) + 1;
    shown.append({id, appName, appIcon, summary, body, actions, hints});
    if (answerAtOnce) {
        // After the reply, as a person could not answer before the notification showed.
        QTimer::singleShot(0, this, [this, id, answer = *answerAtOnce] {
            if (answer.isEmpty())
                Dismiss(id);
            else
                ChooseAction(id, answer);
        });
    }
    return id;
}

void RecordingNotifications::CloseNotification(uint id)
{
    Q_EMIT NotificationClosed(id, ClosedByCall);
}

QStringList RecordingNotifications::GetCapabilities() const
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void RecordingNotifications::ChooseAction(uint id, const QString& key)
{
    Q_EMIT ActionInvoked(id, key);
    // An action is always followed by a closing, as when a person clicks an action.
    Q_EMIT NotificationClosed(id, DismissedByThePerson);
}

void RecordingNotifications::Dismiss(uint id)
{
    Q_EMIT NotificationClosed(id, DismissedByThePerson);
}

} // namespace tandrel::test
