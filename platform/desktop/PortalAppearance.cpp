/*
 * Reads the desktop's colour scheme and contrast from the freedesktop settings portal over the
 * session D-Bus with blocking calls, and reports changes through one callback. ColorScheme,
 * PrefersDark and HighContrast all read through ReadSetting. Watch stores the callback and
 * subscribes to SettingChanged and to application events on its first use only; StopWatching
 * undoes both, and the destructor calls it.
 */
#include "platform/desktop/PortalAppearance.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QEvent>
#include <QVariant>

namespace tandrel {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString ColorSchemeKey = QStringLiteral("color-scheme");
const QString ContrastKey = QStringLiteral("contrast");

// A portal that is not running must not hold up start-up.
constexpr int PortalTimeoutMilliseconds = 1000;

// Read (the older method) wraps the value in one more variant than ReadOne does.
QVariant Unwrapped(QVariant value)
{
    // This loops rather than unwrapping once, so a value nested in any number of QDBusVariant
    // layers comes out plain.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

PortalAppearance::PortalAppearance() = default;

PortalAppearance::~PortalAppearance()
{
    StopWatching();
}

std::optional<uint> PortalAppearance::ReadSetting(const QString& key) const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus there is no portal to ask, so callers get nothing.
    if (!bus.isConnected())
        return std::nullopt;
    // ReadOne is tried first; Read is tried only when the portal does not know ReadOne.
    for (const QString& method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage call = QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface, method);
        call << AppearanceGroup << key;
        const QDBusMessage reply = bus.call(call, QDBus::Block, PortalTimeoutMilliseconds);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            bool isNumber = false;
            const uint value = Unwrapped(reply.arguments().constFirst()).toUInt(&isNumber);
            // A reply that is not a number, such as a string, counts as no setting rather than as
            // 0.
            return isNumber ? std::optional<uint>(value) : std::nullopt;
        }
        // Any other error, such as a timeout or no portal at all, ends the search; only
        // UnknownMethod goes on to try Read.
        if (reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<uint> PortalAppearance::ColorScheme() const
{
    return ReadSetting(ColorSchemeKey);
}

std::optional<bool> PortalAppearance::PrefersDark() const
{
    const std::optional<uint> scheme = ColorScheme();
    // An empty optional compares unequal to any uint, so both a missing portal and 0 (no
    // preference) fall through to nullopt.
    if (scheme == PreferDark)
        return true;
    if (scheme == PreferLight)
        return false;
    return std::nullopt;
}

bool PortalAppearance::HighContrast() const
{
    // A missing portal and an unreadable value both count as 0, so only a portal that reports 1
    // gives true.
    return ReadSetting(ContrastKey).value_or(0) == 1;
}

void PortalAppearance::Watch(std::function<void()> changed)
{
    // Only the first Watch subscribes; a later call just swaps the callback, so the D-Bus
    // connection and the event filter are never added twice.
    const bool connected = bool(changed_);
    changed_ = std::move(changed);
    if (connected)
        return;
    // The signal's value arrives as a QDBusVariant; Qt D-Bus matches the slot
    // only once that type is known to the meta-type system.
    qRegisterMetaType<QDBusVariant>();
    QDBusConnection::sessionBus().connect(PortalService, PortalPath, SettingsInterface,
                                          QStringLiteral("SettingChanged"), this,
                                          SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    QCoreApplication::instance()->installEventFilter(this);
}

void PortalAppearance::StopWatching()
{
    if (!changed_)
        return;
    changed_ = nullptr;
    QDBusConnection::sessionBus().disconnect(PortalService, PortalPath, SettingsInterface,
                                             QStringLiteral("SettingChanged"), this,
                                             SLOT(OnSettingChanged(QString, QString, QDBusVariant)));
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void PortalAppearance::OnSettingChanged(const QString& group, const QString& key, const QDBusVariant&)
{
    // A change of contrast alone waits for the next change of light or dark.
    if (group == AppearanceGroup && key == ColorSchemeKey && changed_)
        changed_();
}

bool PortalAppearance::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange && changed_)
        changed_();
    return QObject::eventFilter(watched, event);
}

} // namespace tandrel
