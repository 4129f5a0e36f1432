/*
 * Sends the badge as an Update signal of the Unity launcher-entry interface on the session bus,
 * naming the program's desktop entry so a dock can match it to its icon.
 */
#include "platform/desktop/LauncherBadge.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace tandrel {

namespace {
const QString LauncherEntryPath = QStringLiteral("/com/kelvo/Tandrel/LauncherEntry");
const QString LauncherEntryInterface = QStringLiteral("com.canonical.Unity.LauncherEntry");
const QString ApplicationUri = QStringLiteral("application://com.kelvo.Tandrel.desktop");
} // namespace

void SendLauncherUpdate(const LauncherBadge& badge)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QVariantMap properties;
    if (badge.count)
        properties.insert(QStringLiteral("count"), qlonglong(*badge.count));
    if (badge.progress)
        properties.insert(QStringLiteral("progress"), *badge.progress);
    // The visible flags are sent every time, so an unset count or progress hides what an earlier
    // update showed.
    properties.insert(QStringLiteral("count-visible"), badge.count.has_value());
    properties.insert(QStringLiteral("progress-visible"), badge.progress.has_value());

    QDBusMessage update
        = QDBusMessage::createSignal(LauncherEntryPath, LauncherEntryInterface, QStringLiteral("Update"));
    update << ApplicationUri << properties;
    // A signal awaits no reply; nothing tells whether any dock received it.
    bus.send(update);
}

} // namespace tandrel
